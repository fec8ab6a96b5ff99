/*
 * Plays whole drags through the board input and checks where the gear ends up: merged, swapped,
 * placed, sold, dropped in the deadzone or returned to its holder. Coins, the shop slot, the
 * rewarded video and the gameplay notifications are checked along the way. Gears on offer sit in
 * the slot and have to be paid for, while gears on pegs are already owned, and many outcomes turn
 * on that difference. The fixture keeps the areas far enough apart that a drop point picks out one
 * target.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider2D.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearDeadzone.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearSellingController.h"
#include "game/battle/board/IRewardedVideoButton.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"

namespace {

using Result = GearController::PlacementResult;

// A rewarded-video button whose video ends when the test says.
struct FakeVideoButton : IRewardedVideoButton {
  bool available = true;
  int32_t shown = 0;
  bool TryShowRewardedVideo(const std::string&) override {
    // Adds 1 only when a video is available, so refused requests are not counted.
    shown += available;
    return available;
  }
};

// A 3 x 3 board in the shop phase with the board input, battle coins, a shop
// slot below the board, a sell area to its right and a wide deadzone far
// away; the gameplay notifications are counted.
class GearPlacementTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    auto* gameContext = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    // Set before startup is awaited, so that the services exist when the fixture asks for the
    // notification bus below.
    gameContext->registerServices = [](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<NotificationService>());
      registry.Add(std::make_unique<RemoteConfigService>());
    };
    Build(3, 3);
    input = engine::GameObject::Create("Input")->AddComponent<GearInputController>();
    stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
    slot = engine::GameObject::Create("Slot")->AddComponent<GearStoreSlot>();
    slot->GetTransform().SetPosition({0, -5, 0});
    slot->rewardedADButtonController = &video;
    sellArea = Area<GearSellingController>("Sell", {5, 0}, {2, 2});
    deadzone = Area<GearDeadzone>("Deadzone", {300, 0}, {400, 20});
    deadzone->areaSize = {400, 20};
    // Startup takes frames to finish, and the bus may only be fetched after it.
    ASSERT_TRUE(RunUntil([&] { return gameContext->Startup().Valid() && gameContext->Startup().IsCompleted(); }));
    auto* bus = BaseGameContext::Get<NotificationService>();
    merged = bus->Subscribe(NotificationGameplay::GearMerged, [this](NotificationEventData) { ++merges; });
    placed = bus->Subscribe(NotificationGameplay::GearPlaced, [this](NotificationEventData) { ++places; });
    SetState(GameState::Store);
  }

  template <class T>
  T* Area(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(GearController::BoardLayer);
    object->GetTransform().SetPosition({at.x, at.y, 0});
    // The collider goes on before the component itself, so the component finds it already in place
    // when it is added.
    object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return object->AddComponent<T>();
  }
  GearController* Offer(const std::string& templatePath, int32_t cost, double power) {
    auto* gear = engine::Instantiate<GearController>(*engine::Templates::Find(templatePath));
    // Cost and power are set before the slot receives the gear, so the slot never holds a
    // half-configured offer.
    gear->GearData.Cost = cost;
    gear->SetPower(power);
    gear->SetCurrentGearHolder(slot);
    Settle();
    return gear;
  }
  engine::Vector2 At(const GearController* gear) const {
    const engine::Vector3 at = gear->GetTransform().Position();
    return {at.x, at.y};
  }
  engine::Vector2 PegPosition(int32_t column, int32_t row) {
    const engine::Vector3 at = PegAt(column, row)->GetTransform().Position();
    return {at.x, at.y};
  }
  // Picks the gear up where it is, holds it over `to` for a few frames and lets go there.
  void Drag(GearController* gear, engine::Vector2 to, int32_t holdFrames = 12) {
    input->PointerPressed(At(gear));
    input->PointerMoved(to);
    // Gives the gear and the areas under it time to react to the new pointer position before the
    // release.
    Frames(holdFrames);
    input->PointerReleased(to);
    Frame();
  }
  // Asks what a drop would do without performing it. The four out parameters are needed by the
  // call but not by the tests.
  Result ResultAt(GearController* gear, engine::Vector2 at) {
    GearController* other = nullptr;
    GearPeg* peg = nullptr;
    GearDeadzone* zone = nullptr;
    GearSellingController* sell = nullptr;
    return gear->GetPlacementResult(at, other, peg, zone, sell);
  }

  GearInputController* input = nullptr;
  GameWorldStatsManager* stats = nullptr;
  GearStoreSlot* slot = nullptr;
  GearSellingController* sellArea = nullptr;
  GearDeadzone* deadzone = nullptr;
  FakeVideoButton video;
  int32_t merges = 0, places = 0;
  engine::Subscription merged, placed;
};

TEST_F(GearPlacementTest, AShopGearMergesIntoAnIdenticalBoardGearOnlyWhenTheCoinsCoverIt) {
  GearController* onBoard = Place("Board/Gears/GearProductionOne", 1, 1);
  onBoard->SetPower(7);
  GearController* offered = Offer("Board/Gears/GearProductionOne", 5, 3);
  engine::Ref<GearController> boardRef = onBoard, offeredRef = offered;  // to see them go
  // One coin short of the price of 5. The merge is refused as a whole: no coins leave, both gears
  // survive and the slot counts a failed purchase.
  stats->SetCoins(4);
  Drag(offered, PegPosition(1, 1));
  EXPECT_EQ(stats->Coins(), 4);
  EXPECT_EQ(offered->CurrentGearHolder(), slot);
  EXPECT_EQ(slot->FailedPurchases(), 1);
  EXPECT_EQ(PegAt(1, 1)->GearDisplay, onBoard);
  EXPECT_EQ(merges, 0);
  Seconds(1);
  EXPECT_NEAR(At(offered).y, -5, 0.01);  // glided back into the slot

  stats->SetCoins(5);
  Drag(offered, PegPosition(1, 1));
  EXPECT_EQ(stats->Coins(), 0);
  EXPECT_EQ(merges, 1);
  EXPECT_EQ(slot->GearDisplay, nullptr);
  // A merge uses up both gears and puts a new one on the peg, so pointers to either of them are
  // dead from here on.
  EXPECT_FALSE(offeredRef);
  EXPECT_FALSE(boardRef);
  GearController* result = PegAt(1, 1)->GearDisplay;
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ScriptableGearId, "GearProductionTwo");
  // The sum would be 7 + 3 = 10. The power of the offered gear is lost.
  EXPECT_EQ(result->Power(), 7);  // the board gear's power, not the sum
  EXPECT_EQ(result->CurrentCost, 0);
}

TEST_F(GearPlacementTest, MergesAndSwapsFollowOwnershipEvolutionAndLocks) {
  // A board gear onto an identical one still for sale: neither merge nor swap.
  GearController* onBoard = Place("Board/Gears/GearProductionOne", 0, 0);
  GearController* offered = Offer("Board/Gears/GearProductionOne", 5, 1);
  // Merging would use up a gear nobody has paid for, and swapping would put it on the board for
  // free.
  EXPECT_EQ(ResultAt(onBoard, At(offered)), Result::Error);
  // Same definition without a merge result: they swap.
  GearController* a = Place("Board/Gears/GearCaveman", 2, 0);
  GearController* b = Place("Board/Gears/GearCaveman", 2, 2);
  // With no next stage to merge into, the drop exchanges the two pegs and both gears stay alive.
  Drag(a, PegPosition(2, 2));
  EXPECT_EQ(PegAt(2, 2)->GearDisplay, a);
  EXPECT_EQ(PegAt(2, 0)->GearDisplay, b);
  // Not with a gear on a peg a tutorial locked, either way round.
  PegAt(2, 2)->AddPegLock(this);
  // The lock sits on the peg under the first gear. It blocks a gear coming in as well as the one
  // on it going out, because a swap would change that peg either way.
  EXPECT_EQ(ResultAt(b, PegPosition(2, 2)), Result::Error);
  EXPECT_EQ(ResultAt(a, PegPosition(2, 0)), Result::Error);
  EXPECT_EQ(merges, 0);
}

TEST_F(GearPlacementTest, DropsOnPegsAndNearThemPlaceWithinReach) {
  GearController* gear = Place("Board/Gears/GearCaveman", 1, 1);
  int32_t pegChanges = 0;
  auto watch = PegAt(1, 1)->OnGearChanged.Subscribe([&](GearController*) { ++pegChanges; });
  Drag(gear, PegPosition(1, 1));
  EXPECT_EQ(PegAt(1, 1)->GearDisplay, gear);
  // Putting a gear back on its own peg still counts as a placement.
  EXPECT_EQ(places, 1);
  EXPECT_EQ(pegChanges, 2);  // it left and re-entered its peg

  // The bottom-right peg is the nearest from below it; reach is 2.5 units.
  const engine::Vector2 corner = PegPosition(2, 2);
  // 2.4 units is within reach, so the gear snaps to the corner peg. At 2.6 it goes back to the peg
  // it came from, and the placement count stays at 2.
  Drag(gear, {corner.x, corner.y - 2.4f});
  EXPECT_EQ(PegAt(2, 2)->GearDisplay, gear);
  Drag(gear, {corner.x, corner.y - 2.6f});
  EXPECT_EQ(PegAt(2, 2)->GearDisplay, gear);
  EXPECT_EQ(places, 2);
}

TEST_F(GearPlacementTest, SellingPaysHalfTheCostRoundedToEvenAndNeverSellsAShopGear) {
  GearController* owned = Place("Board/Gears/GearCaveman", 0, 0);
  engine::Ref<GearController> ownedRef = owned;
  owned->GearData.Cost = 9;
  stats->SetCoins(0);
  input->PointerPressed(At(owned));
  EXPECT_TRUE(sellArea->Active());
  // The price is already shown while the gear is held, rounded in the same way as the payout.
  EXPECT_EQ(sellArea->DisplayCostText(), "4<sprite=0>");
  input->PointerMoved({5, 0});
  Frames(12);
  EXPECT_TRUE(sellArea->Hovering());
  input->PointerReleased({5, 0});
  Frame();
  EXPECT_EQ(stats->Coins(), 4);  // 4.5 goes to the even 4
  // The reference shows that the sold gear is destroyed, not just taken off its peg.
  EXPECT_FALSE(ownedRef);
  EXPECT_EQ(PegAt(0, 0)->GearDisplay, nullptr);
  EXPECT_FALSE(sellArea->Hovering());
  EXPECT_FALSE(sellArea->Active());

  GearController* offered = Offer("Board/Gears/GearCaveman", 9, 1);
  // Selling an unpaid gear would hand out coins for nothing, so it returns to the slot and the
  // balance stays at 4.
  Drag(offered, {5, 0});
  EXPECT_FALSE(offered->Destroyed);
  EXPECT_EQ(offered->CurrentGearHolder(), slot);
  EXPECT_EQ(stats->Coins(), 4);
}

TEST_F(GearPlacementTest, DeadzoneDropsStayWhereLetGoPushedFromTheGearsThere) {
  GearController* first = Place("Board/Gears/GearCaveman", 0, 0);
  GearController* second = Place("Board/Gears/GearCaveman", 1, 0);
  GearController* third = Place("Board/Gears/GearCaveman", 2, 0);
  // The zone is centred on 300 and 400 wide, so it spans 100 to 500 and holds every drop in this
  // test.
  Drag(first, {250, 0});
  ASSERT_EQ(first->CurrentGearHolder(), deadzone);
  EXPECT_EQ(first->RestingPosition.x, 250);
  Drag(second, {250, 0});  // on the first: no direction to push along
  // Both gears rest on the same spot, so the distance is 0 and the push has no direction. The
  // second one stays where it was let go, overlap and all.
  EXPECT_EQ(second->RestingPosition.x, 250);
  // 10 units from the others, spacing 50: 20, 40, then 80 units away.
  Drag(third, {240, 0});
  EXPECT_EQ(third->CurrentGearHolder(), deadzone);
  // Each push doubles the distance to the gears at 250: from 240 to 230, 210 and then 170. That is
  // 80 units away and the first distance to clear 50.
  EXPECT_FLOAT_EQ(third->RestingPosition.x, 170);
  EXPECT_EQ(deadzone->Gears().size(), 3u);
  // Gears in the deadzone no longer hold a peg, so all nine are free again.
  EXPECT_EQ(board->GetFreeSpaceCount(), 9);
}

TEST_F(GearPlacementTest, ANegativePriceIsRefusedNeverPaid) {
  GearController* offered = Offer("Board/Gears/GearCaveman", 5, 1);
  // A plain comparison would find 3 coins enough for -5, and paying would raise the balance to 8.
  // The purchase has to be refused on the sign of the price.
  offered->SetCost(-5);
  stats->SetCoins(3);
  EXPECT_FALSE(offered->TryBuy(false));
  EXPECT_EQ(stats->Coins(), 3);
  EXPECT_EQ(offered->CurrentGearHolder(), slot);
}

TEST_F(GearPlacementTest, ATapOnARewardedGearPlaysTheVideoAndTheEndDecidesTheGear) {
  struct Case {
    bool success;
    GameState stateAtEnd;
    bool backInSlot, destroyed;
  };
  // A finished video keeps the gear on the board for free. A failed one sends it back to the slot
  // while the shop is open and destroys it once the fight has begun.
  for (const Case& c : {Case{true, GameState::Store, false, false}, Case{false, GameState::Store, true, false},
                        Case{false, GameState::Combat, false, true}}) {
    SetState(GameState::Store);
    GearController* offered = Offer("Board/Gears/GearCaveman", 20, 1);
    slot->SetRVStatus(true);
    input->PointerPressed(At(offered));
    // Released where it was pressed, which makes it a tap and not a drag.
    input->PointerReleased(At(offered));
    Frame();
    EXPECT_EQ(video.shown, 1);
    EXPECT_NE(offered->CurrentPeg(), nullptr);  // put on the board while the video plays
    // The phase changes before the video reports its end, because the outcome depends on the state
    // at that moment.
    SetState(c.stateAtEnd);
    video.OnRewardedADCompleted.Invoke(c.success);
    EXPECT_EQ(offered->CurrentGearHolder() == slot, c.backInSlot);
    EXPECT_EQ(offered->Destroyed, c.destroyed);
    if (c.success) EXPECT_EQ(offered->CurrentCost, 0);
    // The gear is still offered for a video, so the player can try again.
    if (c.backInSlot) EXPECT_TRUE(slot->IsRVGear());
    video.shown = 0;
    // Removes the surviving gear so that the next case starts with a free slot and a free board.
    if (!c.destroyed) offered->SellThis();
    Settle();
  }
}

}  // namespace
