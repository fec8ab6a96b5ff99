/*
 * Drives four ranged specials frame by frame and compares the health enemies lose with sums worked
 * out from the shooter's own damage stat: an arrow barrage, a charged laser, an orb that cuts and
 * then heals, and two throws that take turns. The barrage and the laser are built from figures set
 * in the tests, and the orb is added to a bare object, while the throws come from the skill list
 * of a spawned troop. Sixty frames make one second, so many frame counts sit just either side of a
 * deadline.
 */
#include "game/battle/skills/ranged/RangedSpecialSkills.h"

#include <vector>

#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/skills/ranged/RangedSpecialObjects.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/kinds/KindSkills.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class RangedSpecialSkillsTest : public skill_tests::UniqueSkillTest {
 protected:
  // An enemy that stays put with `Plenty` health.
  TroopController* Post(float x) {
    TroopController* t = scene->Target(x, Plenty);
    t->HealthController()->MaxHealth = Plenty;
    return t;
  }
  // Read from the live stat rather than written as a number, so the expected sums follow the
  // troop's definition.
  static double Damage(const TroopController* t) { return t->StatsModule->GetStatValue(StatNames::DAMAGE); }
};

// The strike is centred on the post at 10, so radius 2 covers 8 to 12 with both ends included, and
// a hundredth beyond either end is a miss.
TEST_F(RangedSpecialSkillsTest, ABarrageOfRadiusTwoOnXTenHitsEightAndTwelveButNotTwelvePointZeroOne) {
  TroopController* archer = Unit("BoneArcher", true, 0);
  std::vector<TroopController*> in = {Post(8), Post(12), Post(10)};
  std::vector<TroopController*> out = {Post(12.01f), Post(7.99f)};
  Settle();
  scene->state->SetGameState(State::Store);
  BoneArcherComponent data;
  data.UltimateCooldown = 8;
  data.UltimateRadius = 2;
  data.UltimateDamagePercentOfBaseDamage = 1.5f;
  data.UltimateCritChance = 1;  // one draw for the whole strike
  data.UltimateCritMultiplier = 2;
  SkillArrowBarrage barrage(*archer, 100, data, nullptr);
  // The centre is the last entry of the list, the post at 10; reordering the list would move the
  // strike.
  barrage.Strike(in.back());
  for (TroopController* t : in) EXPECT_DOUBLE_EQ(Taken(t), 2 * 1.5 * Damage(archer)) << t->Position().x;
  for (TroopController* t : out) EXPECT_EQ(Taken(t), 0) << t->Position().x;
}

// The cooldown of 2 s is 120 frames and counts from the barrage's construction, so it is still
// closed after 119 frames and open after 121.
TEST_F(RangedSpecialSkillsTest, TheFirstBarrageWaitsAFullCooldownAndStrikesHalfARealSecondLaterUnlessItsTargetIsGone) {
  TroopController* archer = Unit("BoneArcher", true, -5);
  TroopController* post = Post(5);
  Settle();
  scene->state->SetGameState(State::Store);
  BoneArcherComponent data;
  data.UltimateCooldown = 2;
  data.UltimateRadius = 1;
  data.UltimateDamagePercentOfBaseDamage = 1;
  SkillArrowBarrage barrage(*archer, 100, data, nullptr);
  auto ready = barrage.GetSkillExecution().Condition;
  Frames(119);
  EXPECT_FALSE(ready(archer));
  Frames(2);
  EXPECT_TRUE(ready(archer));
  bool done = false;
  // At a quarter of the speed, 31 frames are about 0.52 s of real time but only 0.13 s of game
  // time. A delay counted in game time would therefore not have struck by the second check.
  engine::Time::SetTimeScale(0.25f);  // the strike's delay is real time
  barrage.Execute(*archer, [&] { done = true; });
  EXPECT_TRUE(done) << "the barrage holds nobody";
  EXPECT_FALSE(ready(archer));
  Frames(29);
  EXPECT_EQ(Taken(post), 0);
  Frames(2);
  EXPECT_DOUBLE_EQ(Taken(post), Damage(archer));
  // The scale is global, so it goes back to 1 before the next cooldown is waited out in game time.
  engine::Time::SetTimeScale(1);
  // A target gone before the strike: none, even for a troop beside it (not
  // targetable, so never the barrage's own target).
  Frames(121);
  // It stands 0.5 from the post, inside the radius of 1, so a strike that still fell on the old
  // spot would hurt it.
  TroopController* beside = Post(5.5f);
  beside->IsTargetable = false;
  Frames(2);
  barrage.Execute(*archer, [] {});
  // The target has to vanish after Execute has chosen it and before the half second is up.
  engine::Object::Destroy(&post->GetGameObject());
  Frames(40);
  EXPECT_EQ(Taken(beside), 0);
}

// A radius of 2 spans 4 units, and 4 times 3 gives the twelve; the two ends bring the count to 14.
TEST_F(RangedSpecialSkillsTest, ThreeArrowsPerUnitOverARadiusOfTwoGiveTwoEndArrowsAndTwelveMore) {
  auto* object = engine::GameObject::Create("Barrage");
  object->GetTransform().SetPosition({1, -1, 0});
  auto* looks = object->AddComponent<ArrowBarrageController>();
  BoneArcherComponent data;
  data.UltimateRadius = 2;
  looks->_numberArrowsPerDistance = 3;
  looks->Initialize(data, 5);
  Frames(30);  // every delay is within [0, 0.3] s
  EXPECT_EQ(looks->ArrowsSpawned(), 14);
  // The reference turns false once the object is destroyed, which a raw pointer could not show. By
  // the check 150 frames, or 2.5 s, have passed.
  engine::Ref<engine::GameObject> barrage(object);
  Frames(120);
  EXPECT_FALSE(barrage) << "gone 2.3 s after it started";
}

// The shooter stands at 0 with one post 3 units to each side, so the same laser shows both what it
// hits and what it spares.
class LaserTest : public RangedSpecialSkillsTest {
 protected:
  void SetUp() override {
    RangedSpecialSkillsTest::SetUp();
    shooter = Unit("Caveman", true, 0);
    front = Post(3);
    behind = Post(-3);
    Settle();
  }
  // Takes damage per second as a plain amount and divides it by the shooter's damage, because the
  // skill expects a multiplier. The charge gained per hit is 0.25 and the starting charge is 0.5.
  std::unique_ptr<SkillLaserAttack> Laser(float duration, float cooldown, double damagePerSecond) {
    return std::make_unique<SkillLaserAttack>(*shooter, nullptr, nullptr, 0, duration, cooldown, 0.25f, 0.5f,
                                              static_cast<float>(damagePerSecond / Damage(shooter)));
  }
  TroopController* shooter = nullptr;
  TroopController* front = nullptr;
  TroopController* behind = nullptr;
};

// The charge goes from 0.5 to 0.75, which is not enough, and then to 1, which is.
TEST_F(LaserTest, TwoHitsChargeItFromHalfAndHitsDuringItsCooldownDoNotCount) {
  auto laser = Laser(0.5f, 1, 10);
  auto ready = laser->GetSkillExecution().Condition;
  TroopAnimationController* animation = shooter->AnimationController();
  EXPECT_FALSE(ready(shooter));
  animation->AttackAnimationHit();
  EXPECT_FALSE(ready(shooter));
  animation->AttackAnimationHit();
  EXPECT_FLOAT_EQ(laser->Charge(), 1);
  EXPECT_TRUE(ready(shooter));
  bool done = false;
  laser->Execute(*shooter, [&] { done = true; });
  EXPECT_FALSE(shooter->MovementController()->Enabled()) << "it stands while it fires";
  animation->AttackAnimationHit();
  EXPECT_EQ(laser->Charge(), 0) << "no charge while firing";
  for (int i = 0; i < 40 && !done; ++i) {
    // The test calls Update itself after each frame; firing lasts 0.5 s, about 30 frames, so 40 is
    // only a cap against hanging.
    Frame();
    laser->Update();
  }
  ASSERT_TRUE(done);
  EXPECT_TRUE(shooter->MovementController()->Enabled());
  animation->AttackAnimationHit();
  EXPECT_EQ(laser->Charge(), 0) << "in the cooldown";
  // Firing took about 30 frames, so the next hit comes near frame 70, or 1.17 s after the start.
  // It counts although only 0.67 s have passed since the end, so the cooldown of 1 s runs from the
  // start of firing.
  Frames(40);
  animation->AttackAnimationHit();
  // One hit from empty: the half charge is given only to a new laser, and the hits ignored earlier
  // left nothing behind.
  EXPECT_FLOAT_EQ(laser->Charge(), 0.25f);
}

TEST_F(LaserTest, ThreeSecondsAtTenPerSecondDealThirtyInFrontAndNothingBehind) {
  auto laser = Laser(3, 1, 10);
  shooter->HealthController()->SetHealth(Plenty);
  bool done = false;
  laser->Execute(*shooter, [&] { done = true; });
  int frames = 0;
  while (!done && frames < 400) {
    Frame();
    laser->Update();
    ++frames;
  }
  ASSERT_TRUE(done);
  EXPECT_NEAR(Taken(front), 30, 10.0 / 60 + 1e-3);  // one frame either way
  EXPECT_EQ(Taken(behind), 0);
}

// The heal is 20 x (1 + 3 x 0.5) = 50, where 20 is the base heal passed to Initialize and 0.5 is
// added for each enemy cut.
TEST_F(RangedSpecialSkillsTest, AnOrbThatCutThreeEnemiesHealsTwentyTimesOnePlusThreeHalves) {
  TroopController* hurt = Unit("Caveman", true, -2);
  std::vector<TroopController*> cut = {Post(1), Post(2.5f), Post(4.2f)};  // the last within the orb's radius of its end
  TroopController* beyond = Post(4.3f);
  Settle();
  hurt->MovementController()->SetEnabled(false);
  // Taken reads 100 for this troop from here on, so a heal of 50 has to bring it down to 50.
  hurt->HealthController()->Health = Plenty - 100;
  engine::Prefab heal{"Heal", [](engine::GameObject& root) {
                        auto* p = root.AddComponent<ProjectileController>();
                        p->thisMovementType = ProjectileController::MovementType::Move;
                        p->tweenMotionTime = 0.2f;
                      }};
  auto* object = engine::GameObject::Create("Orb");
  object->GetTransform().SetPosition({0, -1, 0});
  auto* orb = object->AddComponent<FireflyOrbProjectile>();
  orb->_healingProjectile = &heal;
  FireflyComponent data;
  data.OrbRange = 4;
  data.OrbInitialHealMultiplier = 1;
  data.OrbHitHealMultiplier = 0.5f;
  orb->Initialize(data, true, 10, 20, true, 3);
  // The orb covers 8 units a second, so its range of 4 takes 30 frames and it has arrived by now.
  Frames(40);
  EXPECT_EQ(orb->TroopsHit(), 3u);
  EXPECT_DOUBLE_EQ(orb->HealAmount(), 50);
  for (TroopController* t : cut) EXPECT_DOUBLE_EQ(Taken(t), 10) << t->Position().x;
  EXPECT_EQ(Taken(beyond), 0);
  engine::Ref<FireflyOrbProjectile> flying(orb);
  Frames(20);
  EXPECT_FALSE(flying) << "it shrank away and sent its heal";
  Frames(40);
  EXPECT_DOUBLE_EQ(Taken(hurt), 50) << "healed by 50 of the 100 it lacked";
}

// The orb remembers who it cut, not where they were in memory: a troop made
// after a cut one was destroyed is often given the dead one's memory (the
// allocator hands a freed block of that size straight back), and it is still
// a troop the orb has not cut. Keyed by address, whether the orb cut it
// turned on the heap's layout, and so did a whole battle's outcome.
TEST_F(RangedSpecialSkillsTest, AnOrbCutsATroopMadeWhereADestroyedCutOneWas) {
  TroopController* first = Post(1);
  Settle();
  auto* object = engine::GameObject::Create("Orb");
  object->GetTransform().SetPosition({0, -1, 0});
  auto* orb = object->AddComponent<FireflyOrbProjectile>();
  FireflyComponent data;
  data.OrbRange = 4;
  orb->Initialize(data, true, 10, 20, true, 3);
  Frames(10);  // 1.33 units flown: past the first, short of the second's place
  ASSERT_EQ(orb->TroopsHit(), 1u);
  engine::Object::Destroy(&first->GetGameObject());
  // A frame passes so that the destruction has gone through before the second troop is made.
  Frame();
  TroopController* second = Post(3.5f);
  // Thirty frames in all carry the orb its full 4 units, past the second troop at 3.5.
  Frames(20);
  EXPECT_EQ(orb->TroopsHit(), 2u);
  EXPECT_DOUBLE_EQ(Taken(second), 10);
}

TEST_F(RangedSpecialSkillsTest, TheFireDropperThrowsDartThenBombInStrictTurnsTheBombOnItsOwnDelay) {
  TroopController* dropper = Unit("FireDropper", false, 5);
  TroopController* target = Unit("Caveman", true, 3);
  Settle();
  const double built = engine::Time::time();
  scene->state->SetGameState(State::Store);
  dropper->SetTarget(target);
  // Both throws share a single entry, so its condition answers for whichever throw has the current
  // turn.
  ASSERT_EQ(dropper->SkillExecutions()->size(), 1u);
  const auto entry = dropper->SkillExecutions()->front();
  auto* turns = dynamic_cast<SKillAlternateSKill*>(entry.Skill);
  ASSERT_TRUE(turns);
  auto run = [&] {
    bool done = false;
    turns->Execute(*dropper, [&] { done = true; });
    EXPECT_TRUE(RunUntil([&] { return done; }, 120));
  };
  ASSERT_TRUE(RunUntil([&] { return entry.Condition(dropper); }, 120));
  EXPECT_EQ(turns->Current(), 0) << "the dart first";
  run();
  EXPECT_EQ(turns->Current(), 1);
  EXPECT_FALSE(entry.Condition(dropper)) << "the bomb's turn, and its delay has not passed";
  // The bomb's delay was already running during the dart's turn, so only the rest of it is waited
  // for here.
  ASSERT_TRUE(RunUntil([&] { return entry.Condition(dropper); }, 400));
  EXPECT_NEAR(engine::Time::time() - built, 3, 0.05) << "FireBombDelay from when it was built";
  run();
  EXPECT_EQ(turns->Current(), 0);
  // A cleave broadcast reaches the throws behind the turns.
  dropper->CombatController()->SkillController().ActivateCleave(2, 3);
  EXPECT_EQ(turns->CleaveRange(), 2);
  EXPECT_EQ(turns->CleaveNumber(), 3);
}

}  // namespace
