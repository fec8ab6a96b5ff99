/*
 * Tests two skills that work on the fight time passed since their last tick: one drains the
 * weakest enemy and shows a brain over it, the other shares healing among hurt allies. Troops are
 * stunned and the skills executed by hand, so the frames run before an Execute decide its amount.
 * The display is built in the test and handed to the drain skill, which makes it follow the chosen
 * troop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"
#include "game/battle/skills/possession/MindSkills.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

class MindSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  TroopController* Standing(const char* definition, bool ally, float x) {
    TroopController* unit = scene->Spawn(definition, ally, {x, -1, 0});
    unit->HealthController()->SetHealth(1e5);
    unit->StunThis(1e6);
    return unit;
  }
  // Applies the difference, which may be negative: from full health, 0.4 asks for a change of -0.6
  // of the maximum.
  static void SetFraction(TroopController* t, double fraction) {
    t->HealthController()->IncrementHealth(t->HealthController()->MaxHealth * fraction - t->HealthController()->Health);
  }
  static double Lost(TroopController* t, double from) { return from - t->HealthController()->Health; }
};

TEST_F(MindSkillsTest, AMindLockDrainsTheWeakestForTheFightTimeSinceItsLastTickAndShowsItsBrainOnIt) {
  TroopController* caster = Standing("Caveman", true, 0);
  auto* display = engine::GameObject::Create("Brain")->AddComponent<MindLockDisplayController>();
  CthulhuMindLockSkill skill(*caster, display);
  // A critical would upset the amounts worked out from the damage per second.
  skill.SetCritChance01(0);
  TroopController* strong = Standing("ZombieGrunt", false, 1);
  TroopController* alsoStrong = Standing("ZombieGrunt", false, 2);
  TroopController* weak = Standing("ZombieGrunt", false, 3);
  for (TroopController* t : {strong, alsoStrong}) SetFraction(t, 0.4);
  // The weakest is also the furthest away, so neither nearness nor spawn order can explain its
  // being chosen.
  SetFraction(weak, 0.1);
  const double dps = caster->StatsModule->GetStatValue(StatNames::DAMAGE);
  const double weakBefore = weak->HealthController()->Health, strongBefore = strong->HealthController()->Health;
  auto entry = skill.GetSkillExecution();
  Frames(59);
  EXPECT_FALSE(entry.Condition(caster));  // not yet a second
  // 59 + 91 = 150 frames. The first tick drains all the time gathered, 2.5 seconds' worth, and not
  // a fixed single second.
  Frames(91);                             // 2.5 s since it was set up
  ASSERT_TRUE(entry.Condition(caster));
  skill.Execute(*caster, [] {});
  // The tolerance of 0.02 seconds' damage is a little over one frame of 1/60 second.
  EXPECT_NEAR(Lost(weak, weakBefore), dps * 2.5, dps * 0.02);
  EXPECT_DOUBLE_EQ(strong->HealthController()->Health, strongBefore);
  EXPECT_TRUE(display->Following());

  // A shop between two fights: its time is not drained.
  scene->state->SetGameState(State::Store);
  Frames(30 * 60);
  scene->state->SetGameState(State::Combat);
  // 90 frames of fight are 1.5 seconds. If the 30 seconds in the shop counted, the drain would be
  // 31.5 seconds' worth.
  Frames(90);
  const double before = weak->HealthController()->Health;
  skill.Execute(*caster, [] {});
  EXPECT_NEAR(before - weak->HealthController()->Health, dps * 1.5, dps * 0.02);
}

// The brain shows a copy of its troop's sprite where the sprite is, turns its
// plasma at half a unit above the sprite, and drops the copy when the troop dies.
TEST_F(MindSkillsTest, TheBrainCopiesItsTroopsSpriteAndAimsItsPlasmaAtIt) {
  TroopController* caster = Standing("Caveman", true, 0);
  engine::GameObject* holder = engine::GameObject::Create("Brain");
  auto* display = holder->AddComponent<MindLockDisplayController>();
  // The display's parts are put together by hand, and before the skill runs, since there is no
  // finished object to load them from.
  display->_characterRenderer =
      engine::GameObject::Create("Character", &holder->GetTransform())->AddComponent<engine::SpriteRenderer>();
  display->_plasmaRoot = &engine::GameObject::Create("Plasma", &holder->GetTransform())->GetTransform();
  CthulhuMindLockSkill skill(*caster, display);
  TroopController* locked = Standing("ZombieGrunt", false, 3);
  SetFraction(locked, 0.5);
  auto* references = locked->GetComponentInChildren<TroopReferenceContainer>();
  ASSERT_TRUE(references && references->displaySprite);
  const engine::SpriteRenderer& sprite = *references->displaySprite;
  // Just past the second that a tick needs.
  Frames(61);
  skill.Execute(*caster, [] {});
  Frames(30);  // the brain has settled over the troop
  const engine::SpriteRenderer& copy = *display->_characterRenderer;
  EXPECT_TRUE(copy.Enabled());
  EXPECT_EQ(copy.sprite, sprite.sprite);
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, sprite.GetTransform().Position().x);
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().y, sprite.GetTransform().Position().y);
  // World scale is compared because the two sprites hang under different parents, where equal
  // local scales need not look the same.
  EXPECT_FLOAT_EQ(copy.GetTransform().LossyScale().x, sprite.GetTransform().LossyScale().x);
  const engine::Vector3 plasma = display->_plasmaRoot->Position();
  const engine::Vector3 aim = sprite.GetTransform().Position() + engine::Vector3{0, 0.5f, 0};
  // The angle is in degrees, while cos and sin take radians.
  const float turn = display->_plasmaRoot->EulerAngles().z * std::numbers::pi_v<float> / 180;
  const engine::Vector3 toward = aim - plasma;  // its x axis lies along it, pointing at it
  // The cross product of the plasma's x axis and the way to the aim: zero means they are parallel,
  // but it would be zero pointing away as well.
  EXPECT_NEAR(std::cos(turn) * toward.y - std::sin(turn) * toward.x, 0, 1e-4);
  // The dot product settles the direction: it is positive only when the plasma points towards the
  // aim.
  EXPECT_GT(std::cos(turn) * toward.x + std::sin(turn) * toward.y, 0);

  locked->HealthController()->InstantKillThis();
  Frame();
  EXPECT_FALSE(copy.Enabled());
  EXPECT_FALSE(display->Following());
}

TEST_F(MindSkillsTest, AMindSootheSharesItsSecondOfHealingInProportionToHowHurtEachAllyIs) {
  TroopController* caster = Standing("Mummy", true, 0);
  TroopController* half = Standing("Caveman", true, 1);
  TroopController* quarter = Standing("Caveman", true, 2);
  TroopController* whole = Standing("Caveman", true, 3);
  CthulhuMindSootheSkill skill(*caster);
  SetFraction(half, 0.5);
  // Named for what is missing: at 0.75 it lacks a quarter of its health.
  SetFraction(quarter, 0.75);
  const double h0 = half->HealthController()->Health, q0 = quarter->HealthController()->Health;
  Frames(61);
  skill.Execute(*caster, [] {});
  const double healedHalf = half->HealthController()->Health - h0, healedQuarter = quarter->HealthController()->Health - q0;
  // Guards the division below, and shows that the less hurt ally gets a share too.
  ASSERT_GT(healedQuarter, 0);
  // The shares follow the missing health: 0.5 against 0.25 is two to one, whatever the total
  // healing is.
  EXPECT_NEAR(healedHalf / healedQuarter, 2, 1e-9);
  EXPECT_DOUBLE_EQ(whole->HealthController()->Health, whole->HealthController()->MaxHealth);
}

}  // namespace
