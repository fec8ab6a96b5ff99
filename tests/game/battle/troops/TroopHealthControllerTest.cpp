/*
 * Checks the health controller by itself: how a hit passes through dodge, multipliers, shield and
 * reflection before it lowers health, how labels add up hits, and how death is announced. The
 * units are bare ones with a set health and no balancing, so each expected number follows from the
 * calls in the test. Most effects show at once after the call; only the label window and the death
 * announcement need frames to pass.
 */
#include <cmath>
#include <limits>

#include "game/battle/troops/TroopHealthController.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopTestSupport.h"
#include "engine/core/Object.h"

namespace {

class TroopHealthTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* state = engine::GameObject::Create("GameState")->AddComponent<GameStateManager>();
    state->SetGameState(GameStateManager::GameState::Combat);
  }
};

// A bare unit: a troop with its health, no figures.
TroopController* MakeBareTroop(double health, const std::string& name = "Troop") {
  auto* go = engine::GameObject::Create(name);
  auto* h = go->AddComponent<TroopHealthController>();
  auto* t = go->AddComponent<TroopDummyTargetController>();
  h->SetHealth(health);
  return t;
}

TEST_F(TroopHealthTest, CritBelowOneCountsAsOneAndTheSignNeverMatters) {
  auto* h = MakeBareTroop(100)->HealthController();
  h->DamageThis(10, 0.5f, nullptr);
  // A crit of 0.5 is raised to 1, so the whole 10 comes off. The negative amount below counts by
  // its size and takes another 10 rather than healing.
  EXPECT_EQ(h->Health, 90);
  h->DamageThis(-10, 1, nullptr);
  EXPECT_EQ(h->Health, 80);
}

TEST_F(TroopHealthTest, IncomingMultipliersApplyInOrder) {
  auto* h = MakeBareTroop(100)->HealthController();
  h->AddDamageMultiplier(0.5f);
  h->AddDamageMultiplier(0.5f);
  h->DamageThis(100, 1, nullptr);
  // The second multiplier works on what the first left: 100 x 0.5 x 0.5 = 25. Adding the two
  // reductions up would have left no damage at all.
  EXPECT_EQ(h->Health, 75);
}

TEST_F(TroopHealthTest, ReflectionAnswersTheAttackerWithWhatHealthCouldTake) {
  auto* attacker = MakeBareTroop(100, "Attacker");
  auto* h = MakeBareTroop(30)->HealthController();
  // The second argument is the key under which the reflection is kept, and RemoveDamageReflection
  // takes it off by the same key.
  h->AddDamageReflection(0.5f, h);
  h->DamageThis(100, 2, attacker);
  // The hit of 100 is first cut to the 30 health there was; half of that is 15, and the crit of 2
  // makes it 30. Without the cut the attacker would have lost 100.
  EXPECT_EQ(attacker->HealthController()->Health, 100 - 15 * 2);
  EXPECT_FALSE(h->Alive);
  h->RemoveDamageReflection(h);
  EXPECT_FALSE(h->reflectDamage);
}

TEST_F(TroopHealthTest, HitsWithinHalfASecondShareOneLabel) {
  auto* h = MakeBareTroop(100)->HealthController();
  h->DamageThis(7, 1, nullptr);
  h->DamageThis(8, 1, nullptr);
  h->DamageThis(9, 1, nullptr);
  EXPECT_EQ(h->DamageLabelSum(), 24);
  EXPECT_EQ(h->DamageLabelsShown(), 1);
  h->DamageThis(1, 2, nullptr);  // a critical hit opens its own label
  EXPECT_EQ(h->DamageLabelsShown(), 2);
  h->DamageThis(4, 1, nullptr);  // an ordinary hit right after joins the critical label
  EXPECT_EQ(h->DamageLabelsShown(), 2);
  // The critical hit of 1 x 2 opened this label with 2, and the ordinary 4 was added to it.
  EXPECT_EQ(h->DamageLabelSum(), 2 + 4);
  Frames(36);  // 0.6 s after that label was made
  h->DamageThis(3, 1, nullptr);
  EXPECT_EQ(h->DamageLabelsShown(), 3);
  EXPECT_EQ(h->DamageLabelSum(), 3);
  // A label shows at least 1, and halves go to the even number: 2.5 shows 2, 3.5 shows 4.
  EXPECT_EQ(TroopHealthController::LabelValue(0.4), 1);
  EXPECT_EQ(TroopHealthController::LabelValue(2.5), 2);
  EXPECT_EQ(TroopHealthController::LabelValue(3.5), 4);
}

TEST_F(TroopHealthTest, ShieldAbsorbsFirstAndNeverStoresADebt) {
  auto* h = MakeBareTroop(100)->HealthController();
  double reported = 0;
  auto sub = h->OnShieldingChanged.Subscribe([&](TroopHealthController*, double s) { reported = s; });
  h->IncrementShield(30);
  h->DamageThis(20, 1, nullptr);
  EXPECT_EQ(h->Shielding, 10);
  EXPECT_EQ(h->Health, 100);
  h->DamageThis(30, 1, nullptr);
  // The shield of 10 meets a hit of 30. Listeners hear the uncovered rest as -20, and health loses
  // those 20, but the stored shield stops at 0. A stored -20 would swallow the 5 added next.
  EXPECT_EQ(reported, -20);
  EXPECT_EQ(h->Shielding, 0);
  EXPECT_EQ(h->Health, 80);
  h->IncrementShield(5);
  EXPECT_EQ(h->Shielding, 5);

  auto* fresh = MakeBareTroop(100)->HealthController();
  auto freshSub = fresh->OnShieldingChanged.Subscribe([&](TroopHealthController*, double s) { reported = s; });
  fresh->IncrementShield(30);
  fresh->DamageThis(50, 1, nullptr);
  EXPECT_EQ(reported, -20);
  EXPECT_EQ(fresh->Health, 80);
}

TEST_F(TroopHealthTest, HealsStopAtTheMaximumAndSkipFullUnits) {
  auto* h = MakeBareTroop(100)->HealthController();
  h->HealThis(50, false);
  EXPECT_EQ(h->HealLabelSum(), 0);
  h->DamageThis(10, 1, nullptr);
  h->HealThis(50, false);
  EXPECT_EQ(h->Health, 100);
  // The label counts the whole heal of 50, although only 10 were missing.
  EXPECT_EQ(h->HealLabelSum(), 50);
  h->Damageable = false;
  h->IncrementHealth(-5);
  h->IncrementHealth(5);
  // While Damageable is off the loss of 5 still goes through, but the gain of 5 is refused.
  EXPECT_EQ(h->Health, 95);
}

TEST_F(TroopHealthTest, DeathIsAnnouncedOnceAfterATenthOfASecond) {
  auto* h = MakeBareTroop(10)->HealthController();
  int killed = 0;
  auto sub = h->OnKilled.Subscribe([&](TroopHealthController*) { ++killed; });
  h->DamageThis(50, 1, nullptr);
  // A second kill on a dead unit must not announce it again.
  h->KillThis();
  EXPECT_FALSE(h->Alive);
  // 3 frames are 0.05 s, before the announcement is due; the 5 that follow bring it to about 0.13
  // s.
  Frames(3);
  EXPECT_EQ(killed, 0);
  Frames(5);
  EXPECT_EQ(killed, 1);
}

TEST_F(TroopHealthTest, NonFiniteAmountsAreRefusedAndZeroMaximumIsDead) {
  auto* h = MakeBareTroop(100)->HealthController();
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    h->DamageThis(bad, 1, nullptr);
    h->IncrementHealth(bad);
    h->SetHealth(bad);
    h->IncrementMaxHealth(bad);
  }
  EXPECT_EQ(h->Health, 100);
  EXPECT_EQ(h->MaxHealth, 100);
  auto* empty = MakeBareTroop(0)->HealthController();
  EXPECT_FALSE(empty->Alive);
  // A maximum of 0 has to be caught before dividing, as 0 / 0 would give NaN.
  EXPECT_EQ(empty->GetHealthPercentage(), 0);
}

TEST_F(TroopHealthTest, DodgeIsAPercentClampedToOne) {
  auto* h = MakeBareTroop(100)->HealthController();
  h->SetDodge(150);
  EXPECT_EQ(h->Dodge(), 1);
  // 20 hits of 5 add up to the full 100, so not one of them may get through.
  for (int i = 0; i < 20; ++i) h->DamageThis(5, 1, nullptr);
  EXPECT_EQ(h->Health, 100);
  h->SetDodge(-5);
  EXPECT_EQ(h->Dodge(), 0);
}

TEST_F(TroopHealthTest, ADodgedHitReflectsNothingAndShowsNoDamage) {
  auto* attacker = MakeBareTroop(100, "Attacker");
  auto* h = MakeBareTroop(100)->HealthController();
  h->AddDamageReflection(0.5f, h);
  h->SetDodge(100);
  h->DamageThis(40, 1, attacker);
  EXPECT_EQ(attacker->HealthController()->Health, 100);
  EXPECT_EQ(h->Health, 100);
  EXPECT_EQ(h->DamageLabelsShown(), 0);
  h->SetDodge(0);
  h->DamageThis(40, 1, attacker);
  // With dodge at 0 the same hit lands: 40 off the unit and half of it, 20, off the attacker. This
  // shows that the dodge, and not a missing reflection, kept the attacker whole before.
  EXPECT_EQ(attacker->HealthController()->Health, 80);
  EXPECT_EQ(h->Health, 60);
}

}  // namespace
