/*
 * Checks the skills that raise troops, the health trigger that arms some of them, and the skill
 * that ends its own troop's life. Most skills are built from figures set in the test: their
 * condition is asked, Execute is called by hand, and the scene's troop lists show what rose, with
 * what power and where. The Necro is the exception and fights by itself. Skills that work over
 * time need Step, which runs a frame and then the skill's own update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/skills/HealthThresholdTrigger.h"
#include "game/battle/skills/spawn/SpawnSkill.h"
#include "game/battle/skills/spawn/SummonSkills.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/battle/troops/TroopMovementController.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

class SpawnSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  const ScriptableTroop* Grunt() const { return TroopLibrary::Get("Troops/Definitions/ZombieGrunt"); }
  const ScriptableTroop* Brute() const { return TroopLibrary::Get("Troops/Definitions/ZombieBrute"); }
  // A frame with the skill's per-frame update, as its troop's skill controller gives it.
  void Step(Tallowmere::Gameplay::Skills::Skill& skill, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      skill.Update();
    }
  }
  size_t Enemies() const { return scene->battle.enemies.size(); }
};

// Thresholds {75, 50} over 1000 health; the skill runs (disarms) whenever a change armed it.
TEST_F(SpawnSkillsTest, AThresholdArmsOnceWhenHealthFirstFallsBelowItAndNeverAgain) {
  struct Case {
    std::vector<int32_t> thresholds;
    std::vector<double> healths;
    int arms;
  };
  // In the first row 60 % is below 75 and arms it, then 45 % is below 50 and arms it again, making
  // two. In the fourth, 70 % arms it once and the later 60 % passes no new threshold, since 50 is
  // not reached.
  const Case cases[] = {
      {{75, 50}, {600, 450}, 2},
      {{75, 50}, {800, 400}, 1},            // one hit past both: one use
      {{75, 50}, {750, 749}, 0},            // exactly at 75 % is not below it; 74.9 % never passes 75 again
      {{75, 50}, {700, 900, 700, 600}, 1},  // healing does not re-arm
      {{100}, {999}, 1},                    // the first damage: the lowest seen starts above 100
      {{100}, {1000}, 0},
  };
  TroopController* owner = scene->Target(5);
  for (const Case& c : cases) {
    // A new trigger for each row, because the lowest health seen is remembered and would carry
    // over to the next.
    HealthThresholdTrigger trigger(*owner, c.thresholds);
    int arms = 0;
    for (double h : c.healths) {
      trigger.OnHealthChanged(h, 1000);
      if (trigger.Armed()) ++arms;
      trigger.Disarm();
    }
    EXPECT_EQ(arms, c.arms) << c.healths.front() << " then " << c.healths.back();
  }
}

// Three troops 0.5 s apart rise at 0, 0.5 and 1 s. The skill completes at 1.5 s, one more spacing
// after the last.
TEST_F(SpawnSkillsTest, AWolfSpawnRaisesItsTroopsTimeSpacingApartAndIsReadyACooldownAfterItStarted) {
  TroopController* wolf = scene->Target(5);
  WolfSpawnComponent figures;
  figures.Quantity = 3;
  figures.Cooldown = 10;
  figures.PowerMultiplier = 0.5f;
  figures.TimeSpacing = 0.5f;
  WolfBossSpawnSkill skill(*wolf, WolfSpawnSkillData(figures, 200, {Grunt()}));
  auto entry = skill.GetSkillExecution();
  ASSERT_TRUE(entry.Condition(wolf));  // ready at once

  bool completed = false;
  const double start = engine::Time::time();
  std::vector<double> raised;
  // Counted before Execute, which raises the first troop within the call, so the first pass of the
  // loop records it at time 0.
  size_t seen = Enemies();
  skill.Execute(*wolf, [&] { completed = true; });
  EXPECT_DOUBLE_EQ(scene->battle.enemies.back()->Power, 100);  // the wolf's power times its multiplier
  EXPECT_FLOAT_EQ(scene->battle.enemies.back()->Position().x, 9.39f);  // the side's entry point
  while (!completed && engine::Time::time() - start < 3) {
    if (Enemies() > seen) raised.push_back(engine::Time::time() - start);
    seen = Enemies();
    Step(skill);
  }
  ASSERT_EQ(raised.size(), 3u);
  EXPECT_NEAR(raised[0], 0, 1e-6);
  EXPECT_NEAR(raised[1], 0.5, 1.0 / 60);
  EXPECT_NEAR(raised[2], 1.0, 1.0 / 60);
  EXPECT_NEAR(engine::Time::time() - start, 1.5, 1.0 / 60);

  // This brings the clock to about 9.9 s after the start, and 12 more frames to about 10.1 s. A
  // cooldown counted from completion would still be closed then.
  Step(skill, static_cast<int>((10 - 1.6) * 60));
  EXPECT_FALSE(entry.Condition(wolf));
  Step(skill, 12);
  EXPECT_TRUE(entry.Condition(wolf));
}

// With no troop to choose from, the skill logs a warning and still completes, so its caster is not
// left waiting.
TEST_F(SpawnSkillsTest, ASpawnWithNothingToRaiseCompletesAtOnceAndWithoutSpacingAllRiseTogether) {
  TroopController* owner = scene->Target(5);
  WolfSpawnComponent figures;
  figures.Quantity = 2;
  WolfBossSpawnSkill empty(*owner, WolfSpawnSkillData(figures, 100, {}));
  bool completed = false;
  const size_t before = Enemies();
  engine::LogCapture log;
  empty.Execute(*owner, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(Enemies(), before);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

  WolfBossSpawnSkill together(*owner, WolfSpawnSkillData(figures, 100, {Grunt()}));
  completed = false;
  together.Execute(*owner, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(Enemies(), before + 2);
}

TEST_F(SpawnSkillsTest, TheDraculaSummonsStrictlyAfterItsTimerOrOnAThresholdAndItsBatsRiseAtItsSpawnPoint) {
  TroopController* dracula = scene->Target(5);
  auto* spawnPoint = &engine::GameObject::Create("BatSpawn", &dracula->GetTransform())->GetTransform();
  // Relative to the Dracula at (5, -1, 0), which puts the rising bats at (4, 1, 0).
  spawnPoint->SetLocalPosition({-1, 2, 0});
  DraculaSpawnComponent figures;
  figures.HealthPercentageThresholds = {75, 50};
  figures.Quantity = 2;
  figures.PowerMultiplier = 1;
  figures.AutomaticTriggerCooldown = 20;
  DraculaSpawnSkill skill(*dracula, DraculaSpawnData(*dracula, figures, {Grunt()}), nullptr, spawnPoint);
  auto entry = skill.GetSkillExecution();
  Step(skill, 20 * 60);
  EXPECT_FALSE(entry.Condition(dracula));  // exactly 20 s is not past the timer
  Step(skill);
  EXPECT_TRUE(entry.Condition(dracula));

  bool completed = false;
  const size_t before = Enemies();
  skill.Execute(*dracula, [&] { completed = true; });  // without an animator it summons at once
  EXPECT_TRUE(completed);
  ASSERT_EQ(Enemies(), before + 2);
  EXPECT_EQ(scene->battle.enemies.back()->Position(), (engine::Vector3{4, 1, 0}));
  EXPECT_FALSE(entry.Condition(dracula));  // the timer counts again from the summon

  // The loss of 30 % leaves 70 %, below the threshold of 75, so the skill is ready again although
  // its timer has only just restarted.
  dracula->HealthController()->DamageThis(dracula->HealthController()->MaxHealth * 0.3, 1, nullptr);
  EXPECT_TRUE(entry.Condition(dracula));
}

// Given an animation controller, the skill waits for the clip's hit instead of summoning at once.
// The wait is bracketed by 55 frames, about 0.92 s, and 65 frames, about 1.08 s, and running out
// is logged as an error.
TEST_F(SpawnSkillsTest, ADraculaWhoseClipNeverHitsStillSummonsOnceItsWaitRunsOut) {
  TroopController* dracula = scene->Target(5);  // a template without the summoning clip
  DraculaSpawnComponent figures;
  figures.Quantity = 1;
  figures.PowerMultiplier = 1;
  DraculaSpawnSkill skill(*dracula, DraculaSpawnData(*dracula, figures, {Grunt()}), dracula->AnimationController(),
                          nullptr);
  engine::LogCapture log;
  bool completed = false;
  const size_t before = Enemies();
  skill.Execute(*dracula, [&] { completed = true; });
  Frames(55);
  EXPECT_FALSE(completed);
  Frames(10);  // no clip of that name: the wait ends a second on
  EXPECT_TRUE(completed);
  EXPECT_EQ(Enemies(), before + 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// With a count of 2, waves 3, 6 and 9 bring the elite; with 0, each wave does. The elite comes on
// top of the ordinary troop and is raised last, which is why the back of the list is compared.
TEST_F(SpawnSkillsTest, TheTowersEliteComesEveryWavesCountBeforeElitePlusOneWaves) {
  TroopController* tower = scene->Target(5);
  struct Case {
    int32_t wavesBeforeElite;
    std::vector<bool> elite;  // waves 1, 2, ...
  };
  for (const Case& c : {Case{2, {false, false, true, false, false, true, false, false, true}},
                        Case{0, {true, true, true}}}) {
    MalgrathSpawnComponent figures;
    figures.Quantity = 1;
    figures.WavesCountBeforeElite = c.wavesBeforeElite;
    // Built anew for each case so that its count of waves starts from nothing.
    MalgrathSpawnSkill skill(*tower, MalgrathSpawnSkillData(figures, 100, {Grunt()}, Brute()), nullptr);
    for (size_t wave = 0; wave < c.elite.size(); ++wave) {
      const size_t before = Enemies();
      skill.Execute(*tower, [] {});
      EXPECT_EQ(Enemies() - before, c.elite[wave] ? 2u : 1u) << "wave " << wave + 1 << " of N " << c.wavesBeforeElite;
      EXPECT_EQ(scene->battle.enemies.back()->Troop == Brute(), c.elite[wave]);
    }
  }
}

TEST_F(SpawnSkillsTest, LureRatsComeFromTheOpponentsEdgeEveryDelayAndChaseTheCheese) {
  TroopController* cheese = scene->Target(3);  // an enemy Cheese: its rats fight for the player
  SpawnRatSkill skill(*cheese, 100, TroopLibrary::Get("Troops/Definitions/RatSpawn"), 4);
  auto entry = skill.GetSkillExecution();
  // The small margin absorbs rounding in the summed frame times, so the loop does not run one
  // frame too far and meet a condition that is already true.
  while (engine::Time::time() < 4 - 1e-9) {
    EXPECT_FALSE(entry.Condition(cheese)) << engine::Time::time();
    Step(skill);
  }
  ASSERT_TRUE(entry.Condition(cheese));
  bool completed = false;
  skill.Execute(*cheese, [&] { completed = true; });
  EXPECT_TRUE(completed);
  ASSERT_EQ(scene->battle.allies.size(), 1u);
  // The rat can be destroyed while the test still holds it, so a reference is kept that can be
  // tested before use.
  engine::Ref<TroopController> rat = scene->battle.allies.back();
  EXPECT_FLOAT_EQ(rat->Position().x, scene->camera->GetLeftBound() - 1.5f);
  EXPECT_EQ(rat->KillValue, 0);
  EXPECT_FALSE(entry.Condition(cheese));
  Step(skill);
  ASSERT_TRUE(rat);
  EXPECT_EQ(rat->TargetEnemy.Get(), cheese);  // whatever else its own search would pick
  // The player's gears have no rat: it fights on its own enemy figures, round(100 x 0.6).
  EXPECT_DOUBLE_EQ(rat->HealthController()->MaxHealth, 60);
  Step(skill, 10);
  ASSERT_TRUE(rat) << "it lives past its side's edge";

  engine::Object::Destroy(&rat->GetGameObject());
  // The skill keeps its own list of living rats, and the destroyed one has to be gone from it
  // after these updates.
  Step(skill, 2);
  EXPECT_EQ(skill.LiveRats(), 0u);
}

TEST_F(SpawnSkillsTest, TheNecrosShotsLandAsSkeletonsOfItsSideAtItsPower) {
  TroopController* victim = scene->Spawn("Caveman", true, {1, -1, 0});
  victim->HealthController()->SetHealth(1e6);
  victim->StunThis(1e6);
  TroopController* necro = scene->Spawn("Necro", false, {2.5f, -1, 0}, 300);
  necro->MovementController()->AddMovementBlocker(this);
  const ScriptableTroop* skeleton = TroopLibrary::Get("Troops/Definitions/Skeleton");
  // Looks among the enemies for a troop with the skeleton's definition and gives null until one
  // exists, so it serves both as the waiting condition and as the way to reach the troop.
  auto raised = [&] {
    for (TroopController* t : scene->battle.enemies)
      if (t->Troop == skeleton) return t;
    return static_cast<TroopController*>(nullptr);
  };
  ASSERT_TRUE(RunUntil([&] { return raised() != nullptr; }, 5 * 60));
  EXPECT_DOUBLE_EQ(raised()->Power, 300);
  EXPECT_NEAR(raised()->Position().x, 1, 1);  // where the shot came down
  EXPECT_DOUBLE_EQ(victim->HealthController()->Health, 1e6);  // a shot that raises a troop hits nobody
}

// The limit itself counts: 1798 frames are just short of 30 s, and 1800 are exactly 30 s and
// enough. The Dracula's timer, by contrast, must be passed.
TEST_F(SpawnSkillsTest, ALifetimeLimitKillsItsTroopAtTheFirstStartAtOrAfterItsCooldown) {
  TroopController* tower = scene->Target(5);
  AutoDeathComponent figures;
  figures.Cooldown = 30;
  AutoDeathSkill skill(*tower, figures);
  auto entry = skill.GetSkillExecution();
  Frames(30 * 60 - 2);
  EXPECT_FALSE(entry.Condition(tower));
  Frames(2);
  ASSERT_TRUE(entry.Condition(tower));
  bool completed = false;
  skill.Execute(*tower, [&] { completed = true; });
  EXPECT_FALSE(completed);  // the troop dies instead
  EXPECT_TRUE(tower->IsDead());
}

}  // namespace
