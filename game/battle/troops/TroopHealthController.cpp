/*
 * Keeps a unit's health, maximum and shield and turns hits and heals into changes of them.
 * DamageThis and HealThis handle dodge, multipliers, reflection and number labels, then pass the
 * amount to IncrementHealth, where the shield absorbs losses and health is clamped. Reaching zero
 * clears Alive at once and raises OnKilled after a delay, so a dying unit takes no more hits while
 * its death plays out. Amounts that are not finite are refused before they reach the stored
 * values.
 */
#include "game/battle/troops/TroopHealthController.h"

#include "game/battle/troops/effects/FlyingNumber.h"
#include <algorithm>
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/scene/HealthBarController.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/ValueMultiplierHelper.h"
#include "game/battle/troops/effects/FlyingNumber.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/core/pools/ResourceManager.h"

TroopHealthController::TroopHealthController() = default;
TroopHealthController::~TroopHealthController() = default;

void TroopHealthController::Awake() {
  // A component assigned beforehand is kept; the lookup only fills a gap.
  if (!animationController) animationController = GetComponent<TroopAnimationController>();
}

void TroopHealthController::Start() {
  if (!doSpawnHealthBar) return;
  engine::GameObject* bar = nullptr;
  // The unit's own prefab has precedence over the shared pool. With neither, the unit simply has
  // no bar, and LabelPosition falls back to a point above the unit.
  if (healthBarPrefabOverride)
    bar = engine::Instantiate(*healthBarPrefabOverride, &GetTransform());
  else if (auto* resources = Tallowmere::Managers::ResourceManager::Instance())
    bar = resources->SpawnFromPool("HealthBar", GetTransform().Position(), &GetTransform());
  if (!bar) return;
  bar->GetTransform().SetLocalPosition(topObjectsOffset);
  healthBar_ = bar->GetComponent<HealthBarController>();
  if (healthBar_) healthBar_->Initialize(*this, true, healthBarEnabledByDefault, healthBarRootOverride.Get());
}

// A NaN stored in Health would survive the clamp and make "Health <= 0" false for good, leaving a
// unit that cannot die. That is why amounts are tested before and after outside hooks and
// multipliers.
bool TroopHealthController::Finite(double amount, const char* what) const {
  if (std::isfinite(amount)) return true;
  engine::Log::Error(std::string("Refused a non-finite ") + what + " on " + GetName());
  return false;
}

// Rounds for display but never below 1, so a sum of 0.3 still reads as 1.
int64_t TroopHealthController::LabelValue(double sum) { return std::max<int64_t>(engine::Mathf::RoundToLong(sum), 1); }

engine::Vector3 TroopHealthController::LabelPosition() const {
  if (!healthBar_) return GetTransform().Position() + engine::Vector3(0, 0.5f, 0);
  // Labels are presentation: their jitter draws from the effects stream, so
  // showing them never moves a simulation draw.
  float jitter = BattleStreams::Range(BattleStreams::Stream::Effects, -LabelJitter, LabelJitter);
  return healthBar_->GetTransform().Position() + engine::Vector3(jitter, 0.1f, 0);
}

// Returns null when there is no pool, label or FlyingNumber, so callers must test the result
// before updating it.
FlyingNumber* TroopHealthController::ShowLabel(const char* poolTag, double shown) {
  // Labels are presentation: the battle goes on the same without a pool.
  auto* resources = Tallowmere::Managers::ResourceManager::Instance();
  engine::GameObject* label = resources ? resources->SpawnFromPool(poolTag, LabelPosition(), nullptr) : nullptr;
  FlyingNumber* number = label ? label->GetComponent<FlyingNumber>() : nullptr;
  if (number) number->SetText(shown);
  return number;
}

void TroopHealthController::DamageThis(double negativeDamage, float critMultiplier,
                                       TroopController* meleeAttackingCharacter) {
  if (!Alive || !Damageable || !Finite(negativeDamage, "damage")) return;
  // The draw is taken for every hit, dodge or not, so a unit's stream does not
  // shift when its dodge chance changes.
  float roll = troop_ ? troop_->CombatRandom().Value() : 1.0f;
  if (roll < dodge) {
    ShowLabel("Dodge", 0);
    return;
  }
  float c = std::max(critMultiplier, 1.0f);
  // The sign of the argument does not matter, as the loss is made negative here. With 20 damage, a
  // crit of 1.5 and one multiplier of 0.5 the loss is -30, then -15. A crit factor below 1 counts
  // as 1.
  double loss = -std::abs(static_cast<double>(c) * negativeDamage);
  for (float m : _damageMultiplier) loss *= m;
  if (DamageTakenPassthroughOverride) loss = DamageTakenPassthroughOverride(loss, c, meleeAttackingCharacter);
  // Checked again because the multipliers or the override may have produced a value that is not
  // finite.
  if (!Finite(loss, "damage")) return;

  // Must come before the loss is applied, since it reads the health left before the hit. The base
  // is capped by it: a loss of 50 against 30 health reflects a share of 30. Passing no attacker
  // keeps two reflecting units from bouncing a hit back and forth.
  if (meleeAttackingCharacter && reflectDamage) {
    if (auto* attackerHealth = meleeAttackingCharacter->HealthController())
      attackerHealth->DamageThis(std::max(loss, -Health) * reflectPercent, c, nullptr);
  }

  double now = engine::Time::time();
  // A crit opens its own label; other hits within LabelWindow add to the current one, so 10 and
  // then 15 read as 25. The window counts from when the label opened and is not extended by later
  // hits.
  if (critMultiplier > 1 || now - lastDamageDisplayTime > LabelWindow) {
    lastDamageDisplayTime = now;
    damageSum = std::abs(loss);
    hasDamageLabel_ = true;
    ++damageLabels_;
    damageNumber_ = ShowLabel(critMultiplier > 1 ? "DamageNumberCrit" : "DamageNumber", damageSum);
  } else if (hasDamageLabel_) {
    damageSum += std::abs(loss);
    if (damageNumber_) damageNumber_->SetText(damageSum);
  }
  if (animationController) animationController->Hit();
  IncrementHealth(loss);
}

void TroopHealthController::HealThis(double positiveHealing, bool doHealAnimation) {
  // At full health nothing happens, not even a label or the animation.
  if (!Alive || !Damageable || Health >= MaxHealth || !Finite(positiveHealing, "heal")) return;
  if (doHealAnimation && animationController) animationController->Heal();
  double now = engine::Time::time();
  if (now - lastHealDisplayTime > LabelWindow) {
    lastHealDisplayTime = now;
    healSum = std::abs(positiveHealing);
    hasHealLabel_ = true;
    healNumber_ = ShowLabel("HealNumber", healSum);
  } else if (hasHealLabel_) {
    healSum += std::abs(positiveHealing);
    if (healNumber_) {
      healNumber_->SetText(healSum);
      // Unlike a damage label, a heal label is retriggered with every added amount.
      healNumber_->Retrigger();
    }
  }
  IncrementHealth(positiveHealing);
}

void TroopHealthController::IncrementHealth(double increment) {
  if (!Finite(increment, "health change")) return;
  if (increment > 0 && !Damageable) return;
  if (increment < 0 && Shielding > 0) {
    // A shield of 10 against a loss of 25 gives -15: the shield drops to 0 and health loses 15.
    // Against a loss of 4 it gives 6, and health is not touched.
    double s = Shielding + increment;
    // The shield never stores a debt: a later grant must not be eaten by it.
    Shielding = std::max(s, 0.0);
    // Listeners receive the raw result, which is negative when the shield broke and then tells how
    // much went through.
    OnShieldingChanged.Invoke(this, s);
    if (s > 0) return;
    increment = s;
  }
  // Despite its name, the hook sees losses that got past the shield as well as heals.
  if (HealPassthroughOverride) increment = HealPassthroughOverride(increment);
  if (!Finite(increment, "health change")) return;
  // Holds the health before this change plus any overkill: 30 health and a loss of 50 store 30 +
  // 20 = 50.
  LastHealth = Health + std::abs(std::min(Health + increment, 0.0));
  Health = std::clamp(Health + increment, 0.0, MaxHealth);
  OnHealthChanged.Invoke(this, Health);
  // May be reached again by a unit already dying; KillThis ignores the repeat.
  if (Health <= 0) KillThis();
}

// Sets the maximum and refills to it, with negative input counting as 0. It does not set Alive
// again, so it cannot revive a dead unit.
void TroopHealthController::SetHealth(double health) {
  if (!Finite(health, "health")) return;
  MaxHealth = std::max(health, 0.0);
  Health = MaxHealth;
  OnHealthChanged.Invoke(this, Health);
  OnMaxHealthChanged.Invoke(this, MaxHealth);
  // A unit with no health at all is dead, not immortal.
  if (MaxHealth <= 0) KillThis();
}

// Applies the value two frames later, so it replaces health set by others in the meantime.
void TroopHealthController::DelaySetHealth(double health) { StartCoroutine(SetHealthLater(health)); }

engine::Task<> TroopHealthController::SetHealthLater(double health) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  SetHealth(health);
}

// Leaves current health alone, even where it now exceeds the maximum; the next IncrementHealth
// clamps it. Callers that want both to move change both, as EatStar does.
void TroopHealthController::IncrementMaxHealth(double increment) {
  if (!Finite(increment, "maximum health")) return;
  MaxHealth = std::max(MaxHealth + increment, 0.0);
  OnMaxHealthChanged.Invoke(this, MaxHealth);
}

void TroopHealthController::IncrementShield(double increment) {
  if (!Finite(increment, "shield")) return;
  Shielding = std::max(Shielding + increment, 0.0);
  OnShieldingChanged.Invoke(this, Shielding);
}

void TroopHealthController::ClearShielding() {
  Shielding = 0;
  OnShieldingChanged.Invoke(this, 0);
}

// Takes a percentage and stores a fraction: 12 becomes 0.12, and anything above 100 becomes 1.
void TroopHealthController::SetDodge(float dodgePercent) { dodge = std::clamp(dodgePercent / 100.0f, 0.0f, 1.0f); }

// A maximum of 0 answers 0 instead of dividing by it.
double TroopHealthController::GetHealthPercentage() const { return MaxHealth > 0 ? Health / MaxHealth : 0.0; }

void TroopHealthController::KillThis() {
  if (!Alive || IsDestroyed()) return;
  // Cleared before the delay, so IsDead is true and further hits and heals are refused while the
  // death is pending, and a second call cannot start another coroutine.
  Alive = false;
  StartCoroutine(DelayedDeath());
}

engine::Task<> TroopHealthController::DelayedDeath() {
  co_await engine::WaitForSeconds(DeathDelay);
  OnKilled.Invoke(this);
}

// The same death without the delay. When a delayed one is already pending this does nothing, so
// OnKilled is raised once.
void TroopHealthController::InstantKillThis() {
  if (!Alive || IsDestroyed()) return;
  Alive = false;
  OnKilled.Invoke(this);
}

// Equal factors may be held several times, and each one counts in DamageThis.
void TroopHealthController::AddDamageMultiplier(float multiplier) { _damageMultiplier.push_back(multiplier); }

void TroopHealthController::RemoveDamageMultiplier(float multiplier) {
  // Removes one entry by exact float comparison, so the caller must pass the very value it added.
  auto it = std::find(_damageMultiplier.begin(), _damageMultiplier.end(), multiplier);
  if (it != _damageMultiplier.end()) _damageMultiplier.erase(it);
}

void TroopHealthController::AddDamageReflection(float amount, const void* source) {
  if (!damageReflectionMultiplierHelper) {
    damageReflectionMultiplierHelper =
        std::make_unique<ValueMultiplierHelper>(ValueMultiplierHelper::EvaluationType::Max);
    // Subscribed before the first AddMultiplier below, so that the change it causes already
    // reaches reflectPercent and reflectDamage.
    reflectionChanged_ = damageReflectionMultiplierHelper->OnMultiplierChanged.Subscribe([this](float value) {
      reflectPercent = value;
      reflectDamage = value > 0;
    });
  }
  // Sources do not add up: 0.2 from one and 0.5 from another reflect 0.5. The same source adding
  // again replaces its earlier amount.
  damageReflectionMultiplierHelper->AddMultiplier(source, amount,
                                                  ValueMultiplierHelper::OverwriteInstructions::AlwaysOverwrite);
}

void TroopHealthController::RemoveDamageReflection(const void* source) {
  if (!damageReflectionMultiplierHelper) return;
  damageReflectionMultiplierHelper->RemoveMultiplier(source);
  // With no source left, reflection is switched off here explicitly and does not rely on the
  // helper reporting a final value.
  if (damageReflectionMultiplierHelper->Count() == 0) {
    reflectPercent = 0;
    reflectDamage = false;
  }
}

void TroopHealthController::AddManagedDOT(SimpleDOTController* dot) {
  for (const auto& d : managedDOTs)
    if (d == dot) return;
  managedDOTs.emplace_back(dot);
}

void TroopHealthController::RemoveManagedDOT(SimpleDOTController* dot) {
  // Also sweeps out references whose effect has been destroyed, so the list does not gather empty
  // entries.
  std::erase_if(managedDOTs, [&](const engine::Ref<SimpleDOTController>& d) { return !d || d == dot; });
}

bool TroopHealthController::ContainsManagedDOT(int32_t id) const {
  return std::any_of(managedDOTs.begin(), managedDOTs.end(),
                     [&](const engine::Ref<SimpleDOTController>& d) { return d && d->Id() == id; });
}
