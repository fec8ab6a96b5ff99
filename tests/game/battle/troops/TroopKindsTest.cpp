/*
 * Runs troop kinds frame by frame and checks when they wake, summon, throw or make their entrance.
 * A test spawns its unit, advances time with Seconds or single frames, and reads the outcome from
 * the battle's enemy list, active flags or play counts. Most timings are checked from both sides,
 * with a look shortly before the expected moment and another shortly after. Switching the scene's
 * state to Store holds the combat countdowns, which several tests use to show that such time does
 * not count. Prefabs with a counting or recording callback replace authored ones where a test
 * needs to see what was made.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/battle/flow/IBoardPort.h"
#include "engine/anim/Animator.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/core/stats/Stat.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/effects/DemonKing.h"
#include "game/battle/troops/effects/FrostShard.h"
#include "game/battle/troops/effects/RollingStone.h"
#include "game/battle/troops/kinds/TroopMossQueenController.h"
#include "game/battle/troops/kinds/TroopTheCountController.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

// Registers itself as the board port for exactly its own lifetime, so a test declares it before
// spawning a unit that asks about production. Apart from HasProduction the answers are inert.
class TestBoard final : public IBoardPort {
 public:
  // Read afresh on each HasProduction call, so a test can flip it between two spawns.
  bool production = true;
  TestBoard() { BoardPort::Register(this); }
  ~TestBoard() override { BoardPort::Unregister(this); }
  bool HasProduction() const override { return production; }
  float GetTroopSpawnerProduction() const override { return 0; }
  int32_t GetFreeSpaceCount() const override { return 0; }
  bool TryPlaceGearRandomly(const std::string&, bool) override { return false; }
  void MuteGearRotation(bool) override {}
  void SetAllGearsVisible(bool) override {}
  void OpenShop(std::function<void()>) override {}
};

class TroopKindsTest : public troop_tests::TroopSceneTest {
 protected:
  // Adding 0.5 rounds to the nearest frame instead of cutting down: 3.9 s gives 234 frames even if
  // the product comes out a hair below 234. The rounding suits spans of zero or more.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Returns null when the spawned unit is not of this kind, so callers assert before use. Its two
  // frames already count as combat time in the tests below.
  TroopMossQueenController* SpawnQueen() {
    auto* queen = dynamic_cast<TroopMossQueenController*>(scene->Spawn("MossQueen", false, {8, -1, 0}));
    Frames(2);  // the skill list is built on the first combat frame
    return queen;
  }
  // Counts whatever is in the enemy list except the given unit, by pointer. It equals the number
  // of summoned units only while the test has spawned no other enemy.
  size_t EnemiesBesides(const TroopController* unit) const {
    return std::count_if(scene->battle.enemies.begin(), scene->battle.enemies.end(),
                         [unit](TroopController* t) { return t != unit; });
  }
};

TEST_F(TroopKindsTest, AQueenOnAProducingBoardSleepsUntilAHitTakesHerBelowHerStartingHealth) {
  TestBoard board;
  TroopMossQueenController* queen = SpawnQueen();
  ASSERT_NE(queen, nullptr);
  EXPECT_FALSE(queen->IsActive());
  EXPECT_TRUE(queen->MovementController()->IsBlocked());
  EXPECT_TRUE(queen->inactiveRoot->ActiveSelf());
  EXPECT_FALSE(queen->activeRoot->ActiveSelf());

  queen->HealthController()->HealThis(50, false);  // at or above her starting health: still asleep
  Frame();
  EXPECT_FALSE(queen->IsActive());

  // No frame runs between the hit and the checks, so waking, unblocking and swapping the two roots
  // have to happen inside the damage call itself.
  queen->HealthController()->DamageThis(1, 1, nullptr);
  EXPECT_TRUE(queen->IsActive());
  EXPECT_FALSE(queen->MovementController()->IsBlocked());
  EXPECT_FALSE(queen->inactiveRoot->ActiveSelf());
  EXPECT_TRUE(queen->activeRoot->ActiveSelf());
  EXPECT_EQ(queen->groundBurst->playCount, 1);
}

TEST_F(TroopKindsTest, AQueenWakesAfterTenSecondsOfCombatOrAtOnceWithoutProduction) {
  TestBoard board;
  TroopMossQueenController* producing = SpawnQueen();
  // With the two frames from SpawnQueen this is 590 frames, about 9.83 s. The 0.4 s that follow
  // bring it to about 10.23 s, so the two checks enclose the tenth second.
  Seconds(9.8);
  EXPECT_FALSE(producing->IsActive());
  Seconds(0.4);
  EXPECT_TRUE(producing->IsActive());

  // The board changes after the first queen is already awake, so the second queen shows the other
  // rule: without production she is awake by the end of SpawnQueen's two frames.
  board.production = false;
  TroopMossQueenController* idleBoard = SpawnQueen();
  EXPECT_TRUE(idleBoard->IsActive());
}

TEST_F(TroopKindsTest, AnAwakeQueenSummonsEveryCooldownOfCombatMinionsThatPayNothing) {
  TestBoard board;
  board.production = false;
  TroopMossQueenController* queen = SpawnQueen();
  ASSERT_TRUE(queen->IsActive());
  Seconds(3.9);  // the cooldown is 4 s
  EXPECT_EQ(EnemiesBesides(queen), 0u);
  // Stops as soon as the minion is listed, so its position below is still close to where it
  // appeared. Running a fixed time past the cooldown would let it walk out of the expected range.
  ASSERT_TRUE(RunUntil([&] { return EnemiesBesides(queen) == 1; }, 12));

  TroopController* minion = scene->battle.enemies.back();
  EXPECT_FALSE(minion->IsAlly);
  EXPECT_EQ(minion->KillValue, 0);
  // A fifth of the queen's maximum, but at least 1: a maximum of 100 gives 20, while 3 would give
  // 0.6 and is raised to 1. The factor stays a float because 0.2f widened to double differs from
  // 0.2 by more than this comparison tolerates.
  EXPECT_DOUBLE_EQ(minion->HealthController()->MaxHealth, std::max(queen->HealthController()->MaxHealth * 0.2f, 1.0));
  EXPECT_GE(minion->Position().x, scene->camera->GetRightBound() + 0.45f);  // less its first step
  EXPECT_LE(minion->Position().x, scene->camera->GetRightBound() + 1.0f);

  // Outside combat the countdown stands still (the minion's first frame comes first:
  // a unit whose first frame falls between fights leaves).
  Frame();
  scene->state->SetGameState(State::Store);
  Seconds(10);
  scene->state->SetGameState(State::Combat);
  // One frame before the shop plus these 3.8 s make about 3.82 s of combat since the first minion,
  // short of the 4 s cooldown. The ten seconds in the shop would have allowed two more summons had
  // they counted.
  Seconds(3.8);
  EXPECT_EQ(EnemiesBesides(queen), 1u);
  Seconds(0.4);
  EXPECT_EQ(EnemiesBesides(queen), 2u);
}

TEST_F(TroopKindsTest, TheCountSummonsASkeletonOfHisSideWhereTheLastStepsEffectStands) {
  // The last argument is the Count's power, 120, which the skeleton is expected to share further
  // down.
  auto* count = dynamic_cast<TroopTheCountController*>(scene->Spawn("TheCount", false, {6, -1, 0}, 120));
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(count->allDelays.size(), 3u);
  Seconds(8.9);
  EXPECT_EQ(EnemiesBesides(count), 0u);
  EXPECT_EQ(count->allDelays[0].System->playCount, 1);  // the sequence started at 8 s
  EXPECT_EQ(count->allDelays[2].System->playCount, 0);
  ASSERT_TRUE(RunUntil([&] { return EnemiesBesides(count) == 1; }, 12));
  TroopController* skeleton = scene->battle.enemies.back();
  EXPECT_FALSE(skeleton->IsAlly);
  EXPECT_DOUBLE_EQ(skeleton->Power, 120);
  // Where the effect was placed a second ago, not where the Count walked since.
  const float effectX = count->allDelays[2].System->GetTransform().Position().x;
  EXPECT_NEAR(skeleton->Position().x, effectX, 0.1f);
  // Gives the check before it its meaning: with the Count more than 0.3 away from the effect, a
  // skeleton within 0.1 of the effect cannot have been placed at his own position.
  EXPECT_GT(std::abs(count->Position().x - effectX), 0.3f);
  EXPECT_EQ(count->rootSystem->Parent(), nullptr);  // the effects stay put while he walks

  // Measured from the first summon, not from the start of a sequence. The summon comes equally
  // late in each cycle, so two summons are also 8 s apart: none by 7.9 s, one by 8.1 s.
  Seconds(7.9);  // then every 8 s
  EXPECT_EQ(EnemiesBesides(count), 1u);
  Seconds(0.2);
  EXPECT_EQ(EnemiesBesides(count), 2u);
}

// The summoning cycle carries a frame's overshoot into the next cycle: the
// sequences start every 8 s of combat, not every 8 s plus a frame or two, at
// any frame rate.
TEST_F(TroopKindsTest, TheCountsCycleKeepsItsPeriodAtAnyFrameRate) {
  for (double fps : {60.0, 50.0, 30.0, 7.0}) {
    SCOPED_TRACE(fps);
    auto* count = dynamic_cast<TroopTheCountController*>(scene->Spawn("TheCount", false, {6, -1, 0}));
    ASSERT_NE(count, nullptr);
    count->MovementController()->AddMovementBlocker(this);  // he stands: the run outlasts his walk to the base
    const engine::Ref<engine::ParticleSystem> first = count->allDelays[0].System;
    std::vector<double> starts;
    // A start is recognised by the play count changing across a frame, so the count before the
    // loop is the baseline.
    int played = first->playCount;
    // Here t is the time elapsed once the frame in the body has run. Up to 26 s there is room for
    // starts near 8, 16 and 24 s, while a fourth would come near 32 s.
    for (double t = 1 / fps; t < 26; t += 1 / fps) {
      Frame(1 / fps);
      ASSERT_TRUE(first) << t;
      if (first->playCount != played) starts.push_back(t);
      played = first->playCount;
    }
    ASSERT_EQ(starts.size(), 3u);
    // Each start is 8 s after the one before, to a frame, and no drift piles up.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 8.0, 1 / fps + 1e-3) << i;
    // Two periods get the same one-frame tolerance as one. At 7 frames per second a frame is about
    // 0.143 s, so a cycle that ran one frame late each time would span about 16.286 s and fail
    // here, though each single gap could still pass.
    EXPECT_NEAR(starts[2] - starts[0], 16.0, 1 / fps + 1e-3);
    engine::Object::Destroy(&count->GetGameObject());
    Frame(1 / fps);
  }
}

TEST_F(TroopKindsTest, StepsStillWaitingWhenTheCountDiesEndUnplayed) {
  auto* count = dynamic_cast<TroopTheCountController*>(scene->Spawn("TheCount", false, {6, -1, 0}));
  // Kept as a Ref so that the end of the effects can be checked after the Count is gone. They
  // stand apart from him while the sequence runs, so their removal does not simply follow from
  // his.
  engine::Ref<engine::Transform> effects = count->rootSystem;
  Seconds(8.5);  // the sequence runs; its summon is half a second away
  engine::Object::Destroy(&count->GetGameObject());
  Seconds(2);
  EXPECT_TRUE(scene->battle.enemies.empty());
  EXPECT_FALSE(effects);
}

TEST_F(TroopKindsTest, TheDemonKingSummonsOnHisFirstCombatFrameThenEveryCooldownOfCombat) {
  int32_t summoned = 0;
  // The callback runs for each imp built, so the counter sees summons without needing a real imp
  // in the battle.
  engine::Prefab imp{"Imp", [&summoned](engine::GameObject&) { ++summoned; }};
  TroopController* king = scene->Spawn("ZombieBrute", false, {5, -1, 0});
  auto* summons = king->GetGameObject().AddComponent<DemonKingCharacterController>();
  summons->spawnObject = &imp;
  Frame();
  EXPECT_EQ(summoned, 1);
  // This direct call also builds an imp and raises the counter, which is why the counter is set
  // back to zero before the timed part.
  engine::GameObject* one = summons->Spawn();
  ASSERT_NE(one, nullptr);
  float x = one->GetTransform().Position().x - king->Position().x;
  EXPECT_GE(x, -4.0f);
  EXPECT_LE(x, -1.0f);
  summoned = 0;

  Seconds(2.1);
  EXPECT_EQ(summoned, 1);
  scene->state->SetGameState(State::Store);  // the shop's time does not count
  Seconds(5);
  EXPECT_EQ(summoned, 1);
}

TEST_F(TroopKindsTest, TheAuthoredDemonKingDropsImpsOfHisSideAndPowerInFrontOfHim) {
  TroopController* king = scene->Spawn("DemonKing", false, {6, -1, 0}, 300);
  ASSERT_NE(king, nullptr);
  ASSERT_NE(king->GetComponent<DemonKingCharacterController>(), nullptr);
  Frame();
  // Collects the list anew on each call, because the enemy list grows between the two checks.
  auto imps = [&] {
    std::vector<TroopController*> found;
    for (TroopController* t : scene->battle.enemies)
      if (t != king) found.push_back(t);
    return found;
  };
  ASSERT_EQ(imps().size(), 1u);
  TroopController* imp = imps().front();
  ASSERT_NE(imp->Troop, nullptr);
  EXPECT_EQ(imp->Troop->ID, "DemonImp");
  EXPECT_FALSE(imp->IsAlly);
  EXPECT_EQ(imp->Power, 300);
  EXPECT_GE(imp->Position().x, 6 - 4.0f - 0.1f);  // it may have taken a step already
  // No slack on this side, unlike the lower bound: an enemy walks toward smaller x, so a first
  // step can only take the imp further below 5.
  EXPECT_LE(imp->Position().x, 6 - 1.0f);
  Seconds(2.05);
  EXPECT_EQ(imps().size(), 2u);
}

}  // namespace

namespace {

using MiniBossTest = TroopKindsTest;

TEST_F(MiniBossTest, AMiniBossShowsItselfWhenTheLastEntrancePhaseFiresWithItsMusic) {
  TroopController* cheese = scene->Spawn("BigCheese", false, {5, -1, 0});
  auto* miniBoss = cheese->GetGameObject().GetComponent<EnemyMiniBossController>();
  ASSERT_NE(miniBoss, nullptr);
  EXPECT_FALSE(miniBoss->rootDisplayObject->ActiveSelf());
  EXPECT_FALSE(miniBoss->rootShadowObject->ActiveSelf());
  // The record may already hold impulses, so the checks compare against this starting size. The
  // phases fire at 1.4, 1.8 and 2.2 s with one impulse each: two by 2.1 s, three by 2.3 s.
  const size_t shakes = engine::CameraImpulses::Recorded().size();
  // Hidden for its starting delay (1 s) plus its three phases (0.4 s each).
  Seconds(2.1);
  EXPECT_FALSE(miniBoss->IsVisible());
  EXPECT_EQ(engine::CameraImpulses::Recorded().size(), shakes + 2);
  Seconds(0.2);
  EXPECT_TRUE(miniBoss->IsVisible());
  EXPECT_EQ(engine::CameraImpulses::Recorded().size(), shakes + 3);
  EXPECT_TRUE(miniBoss->rootDisplayObject->ActiveSelf());
  EXPECT_TRUE(miniBoss->rootShadowObject->ActiveSelf());
  EXPECT_TRUE(miniBoss->bossMusic->IsPlaying());
  EXPECT_EQ(miniBoss->bossMusic->GetTransform().Parent(), nullptr);
}

TEST_F(MiniBossTest, TheEntranceRocksStandTwoSecondsAfterTheLastPhaseThenFadeOutInHalfASecond) {
  scene->Spawn("BigCheese", false, {5, -1, 0});
  Seconds(2.3);  // the last phase fired at 2.2 s
  auto* entrance = engine::Object::FindObjectOfType<EnemyMiniBossEntranceController>();
  ASSERT_NE(entrance, nullptr);
  // A Ref turns false once its object is destroyed, so the last check can ask it where the raw
  // pointer could no longer be used.
  engine::Ref<EnemyMiniBossEntranceController> alive = entrance;
  std::vector<engine::Ref<engine::SpriteRenderer>> rocks;
  for (auto* sprite : entrance->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    rocks.emplace_back(sprite);
  ASSERT_EQ(rocks.size(), 3u);
  Seconds(1.8);  // 3.9 s from the last phase
  for (const auto& r : rocks) EXPECT_EQ(r->color, engine::Color(1, 1, 1, 1));
  // Now 4.4 s after spawning, 2.2 s after the last phase, which is 0.2 s into the half-second
  // fade, so the alpha lies strictly between 0 and 1. The next 0.4 s go past the fade's end.
  Seconds(0.3);
  for (const auto& r : rocks) {
    EXPECT_GT(r->color.a, 0);
    EXPECT_LT(r->color.a, 1);
  }
  Seconds(0.4);
  EXPECT_FALSE(alive);
}

TEST_F(MiniBossTest, AKilledMiniBossPlaysItsDeathAndFadesItsMusicButOneRemovedAliveGoesQuietly) {
  struct Case {
    bool killedByDamage;
    bool dieSoundPlayed;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    TroopController* cheese = scene->Spawn("BigCheese", false, {5, -1, 0});
    auto* miniBoss = cheese->GetGameObject().GetComponent<EnemyMiniBossController>();
    Seconds(3);
    // Both sounds are taken before the kill, because the boss may not be read through its raw
    // pointer afterwards.
    engine::Ref<engine::AudioSource> music = miniBoss->bossMusic;
    engine::Ref<engine::AudioSource> dieSound = miniBoss->dieSoundEffect;
    if (c.killedByDamage)
      cheese->HealthController()->DamageThis(cheese->HealthController()->MaxHealth * 2, 1, nullptr);
    else
      cheese->HealthController()->KillThis();
    Seconds(2.6);
    ASSERT_TRUE(dieSound);  // the unit's sounds outlive it by 3 s
    EXPECT_EQ(!dieSound->Plays().empty(), c.dieSoundPlayed) << c.killedByDamage;
    if (!c.killedByDamage) {
      EXPECT_FLOAT_EQ(music->volume, 1);
      continue;
    }
    EXPECT_LT(music->volume, 1);  // fading over 5 s
    EXPECT_GT(music->volume, 0);
    // Now 5.2 s after the death: past the 5 s music fade and past the 3 s for which the unit's
    // sounds outlive it, so both Refs must be empty.
    Seconds(2.6);
    EXPECT_FALSE(music);
    EXPECT_FALSE(dieSound);
  }
}

}  // namespace

namespace {

class GolemTest : public TroopKindsTest {
 protected:
  // An enemy golem at x 6 that stays put; `prepare` runs before it joins the
  // battle (its burst takes its attack template then).
  template <class Kind, class Prepare>
  Kind* Golem(const std::string& definition, Prepare prepare) {
    const ScriptableTroop* troop = TroopLibrary::Get("Troops/Definitions/" + definition);
    // Yields null when the definition is absent or makes another kind, and the tests assert on
    // that before they go on.
    auto* golem = troop ? dynamic_cast<Kind*>(troop->InstantiateTroop()) : nullptr;
    if (!golem) return nullptr;
    prepare(*golem);
    golem->GetTransform().SetPosition({6, -1, 0});
    golem->MovementController()->AddMovementBlocker(this);  // away from the kill line
    troop->InitializeTroop(golem, false, 100, 1, 1);
    return golem;
  }
};

// The first frame of each burst and how many objects it released.
struct Burst {
  // Counted from 1 at the return to combat, so the single combat frame spent before the shop is
  // not included.
  int frame;
  int objects;
};

TEST_F(GolemTest, AForestGolemRollsTwoOrThreeStonesAfterThreeSecondsOfCombatThenEverySixOnThePlayersBand) {
  // A narrow band that leaves out the golem's own y of -1, so a stone inside it must have been
  // placed by the band and not by the golem's position.
  scene->battle.allyBand = {-3, -2.5f};
  int made = 0;
  std::vector<engine::Ref<ForestGolemRollingStoneAttack>> stones;
  engine::Prefab stone{"Stone", [&](engine::GameObject& root) {
                         ++made;
                         stones.emplace_back(root.AddComponent<ForestGolemRollingStoneAttack>());
                       }};
  auto* golem = Golem<TroopForestGolemController>("ForestGolem", [&](TroopForestGolemController& g) {
    EXPECT_NE(g.rollingStoneAttack, nullptr) << "the template names its stone";
    g.rollingStoneAttack = &stone;
  });
  ASSERT_NE(golem, nullptr);
  engine::Animator* looks = golem->AnimationController()->Animator();
  ASSERT_NE(looks, nullptr);
  Frame();
  scene->state->SetGameState(State::Store);
  Seconds(5);  // the shop's time does not count
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(looks->IsTriggerSet("special1"));

  scene->state->SetGameState(State::Combat);
  std::vector<Burst> bursts;
  for (int frame = 1; frame <= 60 * 22; ++frame) {
    if (frame == 60 * 3 - 7)  // a buff just before the first burst: the stones carry the damage of that moment
      golem->StatsModule->GetStat(StatNames::DAMAGE).AddModifier(StatModifier::Make(1, StatModType::PercentMult));
    const int before = made;
    Frame();
    if (made == before) continue;
    bursts.push_back({frame, made - before});
    EXPECT_TRUE(looks->IsTriggerSet("special1")) << "the golem swings as it rolls its stones";
    // Cleared by hand so that the next burst has to set the trigger again to pass the check.
    looks->ResetTrigger("special1");
    const double damage = golem->StatsModule->GetStatValue(StatNames::DAMAGE);
    for (const auto& s : stones) {
      if (!s) continue;
      EXPECT_GE(s->GetTransform().Position().y, -3.0f);
      EXPECT_LE(s->GetTransform().Position().y, -2.5f);
      EXPECT_DOUBLE_EQ(s->DamagePerHit(), damage);
    }
    // Later bursts are then compared with the damage of their own moment, and older stones play no
    // part.
    stones.clear();
  }
  ASSERT_EQ(bursts.size(), 4u);  // at 3, 9, 15 and 21 s
  for (size_t i = 0; i < bursts.size(); ++i) {
    // For the third burst, i = 2, the target is 60 * 15 = 900, so any frame from 897 to 901
    // passes.
    EXPECT_NEAR(bursts[i].frame + 1, 60 * (3 + 6 * static_cast<int>(i)), 2) << i;  // + the first combat frame
    EXPECT_GE(bursts[i].objects, 2) << i;
    EXPECT_LE(bursts[i].objects, 3) << i << ": the maximum is excluded";
  }
}

TEST_F(GolemTest, AnIceGolemThrowsOneOrTwoFrozenAttacksFromInFrontOfItAfterFourSecondsOfCombat) {
  std::vector<engine::Ref<engine::GameObject>> thrown;
  engine::Prefab probe{"Frozen", [&](engine::GameObject& root) { thrown.emplace_back(&root); }};
  auto* golem = Golem<TroopIceGolemController>("IceGolem", [&](TroopIceGolemController& g) {
    EXPECT_NE(g.frozenAttack, nullptr) << "the template names its shard";
    g.frozenAttack = &probe;
  });
  ASSERT_NE(golem, nullptr);
  Seconds(3.9);
  EXPECT_TRUE(thrown.empty());
  Seconds(0.2);
  ASSERT_GE(thrown.size(), 1u);
  EXPECT_LE(thrown.size(), 2u);
  // The probe prefab adds no movement and the golem is blocked, so positions read up to 0.2 s
  // after the throw still show where the attacks were made: x 5.5 for a golem at 6.
  for (const auto& attack : thrown) {
    ASSERT_TRUE(attack);
    // Half a unit in front of the enemy golem, toward the player's side.
    EXPECT_NEAR(attack->GetTransform().Position().x, golem->Position().x - 0.5f, 1e-4f);
    EXPECT_NEAR(attack->GetTransform().Position().y, golem->Position().y, 1e-4f);
  }
}

}  // namespace
