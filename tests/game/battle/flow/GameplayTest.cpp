#include "game/battle/flow/Gameplay.h"

#include <gtest/gtest.h>


#include "engine/platform/PublisherSdk.h"
#include "engine/render/Camera.h"
#include "game/battle/flow/BattleBoardContext.h"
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
#include "game/core/pools/ResourceManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/sdk/AccessProcess.h"
#include "game/items/rewarded/RvPlacementService.h"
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
  // A fight whose structure is a mini-boss, by default of the boss category
  // and with a head to drop.
  std::shared_ptr<FightDetail> MiniBossFight(
      ScriptableTroop::TroopCategory category = ScriptableTroop::TroopCategory::Boss, std::string head = "Heads/Test") {
    miniBoss.ID = "TestBossMiniBoss";
    miniBoss.Category = category;
    miniBoss.troopController = {"TestBossMiniBoss", [head](engine::GameObject& root) {
                                  root.AddComponent<TroopHealthController>();
                                  root.AddComponent<EnemyMiniBossController>()->headSprite = head;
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
  // The running fight won, and the next `waves` - 1 counted as won unplayed:
  // what the game's own completions do, in every build (the cheats that do
  // the same exist only where the debug tools are built).
  void WinWaves(int32_t waves) { gameplay->Waves()->CompleteWave(CompletionStatus::SUCCESS, waves); }
  void WinFight() { WinWaves(2147483647); }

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
  battle_test::AnalyticsInContext();
  engine::PublisherSdk::Configure({.initFrames = 0});
  RvPlacementService::CurrentLevel() = 7;
  progress->AllFights = {Fight()};
  gameplay->OnEnter();
  Frame();
  EXPECT_EQ(stats->Coins(), 15);
  EXPECT_EQ(states->CurrentGameState(), State::Combat);
  WinFight();
  Frames(3);
  EXPECT_EQ(shop.opened, 1);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(mode.wins, 1);
  EXPECT_EQ(states->CurrentGameState(), State::WinGame);
  EXPECT_EQ(cameraObject->GetTransform().Position().x, 0);  // no transition before the only fight
  EXPECT_EQ(RvPlacementService::CurrentLevel(), -1) << "a win clears the lost level";
  const auto& events = engine::PublisherSdk::RecordedEvents();
  ASSERT_EQ(events.size(), 1u) << "the last wave's win is the mode's to report";
  EXPECT_EQ(events[0]["event"], "OnGameStarted");
}

#ifdef BRASSMOOR_DEBUG_TOOLS
TEST_F(GameplayTest, ATrustedTesterWithDebugAccessWinsAFightByCheat) {
  AccessProcess::SetTrustedUser(true);
  AccessProcess::SetAccess(true);
  progress->AllFights = {Fight()};
  gameplay->OnEnter();
  Frame();
  gameplay->CheatWinFight();
  Frames(3);
  EXPECT_EQ(won, 1);
}
#endif

// The cheats are a trusted tester's with debug access; anyone else's (and
// everyone's in a build without the debug tools) do nothing.
TEST_F(GameplayTest, TheCheatsDoNothingWithoutTheTesterGate) {
  progress->AllFights = {Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  for (auto [trusted, access] : {std::pair{false, true}, {true, false}}) {
    AccessProcess::SetTrustedUser(trusted);
    AccessProcess::SetAccess(access);
    gameplay->CheatWinFight();
    gameplay->CheatWinWave(1);
    gameplay->CheatLoseFight();
    Frames(3);
    EXPECT_EQ(gameplay->Waves()->WaveIndex(), 0);
    EXPECT_EQ(states->CurrentGameState(), State::Combat);
  }
  EXPECT_EQ(won + lost, 0);
}

// Given up in the last of three fights, after the first was won and the
// second skipped: the analytics hold each played wave's start, the win of the
// first (the skipped one is not played, the last is the mode's to report),
// the loss with its mini-boss, and the mission's end. The loss counts
// towards the fails in a row and tells the placements its level.
TEST_F(GameplayTest, AGivenUpBattleReportsItsPlayedWavesTheLossAndTheMission) {
  auto* cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
  engine::Task<> init = cairn->InitializeAsync(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  GameParams* params = cairn->GetData<GameParams>();
  params->AnalyticsTracking = 4;
  params->NumFails = 1;
  battle_test::AnalyticsInContext();
  engine::PublisherSdk::Configure({.initFrames = 0});

  progress->AllFights = {Fight(), Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  WinWaves(2);
  ASSERT_TRUE(RunUntil([&] { return states->CurrentGameState() == State::Combat && progress->FightIndex == 2; }, 300));
  EnemyMiniBossController::MiniBossThisWave() = true;
  Lose();
  EXPECT_EQ(RvPlacementService::CurrentLevel(), 4);
  gameplay->LoseExitToMainMenu();
  EXPECT_EQ(params->NumFails, 2);
  EXPECT_FALSE(EnemyMiniBossController::MiniBossThisWave()) << "reported once";

  std::vector<std::string> calls;
  for (const engine::json::Json& line : engine::PublisherSdk::RecordedEvents()) calls.push_back(line["event"]);
  EXPECT_EQ(calls, (std::vector<std::string>{"OnGameStarted", "OnGameFinished", "OnGameStarted", "OnGameFinished",
                                             "TrackCustomEventWithContext"}));
  const std::vector<engine::json::Json> started = battle_test::RecordedContexts("OnGameStarted");
  const std::vector<engine::json::Json> finished = battle_test::RecordedContexts("OnGameFinished");
  ASSERT_EQ(started.size(), 2u);
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(started[0]["macro_level"], 5);
  EXPECT_EQ(started[0]["attempt_count"], 2);
  EXPECT_EQ(started[1]["wave"], 3);
  EXPECT_EQ(started[1]["is_last_wave"], true);
  EXPECT_EQ(finished[0]["wave"], 1);
  EXPECT_EQ(finished[0]["is_mini_boss_wave"], false);
  EXPECT_EQ(finished[1]["wave"], 3);
  EXPECT_EQ(finished[1]["is_mini_boss_wave"], true);
  EXPECT_EQ(finished[1]["mini_boss_status"], false);
  EXPECT_EQ(finished[1]["attempt_count"], 2) << "read before the loss counts";
  const engine::json::Json& mission = engine::PublisherSdk::RecordedEvents().back()["params"];
  EXPECT_EQ(mission["eventName"], "mission_finish");
  EXPECT_EQ(mission["eventContextProperties"]["level"], 4) << "a loss reports the levels won so far";
  EXPECT_EQ(mission["eventContextProperties"]["status"], false);
}

// Coins the board's gears earn reach the battle coins; those with a gear's
// item are that fight's extra coins, and its record names the gears in the
// order they first paid. A plain pickup (a coin burst) is not extra, and the
// next fight starts again from nothing.
TEST_F(GameplayTest, AFightsRecordCarriesTheExtraCoinsItsGoldGearsPaidAndTheNextStartsAfresh) {
  battle_test::AnalyticsInContext();
  engine::PublisherSdk::Configure({.initFrames = 0});
  BattleBoardContext board(book.Resolver());

  progress->AllFights = {Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  const std::pair<int32_t, ItemNames> payments[] = {
      {4, ItemNames::GearStone}, {3, ItemNames::GearCoin}, {5, ItemNames::UNDEFINED}, {8, ItemNames::GearStone}};
  for (auto [amount, source] : payments) board.CollectCoins({1, 2}, amount, source);
  EXPECT_EQ(stats->Coins(), 15 + 4 + 3 + 5 + 8);
  WinWaves(1);
  ASSERT_TRUE(RunUntil([&] { return states->CurrentGameState() == State::Combat && progress->FightIndex == 1; }, 300));
  Lose();
  gameplay->LoseExitToMainMenu();

  std::vector<std::pair<std::string, int32_t>> reported;
  for (const engine::json::Json& context : battle_test::RecordedContexts("OnGameFinished"))
    reported.emplace_back(context["gold_gear_active"], context["extra_gold_gear_active"]);
  const std::vector<std::pair<std::string, int32_t>> expected = {{"GearStone;GearCoin", 15}, {"", 0}};
  EXPECT_EQ(reported, expected);
}

// Left in the middle of a fight (`OnExit`): the fight's wait ends with the
// cancellation, so the base falling afterwards loses nothing, and the battle
// can be entered again and played to its own end.
TEST_F(GameplayTest, ALeftBattleNeverLosesAndCanBeEnteredAgain) {
  progress->AllFights = {Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  ASSERT_EQ(states->CurrentGameState(), State::Combat);
  gameplay->OnExit();
  Lose();
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(progress->FailCount, 0);
  EXPECT_NE(states->CurrentGameState(), State::FailGame);
  EXPECT_FALSE(gameplay->LoopRunning()) << "the cancelled battle ended without results";

  stats->Heal(stats->MaxHealth());
  gameplay->OnEnter();
  Frame();
  EXPECT_TRUE(gameplay->LoopRunning());
  Lose();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(progress->FailCount, 1);
}

// Entered again in the same frame as it was left, while the left battle's
// wave still waits inside its fight: the old wave unwinds alone, the new
// battle is the only one to end.
TEST_F(GameplayTest, EnteringAgainWhileTheLeftWaveIsSuspendedPlaysOnlyTheNewBattle) {
  progress->AllFights = {Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  gameplay->OnExit();
  gameplay->OnEnter();
  stats->TakeDamage(stats->CurrentHealth());
  Frames(3);
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(gameplay->LoopRunning());
  stats->Heal(stats->MaxHealth());
  gameplay->OnEnter();  // and once more without leaving
  Frame();
  EXPECT_TRUE(gameplay->LoopRunning());
  WinFight();
  Frames(3);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(lost, 1);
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

TEST_F(GameplayTest, ALossPaysItsShareAsALossEvenWhenTheShareIsWhole) {
  std::vector<std::pair<float, bool>> paid;
  mode.givePendingRewards = [&](float share, bool isWin) { paid.emplace_back(share, isWin); };
  mode.rewardProgress = 1.0f;
  progress->AllFights = {Fight(), Fight()};
  gameplay->OnEnter();
  Frame();
  Lose();
  EXPECT_EQ(paid, (std::vector<std::pair<float, bool>>{{1.0f, false}}));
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
  WinFight();
  const int limit = static_cast<int>(WaitPopupCloseWaveHook<MiniBossCanvasController>::kLookSeconds * 60);
  Frames(limit - 10);
  EXPECT_EQ(won, 0) << "the reward popup holds the end";
  Frames(20);
  EXPECT_EQ(won, 1);
}

// A mini-boss of another category fights in a structure wave, which throws no
// head, and one without a head has none to throw: each is announced, but
// nothing waits for a reward popup after it.
TEST_F(GameplayTest, AMiniBossThatDropsNoHeadIsAnnouncedButNotWaitedForAfterwards) {
  GivePopupTemplates();
  for (auto [category, head] : {std::pair{ScriptableTroop::TroopCategory::Structure, "Heads/Test"},
                                {ScriptableTroop::TroopCategory::Boss, ""}}) {
    progress->AllFights = {MiniBossFight(category, head)};
    gameplay->OnEnter();
    MiniBossSpottedCanvasController* spotted = nullptr;
    ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(spotted); }, 120));
    spotted->Close();
    Frames(3);
    ASSERT_EQ(shop.opened, 1);
    WinFight();
    Frames(10);
    EXPECT_EQ(won, 1) << head;
    gameplay->OnExit();
    enemies->ClearNow(false);
    shop.opened = won = 0;
    Frames(30);
  }
}

TEST_F(GameplayTest, AMiniBossFightWhosePopupsCannotOpenIsNotHeldByThem) {
  progress->AllFights = {MiniBossFight()};  // no UI: neither popup can open
  gameplay->OnEnter();
  Frames(2);
  EXPECT_EQ(shop.opened, 1);
  WinFight();
  Frames(3);
  EXPECT_EQ(won, 1);
}

// The mini-boss stands one fight on plus its own offset; fallen, it counts as
// defeated and its head drops from the pool where its head was.
TEST_F(GameplayTest, AFallenMiniBossDropsItsHeadWhereItsHeadWasAndCountsAsDefeated) {
  engine::Prefab head{"Head", [](engine::GameObject&) {}};
  engine::Prefab pools{"Resources", [&head](engine::GameObject& root) {
                         root.AddComponent<Tallowmere::Managers::ResourceManager>()->pools = {
                             {"MiniBossHead", &head, 1, nullptr}};
                       }};
  auto* resources = engine::Instantiate<Tallowmere::Managers::ResourceManager>(pools);
  miniBoss.ID = "TestHeadedMiniBoss";
  miniBoss.Category = ScriptableTroop::TroopCategory::Boss;
  miniBoss.troopController = {"TestHeadedMiniBoss", [](engine::GameObject& root) {
                                root.AddComponent<TroopHealthController>();
                                auto* marks = root.AddComponent<EnemyMiniBossController>();
                                marks->headSprite = "Heads/Test";
                                marks->spawnOffsetX = 2;
                                auto* headPoint = engine::GameObject::Create("HeadSpawn", &root.GetTransform());
                                headPoint->GetTransform().SetLocalPosition({1, 2, 0});
                                marks->headSpawnTransform = &headPoint->GetTransform();
                                root.AddComponent<TroopController>();
                              }};
  auto fight = Fight();
  fight->Structure = &miniBoss;
  progress->AllFights = {fight};
  gameplay->OnEnter();  // no UI: neither popup can open
  Frames(2);
  ASSERT_EQ(enemies->AllCharacters.size(), 1u);
  TroopController* boss = enemies->AllCharacters[0];
  EXPECT_FLOAT_EQ(boss->Position().x, 17);
  const engine::Vector3 headAt =
      boss->GetGameObject().GetComponent<EnemyMiniBossController>()->HeadSpawnTransform()->Position();
  EXPECT_FALSE(EnemyMiniBossController::MiniBossDefeatedThisWave());
  WinFight();
  Frames(3);
  EXPECT_EQ(won, 1);
  EXPECT_TRUE(EnemyMiniBossController::MiniBossDefeatedThisWave());
  const std::vector<engine::GameObject*> heads = resources->GetObjectReferenceList("MiniBossHead");
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_TRUE(heads[0]->ActiveSelf());
  EXPECT_EQ(heads[0]->GetTransform().Position(), headAt);
}

TEST_F(GameplayTest, AReplayedStructureFightRespawnsItsStructureInPlaceWithoutAKill) {
  progress->AllFights = {Fight(), Fight("TestStructure")};
  int kills = 0;
  auto killed = enemies->OnCharacterKilled.Subscribe([&](TroopController*) { ++kills; });
  gameplay->OnEnter();
  Frame();
  WinWaves(1);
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
