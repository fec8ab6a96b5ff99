// The game in its window, played with SDL's mouse events as a person plays
// it: the first battle's board and shop drawn, the shop's troop gear dragged onto
// the board, the troops it spawns, and the window closed in the middle of the
// battle with every record saved.
#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/File.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/app/boot/BuildList.h"
#include "game/app/boot/Shutdown.h"
#include "game/app/context/BrassmoorContext.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/server/transport/Base64.h"
#include "game/tutorial/TutorialSystem.h"
#include "WindowTest.h"

namespace {

using State = GameStateManager::GameState;
using engine::Vector2;

class GameWindowTest : public testing_support::WindowTest {
 protected:
  // Boots the game; a new player goes from the start straight to the first battle's shop.
  void BootToTheShop() {
    Boot::RegisterBuildList();
    StartPlayer();
    WindowFrame();
    ASSERT_TRUE(ShowUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    ASSERT_TRUE(ShowUntil([] { return PurchaseShopController::OpenShop != nullptr; }));
    // The start-up image over the whole screen dissolves.
    ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
    camera = engine::GameObject::Find("BattleCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
  }
  Vector2 OnScreen(const engine::Component& piece) const {
    engine::Vector3 at = camera->WorldToScreenPoint(piece.GetTransform().Position());
    return {at.x, at.y};
  }

  engine::Camera* camera = nullptr;
};

TEST_F(GameWindowTest, TheBoardAndShopAreDrawnAndADraggedShopGearIsBoughtPlacedAndSpinsAsTheFightsTroopsWalkOnScreen) {
  BootToTheShop();
  // The shopping here is the test's own, not the first lesson's: the lesson
  // stops, which opens the pegs it closed.
  TutorialSystem* tutorials = TutorialSystem::Instance();
  ASSERT_NE(tutorials->CurrentTutorial(), nullptr) << "the first shop opens on its lesson";
  tutorials->Cancel(*tutorials->CurrentTutorial());
  WindowFrame();
  PurchaseShopController* shop = PurchaseShopController::OpenShop;
  GearGridController* board = GearGridController::Instance();
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  std::erase(pegs, nullptr);  // the grid's holes
  ASSERT_FALSE(pegs.empty());
  engine::PixelBuffer shown = Screenshot();
  for (GearPeg* peg : pegs) EXPECT_NE(PixelAt(shown, OnScreen(*peg)), kBackground) << peg->GetName() << " is drawn";
  std::vector<GearController*> offered = shop->GetCurrentGearsInSlots();
  std::erase(offered, nullptr);  // empty slots
  ASSERT_FALSE(offered.empty());
  for (GearController* gear : offered) EXPECT_NE(PixelAt(shown, OnScreen(*gear)), kBackground) << gear->GetName();

  // The first shop offers the first board: a troop gear, bought for the
  // empty peg nearest the spinner, and the production gear that drives it,
  // beside it.
  auto offeredOf = [&](auto isKind) {
    auto found = std::find_if(offered.begin(), offered.end(), isKind);
    return found == offered.end() ? nullptr : *found;
  };
  GearController* gear = offeredOf([](GearController* g) { return dynamic_cast<GearTroopSpawnerController*>(g); });
  GearController* producer = offeredOf([](GearController* g) { return g->gearName == ItemNames::GearProductionOne; });
  ASSERT_NE(gear, nullptr) << "the first shop offers a troop gear";
  ASSERT_NE(producer, nullptr) << "the first shop offers the production gear";
  auto emptyPegNearest = [&](engine::Vector3 to) {
    GearPeg* found = nullptr;
    float nearest = 1e9f;
    for (GearPeg* peg : pegs) {
      if (peg->GearDisplay) continue;
      float distance = (peg->GetTransform().Position() - to).Magnitude();
      if (distance < nearest) {
        nearest = distance;
        found = peg;
      }
    }
    return found;
  };
  std::vector<GearController*> onBoard;
  board->GetAllGearsOnBoard(onBoard);
  auto spinner = std::find_if(onBoard.begin(), onBoard.end(),
                              [](GearController* g) { return dynamic_cast<GearSpinnerController*>(g); });
  ASSERT_NE(spinner, onBoard.end()) << "the board has a spinner";
  GearPeg* target = emptyPegNearest((*spinner)->GetTransform().Position());
  ASSERT_NE(target, nullptr);
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  stats->SetCoins(gear->CurrentCost + 100);
  const int32_t price = gear->CurrentCost;
  ASSERT_GT(price, 0);
  Drag(OnScreen(*gear), OnScreen(*target));
  WindowFrames(30);
  EXPECT_EQ(target->GearDisplay, gear) << "placed where it was let go";
  EXPECT_EQ(stats->Coins(), 100) << "bought for its price of " << price;
  GearPeg* beside = emptyPegNearest(target->GetTransform().Position());
  ASSERT_NE(beside, nullptr);
  // A shop gear placed ends the first shop's guide, which rerolls the offers.
  offered = shop->GetCurrentGearsInSlots();
  std::erase(offered, nullptr);
  producer = offeredOf([](GearController* g) { return g->gearName == ItemNames::GearProductionOne; });
  ASSERT_NE(producer, nullptr) << "the rerolled first shop offers the production gear again";
  stats->SetCoins(producer->CurrentCost);
  Drag(OnScreen(*producer), OnScreen(*beside));
  WindowFrames(30);
  EXPECT_EQ(beside->GearDisplay, producer);

  shop->Close(false);
  shop->StartFight();
  ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Combat; }, 120));
  // A fight of the first level ends before a lone spinner's pushes fill the
  // counter: its spinner runs at full power, as under a speed burst.
  board->ActivateSpeedBurst(60, 4);
  // Beside the spinner, the gear turns with it.
  const float turned = gear->GetTransform().EulerAngles().z;
  EXPECT_TRUE(ShowUntil([&] { return gear->GetTransform().EulerAngles().z != turned; }, 300)) << "the gear spins";
  // The gear's own troops walk on screen. Its counter fills over some
  // seconds of the fight: the frames until then are run undrawn.
  AllyManager* allies = engine::Object::FindObjectOfType<AllyManager>();
  ASSERT_NE(allies, nullptr);
  std::vector<TroopController*> troops;
  ASSERT_TRUE(RunUntil([&] {
    troops.assign(allies->AllCharacters.begin(), allies->AllCharacters.end());
    return !troops.empty();
  }, 3000)) << "the bought gear spawns troops";
  shown = Screenshot();
  int drawn = 0;
  for (TroopController* troop : troops) drawn += PixelAt(shown, OnScreen(*troop)) != kBackground;
  EXPECT_GT(drawn, 0) << "troops on screen";
}

TEST_F(GameWindowTest, ClosingTheWindowDuringABattleSavesEveryRecord) {
  BootToTheShop();
  // Changes of two records, queued for the next flush, which is far off.
  auto* variables = CairnManager::Find<GameVariables>();
  auto* params = CairnManager::Find<GameParams>();
  ASSERT_NE(variables, nullptr);
  ASSERT_NE(params, nullptr);
  variables->CompletedTutorialFunnelSteps.push_back("WindowClosed");
  variables->Save();
  params->SceneOn = 3;
  params->Save();
  WindowFrame();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  std::atomic<bool> stop{false};
  window->RunRealtime(player, stop);
  ASSERT_TRUE(window->CloseRequested());
  Boot::QuitAndSave(player);

  // On disk, as the next start reads it: every record file whole, both changes in.
  std::map<std::string, nlohmann::json> records;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
    if (entry.path().extension() != ".data") continue;
    std::optional<std::string> text = Cairn::Base64::Decode(engine::File::ReadAllText(entry.path()).value_or(""));
    ASSERT_TRUE(text) << entry.path();
    nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    EXPECT_FALSE(record.is_discarded()) << entry.path();
    records[entry.path().stem().string()] = record;
  }
  EXPECT_GT(records.size(), 20u);
  const nlohmann::json steps = records["GameVariables"].value("CompletedTutorialFunnelSteps", nlohmann::json::array());
  EXPECT_NE(std::find(steps.begin(), steps.end(), "WindowClosed"), steps.end()) << steps.dump();
  EXPECT_EQ(records["GameParams"].value("SceneOn", 0), 3);
}

}  // namespace
