/*
 * Puts a battle's two sides, the waves that judge a fight, the coin and health totals, the
 * progress snapshots and the board's context through their rules in a small scene built anew for
 * every test. The fixture registers a fake board, keeps pointers into the scene and makes enemies
 * and fights from a book of test troops. A test usually acts, lets some frames run and then
 * checks, because a fight's spawns, the relay of a death and the result of a wave come with a
 * later frame. The game state matters too: tests that need spawned units to stay on the field put
 * it in combat first, directly or by starting a wave.
 */
#include <gtest/gtest.h>

#include "game/battle/flow/BattleFixtures.h"

#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/flow/BattleBoardContext.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameProgressSaveManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/IBoardPort.h"
#include "game/battle/flow/Waves.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/sim/TestTroops.h"
#include "game/battle/troops/CharacterManagerBattle.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/kinds/TroopKinds.h"
#include "game/core/CoreTestContext.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

// Stands in for the gear board so that fights run without one. Its production is the one thing a
// test can adjust, and the default of 0 reads as having no production at all.
class FakeBoard final : public IBoardPort {
 public:
  float production = 0;
  bool HasProduction() const override { return production > 0; }
  float GetTroopSpawnerProduction() const override { return production; }
  int32_t GetFreeSpaceCount() const override { return 0; }
  bool TryPlaceGearRandomly(const std::string&, bool) override { return false; }
  void MuteGearRotation(bool) override {}
  void SetAllGearsVisible(bool) override {}
  // Starts the fight before returning, so nothing waits for a player to leave the shop.
  void OpenShop(std::function<void()> startFight) override { startFight(); }
};

// GoogleTest makes a new fixture object for every test, so the production is back at 0 and SetUp
// fills the scene pointers again each time.
class BattleSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base prepares the engine first, since the scene's objects are created in it.
    EngineTest::SetUp();
    battle_test::BattleScene scene = battle_test::BattleScene::Build();
    states = scene.states;
    allies = scene.allies;
    enemies = scene.enemies;
    stats = scene.stats;
    BoardPort::Register(&board);
  }
  void TearDown() override {
    // The port was given the address of a member, so it has to let go of it while the fixture
    // still exists.
    BoardPort::Unregister(&board);
    EngineTest::TearDown();
  }
  // Makes an enemy by hand and registers it with the side without going through StartFight, so a
  // running fight sees it as a summoned one. The result of Find is used unchecked: the id must be
  // one the book holds.
  TroopController* Enemy(float x, const char* id = "TestGrunt") {
    TroopController* troop = book.Find(id)->InstantiateAndInitializeTroop(false, 100);
    troop->GetTransform().SetPosition({x, 0, 0});
    enemies->AddCharacterToList(troop);
    return troop;
  }
  // Makes a fight worth the given coins with one TestGrunt per delay, in seconds. Fight({0, 5})
  // has one enemy due at once and one after five seconds; an empty list gives a fight without
  // enemies.
  std::shared_ptr<FightDetail> Fight(std::vector<float> delays, int32_t value = 10) {
    auto fight = std::make_shared<FightDetail>(value);
    for (float delay : delays) fight->Enemies.emplace_back(book.Find("TestGrunt"), delay, false);
    return fight;
  }

  TestTroopBook book;
  FakeBoard board;
  // These point into the scene and are not owned here. A test that destroys one of the objects
  // must not use its pointer afterwards.
  GameStateManager* states = nullptr;
  AllyManager* allies = nullptr;
  EnemyManager* enemies = nullptr;
  GameWorldStatsManager* stats = nullptr;
};

TEST_F(BattleSceneTest, AFightSharesItsCoinsAndSpawnsBeyondTheRightEdge) {
  auto fight = Fight({0, 0, 0});
  // The return value is the number of enemies the fight is going to spawn, known before any of
  // them is on the field.
  EXPECT_EQ(enemies->StartFight(*fight, nullptr), 3);
  // Even a delay of 0 is given a frame before the enemies are counted.
  Frame();
  ASSERT_EQ(enemies->AllCharacters.size(), 3u);
  EXPECT_EQ(enemies->NumSpawnsRemaining(), 0);
  std::vector<int32_t> values;
  for (TroopController* enemy : enemies->AllCharacters) {
    values.push_back(enemy->KillValue);
    EXPECT_GE(enemy->Position().x, 8.5f);
    EXPECT_LE(enemy->Position().x, 9.0f);
  }
  // The fight is worth 10 coins. Three enemies get 10 / 3 = 3 each, and the coin left over goes to
  // the last one, so 3 + 3 + 4 still pays out the full value.
  EXPECT_EQ(values, (std::vector<int32_t>{3, 3, 4}));
}

TEST_F(BattleSceneTest, ProductionAboveFiveShortensTheSpawnDelays) {
  states->SetGameState(State::Combat);  // units landing outside combat leave at once
  // One enemy is due after 2 s and the field is looked at after 61 frames, just over a second at
  // 60 frames a second. With production 10 it is already there; with 4 it is still to come, so the
  // lower production did not bring it forward that far.
  for (auto [production, spawnedAfterOneSecond] : {std::pair{10.0f, 1u}, {4.0f, 0u}}) {
    // Both rounds use the same side, so the enemy spawned in the first must be gone before the
    // second is counted.
    enemies->ClearNow(false);
    Frame();
    board.production = production;
    auto fight = Fight({2});
    enemies->StartFight(*fight, nullptr);
    Frames(61);
    EXPECT_EQ(enemies->AllCharacters.size(), spawnedAfterOneSecond) << production;
    // Closes the fight opened above before the loop starts another on the same side.
    enemies->OnFightFinished();
  }
}

TEST_F(BattleSceneTest, TargetingQueriesBreakTiesByRegistrationOrder) {
  TroopController* first = Enemy(3);
  TroopController* second = Enemy(3);
  TroopController* behind = Enemy(-1);
  // The first two stand on the same spot, so only their order can decide: the nearest query gives
  // the later one, the furthest-forward query the earlier one.
  EXPECT_EQ(enemies->GetNearest({1, 0}, false), second);
  EXPECT_EQ(enemies->GetFurthestForward({1, 0}, false), first);
  // The flag lets the query return an enemy behind the point. From x = 1 the one at -1 is 2 units
  // away, exactly like the pair at 3, and it joined last.
  EXPECT_EQ(enemies->GetNearest({1, 0}, true), behind);
  // All three stand to the left of x = 5, so with the flag off there is no target and the answer
  // is null.
  EXPECT_EQ(enemies->GetNearest({5, 0}, false), nullptr);
  TroopController* boss = Enemy(-2, "TestBoss");
  EXPECT_EQ(enemies->GetNearest({5, 0}, false), boss);  // bosses are targets even behind
}

TEST_F(BattleSceneTest, TargetingQueriesFilterByMobilityAndFrozen) {
  TroopController* flyer = Enemy(2);
  flyer->Data.Mobility = TroopMobility::Air;
  TroopController* walker = Enemy(4);
  walker->Data.Mobility = TroopMobility::Ground;
  EXPECT_EQ(enemies->GetNearest({1, 0}, false, nullptr, TroopMobility::All), flyer);
  // The flyer is 1 unit away and the walker 3, so a query that noted the distance before testing
  // the mask would find nobody better than the flyer and miss the walker.
  EXPECT_EQ(enemies->GetNearest({1, 0}, false, nullptr, TroopMobility::Ground), walker)
      << "a troop that does not fit the mask does not lower the best distance";
  EXPECT_EQ(enemies->GetFurthestForward({1, 0}, false, nullptr, TroopMobility::Ground), walker);
  EXPECT_EQ(enemies->GetNearest({1, 0}, false, nullptr, TroopMobility::None), nullptr);
  // No frame runs between the freeze and the queries, so a troop must count as frozen as soon as
  // it is told to.
  flyer->FreezeThis(5);
  // The last argument says whether frozen troops may be chosen: with true the nearer flyer still
  // wins, with false the walker takes its place.
  EXPECT_EQ(enemies->GetNearest({1, 0}, false, nullptr, TroopMobility::All, true), flyer);
  EXPECT_EQ(enemies->GetNearest({1, 0}, false, nullptr, TroopMobility::All, false), walker);
  EXPECT_EQ(enemies->GetFurthestForward({1, 0}, false, nullptr, TroopMobility::All, false), walker);
  // The view is made without being handed the managers; its first argument picks the side, false
  // for the enemies. Mobility follows directly after the position here, while the managers' own
  // queries take it fourth.
  CharacterManagerBattle troopsView;  // the sides as troops ask them
  ASSERT_TRUE(CharacterManagerBattle::Present());
  EXPECT_EQ(troopsView.GetNearest(false, {1, 0}, TroopMobility::All, false, nullptr, false), walker);
  EXPECT_EQ(troopsView.GetFurthestForward(false, {1, 0}, TroopMobility::Air, false, nullptr, true), flyer);
}

TEST_F(BattleSceneTest, ASideRegistersATroopOnceAndRelaysItsDeath) {
  int spawned = 0;
  std::vector<TroopController*> killed;
  // Both subscriptions are made before the enemy exists, so its first registration is counted as
  // well.
  auto s1 = enemies->OnCharacterSpawned.Subscribe([&](TroopController*) { ++spawned; });
  auto s2 = enemies->OnCharacterKilled.Subscribe([&](TroopController* t) { killed.push_back(t); });
  TroopController* troop = Enemy(2);
  // Enemy() has already registered this troop. The second add must change nothing, so the spawn
  // count stays at 1.
  enemies->AddCharacterToList(troop);
  EXPECT_EQ(spawned, 1);
  troop->HealthController()->InstantKillThis();
  Frame();
  // A single entry also shows that the second add did not hook up the side to the troop's death
  // twice, which would relay it twice.
  EXPECT_EQ(killed, (std::vector<TroopController*>{troop}));
  EXPECT_TRUE(enemies->AllCharacters.empty());
}

TEST_F(BattleSceneTest, AJoiningTroopWalksInItsSidesBand) {
  // A definition of its own, so that the troop is certain to have a movement controller to receive
  // the band.
  ScriptableTroop walker;
  walker.ID = "Walker";
  walker.troopController = {"Walker", [](engine::GameObject& root) {
                              root.AddComponent<TroopHealthController>();
                              root.AddComponent<TroopMovementController>();
                              root.AddComponent<TroopController>();
                            }};
  // The range has to be set before the troop joins, because the side hands it over on
  // registration. The clamp holds the lower bound in x and the upper one in y, here -2.0 and -0.5.
  allies->ySpawnRange = {-2.0f, -0.5f};
  TroopController* troop = walker.InstantiateAndInitializeTroop(true, 100);
  allies->AddCharacterToList(troop);
  EXPECT_EQ(troop->MovementController()->YPositionClamp, engine::Vector2(-2.0f, -0.5f));
}

TEST_F(BattleSceneTest, ALostFightClearsTheSideWithoutRelayingKills) {
  int killed = 0;
  auto sub = enemies->OnCharacterKilled.Subscribe([&](TroopController*) { ++killed; });
  Enemy(2);
  TroopController* structure = Enemy(4, "TestStructure");
  // This is the clearing after a lost fight. The grunt and the structure both leave the list, but
  // leaving it is not the same as dying: the structure is checked below to be still alive.
  enemies->ClearNow(true);
  Frame();
  EXPECT_EQ(killed, 0);
  EXPECT_TRUE(enemies->AllCharacters.empty());
  EXPECT_FALSE(structure->IsDead());  // structures stay on the field
}

// Each enemy death is posted with its balancing category and the mode's mark;
// the enemies a lost or a won fight clears away are not.
TEST_F(BattleSceneTest, OnlyEnemiesThatDieInTheFightArePostedAsKills) {
  // Stamps the data it is given, so the flag found in the post proves that the current mode was
  // asked before the post went out.
  struct MarkingMode : battle_test::FakeMode {
    void SetBossLevelNotification(NotificationEventData& data) override { data.SetValue("isBossLevel", true); }
  } mode;
  GameplayModes::SetCurrent(&mode);
  auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
  // Assigned before the wait below, so that the notification service is registered when startup
  // runs and can be fetched afterwards.
  context->registerServices = [](Services::ServiceLocator& registry) {
    registry.Add(std::make_unique<NotificationService>());
  };
  // Valid is asked first, so completion is asked only of a startup task that exists.
  ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
  std::vector<std::pair<int32_t, bool>> posted;
  auto sub = BaseGameContext::Get<NotificationService>()->Subscribe(
      NotificationGameplay::EntityKilled, [&](const NotificationEventData& data) {
        posted.emplace_back(data.GetValue<int32_t>("type"), data.GetValue<bool>("isBossLevel"));
      });
  TroopController* ranger = Enemy(2);
  ranger->Data.TroopCategory = TroopCategory::Ranger;
  ranger->HealthController()->InstantKillThis();
  Frame();
  // The category travels as a number, and a ranger's is 1. The flag comes from the mode above.
  EXPECT_EQ(posted, (std::vector<std::pair<int32_t, bool>>{{1, true}}));
  Enemy(3);
  enemies->ClearNow(true);  // a lost fight
  Enemy(4);
  enemies->OnFightFinished();  // a won one
  // Half a second is waited so that a post arriving late would still be counted. The total must
  // stay at the ranger's single kill.
  Frames(30);
  EXPECT_EQ(posted.size(), 1u);
  // The mode is a local of this test, so the shared pointer to it is cleared before it goes out of
  // scope.
  GameplayModes::SetCurrent(nullptr);
}

// A won fight: the victory sound plays, every ally strikes the pose and dies
// 1.6 to 2.0 s of real time later, whatever the time scale.
TEST_F(BattleSceneTest, AWonFightPosesTheAlliesToTheVictorySoundInRealTime) {
  states->SetGameState(State::Combat);  // units outside combat leave at once
  auto controller = std::make_shared<engine::AnimatorController>();
  // The pose is read back below through this parameter, so the controller has to declare it.
  controller->parameters = {{"Success", engine::AnimatorParameterType::Bool}};
  ScriptableTroop poser;
  poser.ID = "Poser";
  poser.Category = ScriptableTroop::TroopCategory::Grunt;
  poser.troopController = {"Poser", [controller](engine::GameObject& root) {
                             root.AddComponent<TroopHealthController>();
                             root.AddComponent<engine::Animator>()->SetController(controller);
                             root.AddComponent<TroopAnimationController>();
                             root.AddComponent<TroopController>();
                           }};
  auto* sound = engine::GameObject::Create("Success")->AddComponent<engine::AudioSource>();
  sound->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Victory", 2});
  allies->successSource = sound;
  TroopController* ally = poser.InstantiateAndInitializeTroop(true, 100);
  allies->AddCharacterToList(ally);
  int relayed = 0;
  auto sub = allies->OnCharacterKilled.Subscribe([&](TroopController*) { ++relayed; });
  // Half speed tells the two clocks apart. Measured in game time the deaths would come 3.2 to 4.0
  // s from now, after the frames run for the check below.
  engine::Time::SetTimeScale(0.5f);
  allies->OnFightFinished();
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(ally->GetGameObject().GetComponent<engine::Animator>()->GetBool("Success"));
  // The side lets go of its allies at once, although they live on for their pose.
  EXPECT_TRUE(allies->AllCharacters.empty());
  // A troop may be destroyed once it has died, which would leave the plain pointer dangling. The
  // Ref turns false instead, and the later check accepts a destroyed troop as well as a dead one.
  engine::Ref<TroopController> handle(ally);
  Frames(95);  // 1.58 s
  ASSERT_TRUE(handle);
  EXPECT_TRUE(handle->HealthController()->Alive);
  Frames(30);  // 2.08 s
  EXPECT_TRUE(!handle || !handle->HealthController()->Alive);
  // One more second, so that a kill relayed late would still show up in the count.
  Frames(60);
  EXPECT_EQ(relayed, 0) << "the pose's deaths are not the side's losses";
}

TEST_F(BattleSceneTest, AnEmptyFightIsWonOnTheNextFrame) {
  FightWave wave(Fight({}), *enemies, *allies, *stats);
  engine::Task<CompletionStatus> status = wave.StartWave(0, true, {});
  // Checked before any frame runs: starting the wave puts the game in combat within the call
  // itself.
  EXPECT_EQ(states->CurrentGameState(), State::Combat);
  Frames(2);
  ASSERT_TRUE(status.IsCompleted());
  // There is no enemy to spawn and no death to report, so the wave has to reach its result without
  // either.
  EXPECT_EQ(status.Result(), CompletionStatus::SUCCESS);
}

// A summoned enemy was never counted, yet it still fights: the wave waits for it.
TEST_F(BattleSceneTest, SummonedEnemiesNeitherEndNorHangAFight) {
  FightWave wave(Fight({0}), *enemies, *allies, *stats);
  engine::Task<CompletionStatus> status = wave.StartWave(0, true, {});
  Frame();
  ASSERT_EQ(enemies->AllCharacters.size(), 1u);
  TroopController* counted = enemies->AllCharacters[0];
  TroopController* summoned = Enemy(5);
  // The fight's own enemy dies first. Its count is then used up while the summoned one still
  // stands, and the wave must stay open.
  counted->HealthController()->InstantKillThis();
  Frames(2);
  EXPECT_FALSE(status.IsCompleted());
  // The summoned enemy's death ends the wave at once: it was waited for, but it adds no kill to
  // what the fight expects.
  summoned->HealthController()->InstantKillThis();
  Frames(2);
  ASSERT_TRUE(status.IsCompleted());
  EXPECT_EQ(status.Result(), CompletionStatus::SUCCESS);
}

// The fight's shown kills count its own enemies that would hurt the base:
// harmless ones (two dying in one frame included) and summoned ones count down
// nothing there, though every death of the fight's own counts down the wave.
TEST_F(BattleSceneTest, OnlyTheFightsOwnHarmfulEnemiesCountAsShownKills) {
  auto fight = Fight({0, 0, 0});
  FightWave wave(fight, *enemies, *allies, *stats);
  engine::Task<CompletionStatus> status = wave.StartWave(0, true, {});
  Frame();
  ASSERT_EQ(enemies->AllCharacters.size(), 3u);
  TroopController* harmful = enemies->AllCharacters[0];
  TroopController* harmless[] = {enemies->AllCharacters[1], enemies->AllCharacters[2]};
  // The damage is set by hand after spawning, so exactly one of the three would hurt the base. It
  // would cost 2 health, yet its death is to count as one kill, not two.
  harmful->Data.DamageWhenReachingOtherSide = 2;
  for (TroopController* troop : harmless) troop->Data.DamageWhenReachingOtherSide = 0;
  std::vector<int32_t> shown;
  auto sub = fight->OnNumberKilledChanged.Subscribe([&](int32_t killed) { shown.push_back(killed); });
  Enemy(5)->HealthController()->InstantKillThis();
  Frames(2);
  EXPECT_EQ(fight->NumberKilled(), 0) << "a summon";
  // Both die before the next frame, so the wave has to count two deaths that arrive together.
  for (TroopController* troop : harmless) troop->HealthController()->InstantKillThis();
  Frames(2);
  EXPECT_EQ(fight->NumberKilled(), 0) << "harmless enemies";
  // Two of the three have died and the harmful one is left, so the wave goes on even though no
  // kill has been shown yet.
  EXPECT_FALSE(status.IsCompleted());
  harmful->HealthController()->InstantKillThis();
  Frames(2);
  EXPECT_EQ(fight->NumberKilled(), 1);
  // One event with the value 1: the summoned and the harmless deaths did not raise an event for an
  // unchanged count either.
  EXPECT_EQ(shown, (std::vector<int32_t>{1}));
  ASSERT_TRUE(status.IsCompleted());
  EXPECT_EQ(status.Result(), CompletionStatus::SUCCESS);
}

// A structure fight: the structure carries the fight's value; a mini-boss
// fights alone, and a structure that fights back does not also wither.
TEST_F(BattleSceneTest, AMiniBossFightsAloneAndAStructureThatFightsBackDoesNotWither) {
  struct Case {
    bool miniBoss, fightsBack;
    size_t enemiesLeft;
    bool withers;
  };
  // The mini-boss loses both of its enemies and withers, the structure with a combat controller
  // keeps them and does not wither, and the plain structure keeps them and withers.
  for (const Case c : {Case{true, false, 0, true}, Case{false, true, 2, false}, Case{false, false, 2, true}}) {
    auto* root = engine::GameObject::Create("Structure");
    root->AddComponent<TroopHealthController>();
    // The mini-boss controller is a kind of structure controller, so one pointer serves both for
    // reading the wither mark.
    EnemyStructureController* marks = c.miniBoss ? root->AddComponent<EnemyMiniBossController>()
                                                 : root->AddComponent<EnemyStructureController>();
    // Having a combat controller is what makes a structure fight back. It is added before
    // StartFight, which settles the wither mark.
    if (c.fightsBack) root->AddComponent<TroopCombatController>();
    TroopController* structure = root->AddComponent<TroopController>();
    auto fight = Fight({0, 1}, 30);
    EXPECT_EQ(enemies->StartFight(*fight, structure), static_cast<int32_t>(c.enemiesLeft));
    // StartFight changes the fight it is given: for a mini-boss the caller's own list is empty
    // afterwards.
    EXPECT_EQ(fight->Enemies.size(), c.enemiesLeft);
    // The structure carries all 30 coins even where two enemies fight beside it; the value is not
    // split between them.
    EXPECT_EQ(structure->KillValue, 30);
    EXPECT_EQ(marks->DamageWhenNoAllies, c.withers);
    enemies->OnFightFinished();
    // The frame after the destruction lets the structure go before the next case puts up its own.
    engine::Object::Destroy(root);
    Frame();
  }
}

// A structure releases its enemies as it loses health, ahead of their time:
// the first at once, each later one once the health is down to its share.
TEST_F(BattleSceneTest, AStructureReleasesItsEnemiesAsItLosesHealth) {
  states->SetGameState(State::Combat);  // units landing outside combat leave at once
  auto* root = engine::GameObject::Create("Structure");
  TroopHealthController* health = root->AddComponent<TroopHealthController>();
  root->AddComponent<EnemyStructureController>();
  TroopController* structure = root->AddComponent<TroopController>();
  health->SetHealth(100);
  // An enemy's share follows from its delay measured against the longest one: 1 - 5 / 20 = 75 %, 1
  // - 10 / 20 = 50 % and 1 - 20 / 20 = 0 %.
  auto fight = Fight({0, 5, 10, 20});  // released at 100 %, 75 %, 50 % and 0 % health
  enemies->StartFight(*fight, structure);
  // At 80 the second enemy is still held back, while at exactly 75 it comes out, so reaching the
  // share is enough. The loop runs five frames, under a tenth of a second, so the delays of 5 s
  // and more cannot have run out by themselves. The fourth enemy stays back, as the health never
  // gets to 0.
  for (auto [left, released] : {std::pair{100.0, 1u}, {80.0, 1u}, {75.0, 2u}, {60.0, 2u}, {10.0, 3u}}) {
    health->Health = left;
    Frame();
    EXPECT_EQ(enemies->AllCharacters.size() - 1, released) << left << " health left";  // the structure counts too
  }
}

TEST_F(BattleSceneTest, AnEnemyThatCanNeverBeBeatenDoesNotHoldTheFightOpen) {
  FightWave wave(Fight({0}), *enemies, *allies, *stats);
  engine::Task<CompletionStatus> status = wave.StartWave(0, true, {});
  Frame();
  ASSERT_EQ(enemies->AllCharacters.size(), 1u);
  TroopController* counted = enemies->AllCharacters[0];
  // Joins by hand like a summoned enemy, but its whisper controller marks it as one that cannot be
  // beaten, so the wave must not wait for it.
  auto* untouchable = engine::GameObject::Create("Whisper");
  untouchable->AddComponent<TroopHealthController>();
  enemies->AddCharacterToList(untouchable->AddComponent<TroopWhisperController>());
  counted->HealthController()->InstantKillThis();
  Frames(2);
  ASSERT_TRUE(status.IsCompleted());
  EXPECT_EQ(status.Result(), CompletionStatus::SUCCESS);
}

TEST_F(BattleSceneTest, TheBaseFallingLosesTheFight) {
  states->SetGameState(State::Store);  // the battle's first shop fills the base
  // The second enemy is not due for five seconds, so the base falls with one enemy on the field
  // and one still to come.
  FightWave wave(Fight({0, 5}), *enemies, *allies, *stats);
  engine::Task<CompletionStatus> status = wave.StartWave(0, false, {});
  Frame();
  // Takes exactly what is left. Without the shop state above the health might not be filled and
  // there would be nothing to lose.
  stats->TakeDamage(stats->CurrentHealth());
  Frames(2);
  ASSERT_TRUE(status.IsCompleted());
  EXPECT_EQ(status.Result(), CompletionStatus::FAIL);
  // Nobody killed the enemy that had spawned; losing the fight cleared it away.
  EXPECT_TRUE(enemies->AllCharacters.empty());
}

TEST_F(BattleSceneTest, CoinsAndHealthSaturateAndNeverGoNegative) {
  states->SetGameState(State::Store);
  EXPECT_EQ(stats->MaxHealth(), 10);
  EXPECT_FALSE(stats->TrySpendCoins(1));
  stats->Init(9);
  // A refused purchase must take nothing: the 9 coins are still there, and with one more they pay
  // the price of 10 exactly.
  EXPECT_FALSE(stats->TrySpendCoins(10));
  stats->IncrementCoins(1);
  EXPECT_TRUE(stats->TrySpendCoins(10));
  EXPECT_EQ(stats->Coins(), 0);
  EXPECT_FALSE(stats->TrySpendCoins(-5)) << "a negative price never pays the player";
  EXPECT_EQ(stats->Coins(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot spend a negative amount of coins: -5"));
  std::vector<int32_t> collected;
  auto sub = stats->OnCoinsCollected.Subscribe([&](engine::Vector2, int32_t a) { collected.push_back(a); });
  stats->Init(5);
  stats->CollectCoins({}, -20);
  EXPECT_EQ(stats->Coins(), 0);
  // 5 - 20 would be -15, so the total stops at 0, while the listeners still hear the amount as it
  // was collected.
  EXPECT_EQ(collected, (std::vector<int32_t>{-20}));
  stats->Init(std::numeric_limits<int32_t>::max());
  stats->CollectCoins({}, 5);
  // Adding 5 to the largest int32 would wrap around to a negative total, so it stays at the
  // maximum.
  EXPECT_EQ(stats->Coins(), std::numeric_limits<int32_t>::max());

  // A negative amount counts by its size. This one's is 2147483648, one more than an int32 can
  // hold, so the recorded damage stops at 2147483647.
  stats->TakeDamage(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(stats->CurrentHealth(), 0);
  EXPECT_EQ(stats->DamageLastTurn(), std::numeric_limits<int32_t>::max());
  stats->UnlimitedHealth();
  // Unlimited health already sits at the largest int32, so healing must not push it over the edge.
  stats->Heal(5);
  EXPECT_EQ(stats->CurrentHealth(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(stats->GetDamagePerSecond(), 0.0);
}

TEST_F(BattleSceneTest, EachHealthSkillChangeAddsItsOwnDifferenceToHealthAndMaximum) {
  stats->SetHealthSkillValue(10);
  states->SetGameState(State::Store);
  // A base of 10 plus the skill's 10.
  EXPECT_EQ(stats->MaxHealth(), 20);
  stats->TakeDamage(5);
  stats->SetHealthSkillValue(11);
  stats->SetHealthSkillValue(12);
  // 20 less 5 damage is 15. The step from 10 to 11 adds 1 and the step to 12 adds 1 more, giving
  // 17 of 22; adding the whole skill value each time would give far more.
  EXPECT_EQ(stats->CurrentHealth(), 17);
  EXPECT_EQ(stats->MaxHealth(), 22);
  // The fraction is cut off, so 12.9 counts as 12 and neither figure moves.
  stats->SetHealthSkillValue(12.9);
  // The state being left decides about the refill: coming to the shop from a transition keeps the
  // 17, coming from combat fills it up to 22.
  states->SetGameState(State::Transition);
  states->SetGameState(State::Store);  // between fights: no refill
  EXPECT_EQ(stats->CurrentHealth(), 17);
  states->SetGameState(State::Combat);
  states->SetGameState(State::Store);  // a battle's first shop: trunc(12.9) + 10, no blessing running
  EXPECT_EQ(stats->CurrentHealth(), 22);
  EXPECT_EQ(stats->MaxHealth(), 22);
}

TEST_F(BattleSceneTest, ASnapshotIsCheckedWholeBeforeAnythingIsApplied) {
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  // Three fights make 0 to 2 the valid indices for the snapshots below.
  progress->AllFights = {Fight({}), Fight({}), Fight({})};
  progress->OnStarGame();
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameProgressSaveManager>();
  stats->Init(12);
  const std::string good = saver->Save();
  EXPECT_TRUE(saver->Validate(good));

  // The fight index and the coins are both good and stand before the unreadable health. A load
  // that applied values as it read them would leave 2 and 99 behind.
  const std::string badValue =
      R"({"AllData":[{"ID":"GameProgress","Chunks":[{"ID":"FightIndex","Data":"2"},{"ID":"StructuresSpawnedSoFar","Data":"0"},{"ID":"NextStructureIndex","Data":"0"}]},)"
      R"({"ID":"GameWorldStats","Chunks":[{"ID":"Coins","Data":"99"},{"ID":"CurrentHealth","Data":"x"},{"ID":"MaxHealth","Data":"5"}]}],"VersionCode":""})";
  EXPECT_FALSE(saver->TryLoad(badValue));
  EXPECT_EQ(progress->FightIndex, 0);
  EXPECT_EQ(stats->Coins(), 12);

  // Every number here can be read, but index 7 lies beyond the three fights, so the range is
  // checked as well as the format. The entry named Other belongs to no participant and does not
  // stop the mended text below from loading.
  const std::string outOfRange =
      R"({"AllData":[{"ID":"GameProgress","Chunks":[{"ID":"FightIndex","Data":"7"},{"ID":"StructuresSpawnedSoFar","Data":"0"},{"ID":"NextStructureIndex","Data":"0"}]},)"
      R"({"ID":"GameWorldStats","Chunks":[{"ID":"Coins","Data":"99"},{"ID":"CurrentHealth","Data":"4"},{"ID":"MaxHealth","Data":"5"}]},{"ID":"Other","Chunks":[]}],"VersionCode":""})";
  EXPECT_FALSE(saver->TryLoad(outOfRange));
  EXPECT_FALSE(saver->TryLoad("{not json"));

  // Only the index is changed, from 7 to 2, quotes included. That the text now loads shows that
  // the index alone had it refused.
  std::string fine = outOfRange;
  fine.replace(fine.find("\"7\""), 3, "\"2\"");
  int stored = 0;
  saver->AssignSetStoreDelegate([&] { ++stored; });
  saver->ForceTryLoad(fine);
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(progress->FightIndex, 2);
  // The current fight moves along with the index, so play goes on from the restored place.
  EXPECT_EQ(progress->CurrentFight, progress->AllFights[2]);
  EXPECT_EQ(stats->Coins(), 99);
  EXPECT_EQ(stats->MaxHealth(), 5);
}

// An entry short of a chunk fails the whole document; the version is the
// check's business, not the load's; no participants give an empty document.
TEST_F(BattleSceneTest, ASnapshotEntryShortOfAChunkFailsWholeAndOnlyTheCheckComparesTheVersion) {
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameProgressSaveManager>();
  // The stats take part in snapshots and no progress manager exists yet, so once they are gone
  // there is nothing to save. The fixture's stats pointer must not be used from here on.
  engine::Object::Destroy(&stats->GetGameObject());
  Frame();
  engine::Application::SetVersion("1.2.3");
  using engine::json::Json;
  // Both sides are compared as parsed documents, so spacing in the saved text does not matter.
  EXPECT_EQ(Json::parse(saver->Save()), (Json{{"AllData", Json::array()}, {"VersionCode", "1.2.3"}}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "1.2.3")) << "the document goes to the log";

  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  progress->AllFights = {Fight({}), Fight({})};
  progress->OnStarGame();
  // Complete and in range, but saved under 0.9 while the application runs as 1.2.3. Validate
  // refuses it and leaves the index at 0; TryLoad takes it and moves the index to 1.
  const std::string otherVersion =
      R"({"AllData":[{"ID":"GameProgress","Chunks":[{"ID":"FightIndex","Data":"1"},{"ID":"StructuresSpawnedSoFar","Data":"0"},{"ID":"NextStructureIndex","Data":"0"}]}],"VersionCode":"0.9"})";
  EXPECT_FALSE(saver->Validate(otherVersion));
  EXPECT_EQ(progress->FightIndex, 0);
  EXPECT_TRUE(saver->TryLoad(otherVersion));
  EXPECT_EQ(progress->FightIndex, 1);

  // The version matches this time, so the missing StructuresSpawnedSoFar chunk is what fails it.
  // Its index of 0 would be valid, yet the 1 loaded before has to stay.
  const std::string shortEntry =
      R"({"AllData":[{"ID":"GameProgress","Chunks":[{"ID":"FightIndex","Data":"0"},{"ID":"NextStructureIndex","Data":"0"}]}],"VersionCode":"1.2.3"})";
  EXPECT_FALSE(saver->Validate(shortEntry));
  EXPECT_FALSE(saver->TryLoad(shortEntry));
  EXPECT_EQ(progress->FightIndex, 1);
}

TEST_F(BattleSceneTest, TheBoardReleasesTroopsOntoTheAllySideAndEarnsCoins) {
  BattleBoardContext context(book.Resolver());
  BoardSpawnRequest request;
  request.kind = BoardSpawnRequest::Kind::StandingTroop;
  request.what = "TestAlly";
  request.power = 100;
  request.position = {-3, -1};
  int landed = 0;
  request.onLanded = [&](engine::GameObject&) { ++landed; };
  engine::GameObject* made = context.Spawn(request);
  ASSERT_NE(made, nullptr);
  // No frame has run, so the callback came from within Spawn itself.
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(context.AllyCount(), 1);
  EXPECT_EQ(allies->AllCharacters[0]->Position().x, -3);
  // The rest of the request stays the same, so the unknown name alone makes Spawn return null and
  // log an error.
  request.what = "Nobody";
  EXPECT_EQ(context.Spawn(request), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown troop: Nobody"));

  context.AddCoins(7);
  EXPECT_EQ(context.Coins(), 7);
  engine::Vector2 at;
  EXPECT_TRUE(context.TryGetCameraPosition(at));
  // With no enemy, and later with just one, the seed cannot affect the pick.
  engine::SeededRandom spawnRandom(1);
  EXPECT_EQ(context.PickEnemy(spawnRandom), nullptr);
  TroopController* enemy = Enemy(3);
  EXPECT_EQ(context.PickEnemy(spawnRandom), &enemy->GetGameObject());
  EXPECT_TRUE(context.BalancingProcess().SendDelayedHealthOnSpawn);  // defaults without a context
}

TEST_F(BattleSceneTest, TheBoardHearsWhereEnemiesDie) {
  BattleBoardContext context(book.Resolver());
  std::vector<float> deaths;
  engine::Subscription heard = context.SubscribeEnemyKilled([&](engine::Vector2 at) { deaths.push_back(at.x); });
  TroopController* enemy = Enemy(3);
  enemy->HealthController()->InstantKillThis();
  Frame();
  EXPECT_EQ(deaths, (std::vector<float>{3}));
  // Resetting the handle ends the subscription, so the second death must not be added to the list.
  heard.Reset();
  Enemy(4)->HealthController()->InstantKillThis();
  Frame();
  EXPECT_EQ(deaths.size(), 1u);
}

}  // namespace
