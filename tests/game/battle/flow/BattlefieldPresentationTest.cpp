// The presentation on the battlefield: thrown heads and their reward popup,
// taps, shadows and parallax.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearLockDisplayController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/battle/flow/end/TransitionCanvases.h"
#include "game/battle/flow/PlayedBattleFixture.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/scene/HealthBarController.h"
#include "game/battle/flow/scene/MiniBossCollectableHead.h"
#include "game/battle/flow/scene/ParalaxManager.h"
#include "game/battle/flow/scene/PlayerCombatInputController.h"
#include "game/battle/flow/scene/ShadowProjector.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/core/pools/ResourceManager.h"
#include "game/data/records/RewardsSave.h"

namespace {

// The helpers go through the resource, camera and UI managers, so a test has to boot into a battle
// before it calls them.
class BattlefieldPresentationTest : public testing_support::PlayedBattleTest {
 protected:
  // Takes a head from the pool and prepares it for collection. The result is null if the pool
  // gives nothing or the object carries no head, so callers check it first.
  static MiniBossCollectableHead* Throw(engine::Vector3 from) {
    engine::GameObject* thrown =
        Tallowmere::Managers::ResourceManager::Instance()->SpawnFromPool("MiniBossHead", from, nullptr);
    auto* head = thrown ? thrown->GetComponent<MiniBossCollectableHead>() : nullptr;
    if (head) head->Initialize("OgreHead", false, nullptr);
    return head;
  }
  // Taps are given in screen points, so the depth that the camera returns is dropped.
  static engine::Vector2 ScreenOf(engine::Vector3 world) {
    const engine::Vector3 screen = CameraManager2D::Instance()->cam->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  static size_t OpenRewardPopups() {
    size_t open = 0;
    // Counts by type, so other popups that happen to be open do not matter. An empty entry casts
    // to null and adds nothing.
    for (const auto& popup : UIManager::Instance()->PopupSystem()->ActivePopups())
      open += dynamic_cast<MiniBossCanvasController*>(popup.Get()) != nullptr;
    return open;
  }
};

TEST_F(BattlefieldPresentationTest, AThrownHeadLandsMidFieldBeforeTheCameraAndCollectsItselfOnce) {
  BootIntoFirstFight();
  MiniBossCollectableHead* head = Throw({6, 2, 0});
  ASSERT_NE(head, nullptr);
  // The head is destroyed when it is collected. The Ref reports that, where the plain pointer
  // would dangle.
  engine::Ref<MiniBossCollectableHead> alive = head;
  Frames(50);  // past the 0.8 s jump
  const float cameraX = CameraManager2D::Instance()->cam->GetTransform().Position().x;
  EXPECT_NEAR(head->GetTransform().Position().x, cameraX, 1e-4);
  EXPECT_NEAR(head->GetTransform().Position().y, -1.25f, 1e-4) << "the middle of the allies' band";
  EXPECT_TRUE(head->shineObject->ActiveSelf());
  Frames(170);  // 2.8 s after landing
  EXPECT_TRUE(alive) << "still waiting";
  // That makes 235 frames, about 3.9 s since the throw and 3.1 s since the landing, while at 2.8 s
  // the head was still waiting. It therefore collects itself about three seconds after it lands.
  Frames(15);
  EXPECT_FALSE(alive);
  Frames(3);
  EXPECT_EQ(OpenRewardPopups(), 1u);
  head = nullptr;
  // More than three seconds again, long enough for a second collection to show itself.
  Frames(200);
  EXPECT_EQ(OpenRewardPopups(), 1u) << "one popup only";
}

TEST_F(BattlefieldPresentationTest, ATapWithinReachCollectsTheHeadAndOneFartherOrOnTheHudDoesNot) {
  BootIntoFirstFight();
  MiniBossCollectableHead* head = Throw({0, -1.25f, 0});
  ASSERT_NE(head, nullptr);
  engine::Ref<MiniBossCollectableHead> alive = head;
  // The jump has to be over before the position is read, or the taps would be aimed at a moving
  // head. The test then ends long before the head would collect itself, so its disappearance is
  // due to the tap.
  Frames(50);
  const engine::Vector3 at = head->GetTransform().Position();
  engine::EventSystem::Tap(ScreenOf({at.x + 1.6f, at.y, 0}));
  Frame();
  EXPECT_TRUE(alive) << "1.6 units away";
  // A button of the battle screen placed over the head takes the tap.
  auto* pause = UIManager::Instance()->_screenSystem->CurrentScreen()->GetGameObject().GetComponentInChildren<engine::Button>();
  ASSERT_NE(pause, nullptr);
  // The button's position is set in screen points, the same that the tap uses, so it covers the
  // head exactly.
  auto& rect = static_cast<engine::RectTransform&>(pause->GetTransform());
  rect.SetPosition({ScreenOf(at).x, ScreenOf(at).y, 0});
  engine::EventSystem::Tap(ScreenOf(at));
  Frame();
  EXPECT_TRUE(alive) << "a tap on the UI";
  // Moves the button well off the screen, so that it cannot take the next tap as well.
  rect.SetPosition({-5000, -5000, 0});
  engine::EventSystem::Tap(ScreenOf({at.x + 1.4f, at.y, 0}));
  Frame();
  EXPECT_FALSE(alive) << "1.4 units away";
}

TEST_F(BattlefieldPresentationTest, TheRewardPopupDealsItsCardsThenOffersTheClaimWhichPaysTheEliteRewards) {
  BootIntoFirstFight();
  ASSERT_TRUE(Throw({0, -1.25f, 0}));
  // Collects the head without a tap or the wait, as this test is about the popup that follows.
  MiniBossCollectableHead::CollectAll();
  MiniBossCanvasController* popup = WaitForPopup<MiniBossCanvasController>();
  ASSERT_NE(popup, nullptr);
  const size_t rewards = popup->CurrentRewards().size();
  ASSERT_GE(rewards, 1u) << "the elite rewards";
  EXPECT_FALSE(popup->claimRoot->ActiveSelf());
  // A card takes 15 frames, a quarter of a second, with two frames to spare: three rewards would
  // need 47. The claim must stay hidden until the last card is dealt.
  Frames(static_cast<int>(15 * rewards) + 2);
  EXPECT_EQ(popup->DealtCards(), rewards);
  EXPECT_TRUE(popup->claimRoot->ActiveSelf());
  const double diamonds = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds);
  // Sums the diamonds over all rewards, as several may hold some. If none does, the sum is 0 and
  // the balance must stay the same.
  double granted = 0;
  for (const RewardAmountPair& reward : popup->CurrentRewards())
    if (reward.Reward && reward.Reward->Id == ItemNames::Diamonds) granted += reward.Amount;
  // No frame follows the press, so the payment and the closing both happen within it.
  popup->claimButton->Press();
  EXPECT_EQ(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds), diamonds + granted);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(BattlefieldPresentationTest, TheSpottedWarningClosesItselfAfterThreeSecondsOfGameTime) {
  BootIntoFirstFight();
  // The callback sets the picture when the popup opens, so it is in place by the time the wait
  // below returns.
  Popup::New<MiniBossSpottedCanvasController>("").OnOpen(
      [](MiniBossSpottedCanvasController* popup) { popup->Initialize("OgreSpotted"); });
  auto* popup = WaitForPopup<MiniBossSpottedCanvasController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->headImage->sprite, "OgreSpotted");
  // The popup may be destroyed after closing, so the last check asks the Ref before it asks the
  // popup.
  engine::Ref<MiniBossSpottedCanvasController> alive = popup;
  // 175 frames are 2.92 s and the ten after them make 3.08 s, so the two checks stand on either
  // side of the three seconds.
  Frames(175);
  EXPECT_TRUE(popup->IsOpen());
  Frames(10);
  EXPECT_FALSE(alive && alive->IsOpen());
}

TEST_F(BattlefieldPresentationTest, TapsShowTheCriticalEffectOnceInFiveAndOnlyOnTheFieldDuringAFight) {
  BootIntoFirstFight();
  auto* taps = engine::Object::FindObjectOfType<PlayerCombatInputController>();
  ASSERT_NE(taps, nullptr);
  BattleStreams::SetBattleSeed(20261229);  // the fight's own seed is the device's entropy
  // Calls the controller directly, so no tap has to find its way through the UI. At a chance of
  // 0.2 the share over 10000 taps has a standard deviation of 0.004; the allowed 0.01 is two and a
  // half times that, and the fixed seed gives the same draws each run.
  for (int i = 0; i < 10000; ++i) taps->Tap({1, 1});
  EXPECT_NEAR(static_cast<double>(taps->CriticalTaps()) / 10000.0, 0.2, 0.01);
  // Read after the loop, so the checks below look at one tap more, not at the total.
  const int32_t before = taps->Taps();
  // These taps take the full way through the event system, where the game state can hold them
  // back.
  engine::EventSystem::Tap(ScreenOf({2, 1, 0}));
  Frame();
  EXPECT_EQ(taps->Taps(), before + 1) << "a tap on the field in a fight";
  GameStateManager::Instance()->SetGameState(GameStateManager::GameState::Store);
  engine::EventSystem::Tap(ScreenOf({2, 1, 0}));
  Frame();
  EXPECT_EQ(taps->Taps(), before + 1) << "none in the shop";
}

TEST_F(BattlefieldPresentationTest, EveryUnitGetsAHealthBarInTheWorldThatTakesNoTap) {
  BootIntoFirstFight();
  EnemyManager* enemies = engine::Object::FindObjectOfType<EnemyManager>();
  ASSERT_NE(enemies, nullptr);
  // Allows ten seconds for the fight's first enemy to arrive.
  ASSERT_TRUE(RunUntil([&] { return !enemies->AllCharacters.empty(); }, 600));
  Frame();  // its first frame takes the bar
  TroopController* enemy = enemies->AllCharacters.front();
  HealthBarController* bar = enemy->HealthController()->HealthBar();
  ASSERT_NE(bar, nullptr) << "from the scene's pool";
  EXPECT_EQ(bar->canvas->worldCamera.Get(), CameraManager2D::Instance()->cam.Get());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Pool does not exist"));
  // Half the health is a clear hit that leaves the enemy alive, so its bar is still there to be
  // tapped.
  enemy->HealthController()->SetHealth(enemy->HealthController()->MaxHealth / 2);
  Frame();
  EXPECT_TRUE(bar->Shown()) << "a hit shows it";
  auto* taps = engine::Object::FindObjectOfType<PlayerCombatInputController>();
  const int32_t before = taps->Taps();
  // Read after the bar has been shown, so the tap goes to a bar that is really on the screen and
  // could get in its way.
  const engine::Vector3 over = bar->GetTransform().Position();
  engine::EventSystem::Tap(ScreenOf(over));
  Frame();
  EXPECT_EQ(taps->Taps(), before + 1) << "a tap on a bar is a tap on the field";
}

TEST_F(BattlefieldPresentationTest, ThePreGameOverlayCoversTheOpeningBattleThenHidesAndClearsTheFailTransition) {
  Boot::RegisterBuildList();
  StartPlayer();
  Frame();
  PreGameTransitionCanvasController* overlay = nullptr;
  // The overlay appears at some point during the boot, so it is looked up again on every try.
  ASSERT_TRUE(RunUntil([&] {
    overlay = engine::Object::FindObjectOfType<PreGameTransitionCanvasController>();
    return overlay != nullptr;
  }, 600));
  EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !overlay->GetGameObject().ActiveSelf(); }, 60)) << "hidden after its half second";
  // The flag is raised by hand, as if a failed battle had just faded out. Turning the overlay on
  // again has to lower it within the same call.
  FailGameTransitionCanvasController::DidTransitionOut = true;
  overlay->GetGameObject().SetActive(true);
  EXPECT_FALSE(FailGameTransitionCanvasController::DidTransitionOut);
}

// These parts need no battle, so the plain engine fixture is enough.
class ShadowAndParallaxTest : public testing_support::EngineTest {};

TEST_F(ShadowAndParallaxTest, TheShadowStaysOnTheGroundAndShrinksWithHeight) {
  StartPlayer();
  auto* unit = engine::GameObject::Create("Unit");
  // The shadow is a child of the unit and would rise with it, so the projector has to put it back
  // on the ground after every move.
  auto* shadow = engine::GameObject::Create("Shadow", &unit->GetTransform());
  auto* projector = unit->AddComponent<ShadowProjector>();
  projector->shadow = &shadow->GetTransform();
  projector->tracked = &unit->GetTransform();
  // The starting scale is taken while the shadow is still at its full size of 1, and the ground is
  // set to y = 0. Both come before the unit is lifted, since the cases are measured against them.
  projector->SetStartingScale();
  projector->SetYPosition(0);
  struct Case {
    float height;
    float scale;
  };
  // On the ground the shadow keeps its full size, at height 2 about 71 % of it is left, and at
  // height 8 nothing.
  for (const Case& c : {Case{0, 1}, Case{2, 0.7113249f}, Case{8, 0}}) {
    unit->GetTransform().SetPosition({3, c.height, 0});
    Frame();
    EXPECT_NEAR(shadow->GetTransform().LocalScale().x, c.scale, 1e-5) << c.height;
    EXPECT_NEAR(shadow->GetTransform().Position().y, 0, 1e-6);
  }
}

TEST_F(ShadowAndParallaxTest, LayersFollowTheirShareOfTheCameraAndAClampedOneStaysAboveTheShopsView) {
  StartPlayer();
  auto* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  auto* half = engine::GameObject::Create("Half");
  auto* sky = engine::GameObject::Create("Sky");
  sky->GetTransform().SetPosition({0, 8, 0});
  auto* parallax = engine::GameObject::Create("Parallax")->AddComponent<ParalaxManager>();
  // The first layer moves by half of the camera's way: a camera at x = 2 puts it at x = 1. The
  // second has no share in the motion, so its rise from 8 to 9.41 is the work of the clamp alone.
  parallax->allZones = {{.Root = &half->GetTransform(), .MotionMultiplier = 0.5f},
                        {.Root = &sky->GetTransform(), .MotionMultiplier = 0, .ClampToTopOfCamera = true}};
  // The camera is handed over while it still stands at x = 0 and is moved afterwards, so the
  // layers see the whole shift of 2.
  parallax->SetCamera(camera);
  cameraObject->GetTransform().SetPosition({2, 0, -10});
  Frame();
  EXPECT_NEAR(half->GetTransform().Position().x, 1, 1e-5);
  EXPECT_NEAR(sky->GetTransform().Position().y, 9.41f, 1e-4);
}

// A lock on a board gear in the played battle hangs the battle's pooled lock
// graphic on the gear's peg.
TEST_F(BattlefieldPresentationTest, ALockOnABoardGearHangsThePooledLockGraphicOnItsPeg) {
  BootIntoFirstFight();
  GearGridController* board = GearGridController::Instance();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->TryPlaceGearRandomly("Board/Gears/GearProductionOne", true));
  std::vector<GearController*> gears;
  board->GetAllGearsOnBoard(gears);
  GearController* gear = nullptr;
  // Looks for a gear that sits on a peg and can be moved, which rules out the static ones. If
  // several fit, the last one is used.
  for (GearController* each : gears)
    if (each->CurrentPeg() && each->Moveable() && !each->Static) gear = each;
  ASSERT_NE(gear, nullptr);
  // Only the address matters: it tells the gear who holds the lock.
  int owner = 0;
  gear->AddLock(&owner, GearController::LockType::TempLocked, true, false);
  GearLockDisplayController* graphic = nullptr;
  // The graphic is looked for below the peg and not below the gear, because that is where it is
  // meant to hang.
  for (engine::Transform* child : gear->CurrentPeg()->GetTransform().Children())
    if (auto* found = child->GetGameObject().GetComponent<GearLockDisplayController>()) graphic = found;
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(graphic->AttachedGear(), gear);
  // Frees the gear from its temporary lock. The graphic is asked straight away, with no frame in
  // between, so it must already count as destroyed when the call returns.
  gear->RemoveTempLocks();
  EXPECT_TRUE(graphic->IsDestroyed()) << "the freed gear's lock breaks apart";
}

}  // namespace
