#include "game/battle/flow/Gameplay.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/battle/flow/WaitPopupCloseWaveHook.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/sim/TestTroops.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/ui/screens/PopupSystem.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class CountingShop final : public IBattleShop {
 public:
  int opened = 0;
  void Open(std::function<void()> startFight) override {
    ++opened;
    startFight();
  }
  void Close(bool) override {}
};

class GameplayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameplayModes::SetCurrent(&mode);
    battle_test::BattleScene scene = battle_test::BattleScene::Build();
    states = scene.states;
    cameraObject = scene.cameraObject;
    allies = scene.allies;
    enemies = scene.enemies;
    stats = scene.stats;
    stats->SetHealthSkillValue(5);  // a base of 15
    progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
    gameplay = engine::GameObject::Create("Gameplay")->AddComponent<Gameplay>();
    gameplay->_allyManager = allies;
    gameplay->_enemyManager = enemies;
    gameplay->_gameWorldStatsManager = stats;
    gameplay->_gameProgressManager = progress;
    gameplay->_cameraTracking = cameraObject;
    gameplay->_defaultShop = &shop;
    lostSub = gameplay->OnBattleLost.Subscribe([this](float) { ++lost; });
    wonSub = gameplay->OnBattleWon.Subscribe([this] { ++won; });
  }
  void TearDown() override {
    GameplayModes::SetCurrent(nullptr);
    EngineTest::TearDown();
  }
  std::shared_ptr<FightDetail> Fight(const char* structure = nullptr) {
    auto fight = std::make_shared<FightDetail>(20);
    fight->Enemies.emplace_back(book.Find("TestGrunt"), 100.0f, false);  // spawns late: the test decides the fight
    if (structure) fight->Structure = book.Find(structure);
    return fight;
  }
  // A fight whose structure is a boss-category mini-boss.
  std::shared_ptr<FightDetail> MiniBossFight() {
    miniBoss.ID = "TestBossMiniBoss";
    miniBoss.Category = ScriptableTroop::TroopCategory::Boss;
    miniBoss.troopController = {"TestBossMiniBoss", [](engine::GameObject& root) {
                                  root.AddComponent<TroopHealthController>();
                                  root.AddComponent<EnemyMiniBossController>();
                                  root.AddComponent<TroopController>();
                                }};
    auto fight = Fight();
    fight->Structure = &miniBoss;
    return fight;
  }
  // A popup system that can open both mini-boss popups.
  void GivePopupTemplates() {
    engine::GameObject* ui = engine::GameObject::Create("UIManager");
    auto* manager = ui->AddComponent<UIManager>();
    manager->_popupSystem = ui->AddComponent<PopupSystem>();
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    dictionary->Popups = {
        PopupTemplate::Of<MiniBossSpottedCanvasController>(
            {.name = "Spotted", .build = [](engine::GameObject& go) { go.AddComponent<MiniBossSpottedCanvasController>(); }}),
        PopupTemplate::Of<MiniBossCanvasController>(
            {.name = "Reward", .build = [](engine::GameObject& go) { go.AddComponent<MiniBossCanvasController>(); }})};
    manager->_popupSystem->_popupDictionnary = dictionary;
  }
  void Lose() {
    stats->TakeDamage(stats->CurrentHealth());
    Frames(3);
  }

  battle_test::FakeMode mode;
  TestTroopBook book;
  ScriptableTroop miniBoss;
  CountingShop shop;
  GameStateManager* states = nullptr;
  engine::GameObject* cameraObject = nullptr;
  AllyManager* allies = nullptr;
  EnemyManager* enemies = nullptr;
  GameWorldStatsManager* stats = nullptr;
  GameProgressManager* progress = nullptr;
  Gameplay* gameplay = nullptr;
  int lost = 0, won = 0;
  engine::Subscription lostSub, wonSub;
};

TEST_F(GameplayTest, ABattleOfNoFightsIsRefusedNotPaid) {
  gameplay->OnEnter();
  Frames(3);
  EXPECT_FALSE(gameplay->LoopRunning());
  EXPECT_EQ(won, 0);
  EXPECT_EQ(mode.wins, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "configuration error"));
}

TEST_F(GameplayTest, AOneFightBattleOpensTheShopOnceAndWinsThroughTheMode) {
  progress->AllFights = {Fight()};
  gameplay->OnEnter();
  Frame();
  EXPECT_EQ(stats->Coins(), 15);
  EXPECT_EQ(states->CurrentGameState(), State::Combat);
  gameplay->CheatWinFight();
  Frames(3);
  EXPECT_EQ(shop.opened, 1);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(mode.wins, 1);
  EXPECT_EQ(states->CurrentGameState(), State::WinGame);
  EXPECT_EQ(cameraObject->GetTransform().Position().x, 0);  // no transition before the only fight
}

TEST_F(GameplayTest, AReviveHealsHalfTheBasePaysTheFightAndReplaysItFromItsShop) {
  progress->AllFights = {Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  EXPECT_EQ(stats->MaxHealth(), 15);
  Lose();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(progress->FailCount, 1);
  EXPECT_EQ(states->CurrentGameState(), State::FailGame);
  EXPECT_EQ(stats->CurrentHealth(), 0);
  gameplay->Revive(false);
  Frame();
  EXPECT_EQ(stats->CurrentHealth(), 8);
  EXPECT_EQ(stats->Coins(), 15 + 20);
  EXPECT_EQ(shop.opened, 2);
  EXPECT_EQ(states->CurrentGameState(), State::Combat);
  EXPECT_TRUE(gameplay->LoopRunning());
}

TEST_F(GameplayTest, AReviveTakesBackOnlyTheRewardsTheLossAdded) {
  RewardsSave rewards;
  const PendingReward earlier{7, -1, 50, 1}, lossCoins{7, -1, 12, 3}, lossGem{9, -1, 1, 3};
  rewards.PendingReward = {earlier, lossCoins};  // an equal entry pending before the loss stays
  gameplay->pendingRewardsRecord = [&rewards] { return &rewards; };
  mode.givePendingRewards = [&](float, bool) {
    rewards.PendingReward.push_back(lossCoins);
    rewards.PendingReward.push_back(lossGem);
  };
  progress->AllFights = {Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  Lose();
  ASSERT_EQ(rewards.PendingReward.size(), 4u);
  gameplay->Revive(false);
  Frame();
  EXPECT_EQ(rewards.PendingReward, (std::vector<PendingReward>{earlier, lossCoins}));
  Lose();
  rewards.PendingReward.erase(rewards.PendingReward.end() - 1);  // the gem was claimed meanwhile
  gameplay->Revive(false);
  Frame();
  EXPECT_EQ(rewards.PendingReward, (std::vector<PendingReward>{earlier, lossCoins}));
}

// A boss-category mini-boss whose two popups can open (the popup system has
// their templates): the mini-boss announces itself once its entrance is over,
// and the announcement holds its fight until it is closed; nobody opens the
// reward popup here, so that hook gives up after its time limit.
TEST_F(GameplayTest, AMiniBossFightWaitsForItsAnnouncementAndItsRewardPopup) {
  GivePopupTemplates();
  progress->AllFights = {MiniBossFight()};
  gameplay->OnEnter();
  MiniBossSpottedCanvasController* spotted = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(spotted); }, 120));  // after its starting delay
  Frames(60);
  EXPECT_EQ(shop.opened, 0) << "the announcement holds the shop";
  spotted->Close();
  Frames(3);
  EXPECT_EQ(shop.opened, 1);
  gameplay->CheatWinFight();
  const int limit = static_cast<int>(WaitPopupCloseWaveHook<MiniBossCanvasController>::kLookSeconds * 60);
  Frames(limit - 10);
  EXPECT_EQ(won, 0) << "the reward popup holds the end";
  Frames(20);
  EXPECT_EQ(won, 1);
}

TEST_F(GameplayTest, AMiniBossFightWhosePopupsCannotOpenIsNotHeldByThem) {
  progress->AllFights = {MiniBossFight()};  // no UI: neither popup can open
  gameplay->OnEnter();
  Frames(2);
  EXPECT_EQ(shop.opened, 1);
  gameplay->CheatWinFight();
  Frames(3);
  EXPECT_EQ(won, 1);
}

TEST_F(GameplayTest, AReplayedStructureFightRespawnsItsStructureInPlaceWithoutAKill) {
  progress->AllFights = {Fight(), Fight("TestStructure")};
  int kills = 0;
  auto killed = enemies->OnCharacterKilled.Subscribe([&](TroopController*) { ++kills; });
  gameplay->OnEnter();
  Frame();
  gameplay->CheatWinWave(1);
  ASSERT_TRUE(RunUntil([&] { return states->CurrentGameState() == State::Combat && progress->FightIndex == 1; }, 300));
  EXPECT_FLOAT_EQ(cameraObject->GetTransform().Position().x, 15);
  ASSERT_EQ(enemies->AllCharacters.size(), 1u);
  TroopController* first = enemies->AllCharacters[0];
  EXPECT_FLOAT_EQ(first->Position().x, 15);
  Lose();
  ASSERT_EQ(lost, 1);
  gameplay->Revive(false);
  Frames(2);
  EXPECT_FLOAT_EQ(cameraObject->GetTransform().Position().x, 15);  // the camera does not move again
  ASSERT_EQ(enemies->AllCharacters.size(), 1u);
  EXPECT_NE(enemies->AllCharacters[0], first);
  EXPECT_FLOAT_EQ(enemies->AllCharacters[0]->Position().x, 15);
  EXPECT_EQ(kills, 0);  // the old structure left without dying
}

}  // namespace
