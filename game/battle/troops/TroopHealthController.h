#pragma once
// The health of a fighting unit: health, maximum health and a shield, one
// pipeline for every hit (dodge, critical multiplier, incoming multipliers,
// reflection, damage labels, hit animation, shield, clamp, death) and one for
// heals. Death is announced 0.1 s of game time after health reaches 0.
//
// Amounts that are not finite are refused (logged): a NaN health never reaches
// 0, so the unit would never die and its wave would never end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"

class TroopController;
class TroopAnimationController;
class ValueMultiplierHelper;
class SimpleDOTController;
class FlyingNumber;
class HealthBarController;

class TroopHealthController : public engine::Behaviour {
 public:
  using DamageTakenPassthrough = std::function<double(double incomingDamage, float critMultiplier,
                                                      TroopController* attackingMeleeCharacter)>;
  using HealingPassthrough = std::function<double(double incomingHeal)>;

  static constexpr float DeathDelay = 0.1f;        // game seconds between health 0 and OnKilled
  static constexpr float LabelWindow = 0.5f;       // game seconds a damage or heal label keeps summing
  static constexpr float LabelJitter = 0.2f;       // world units a label at the health bar strays along x

  TroopHealthController();
  ~TroopHealthController() override;

  engine::Event<TroopHealthController*> OnKilled;
  engine::Event<TroopHealthController*, double> OnHealthChanged;
  engine::Event<TroopHealthController*, double> OnMaxHealthChanged;
  engine::Event<TroopHealthController*, double> OnShieldingChanged;

  DamageTakenPassthrough DamageTakenPassthroughOverride;
  HealingPassthrough HealPassthroughOverride;

  double Shielding = 0;
  double Health = 0;
  double MaxHealth = 0;
  double LastHealth = 0;
  bool Alive = true;
  bool Damageable = true;

  // Authored on the template.
  engine::Vector3 topObjectsOffset;
  bool doSpawnHealthBar = true;
  bool healthBarEnabledByDefault = true;
  // A bar template of the unit's own (made as its child); none: the "HealthBar" pool's.
  const engine::Prefab* healthBarPrefabOverride = nullptr;
  // What the bar follows, when not the unit.
  engine::Ref<engine::Transform> healthBarRootOverride;
  bool reflectDamage = false;
  float reflectPercent = 0;

  void DamageThis(double negativeDamage, float critMultiplier, TroopController* meleeAttackingCharacter);
  void HealThis(double positiveHealing, bool doHealAnimation);
  void IncrementHealth(double increment);
  void SetHealth(double health);
  // SetHealth two frames from now (after the creation of a unit has settled).
  void DelaySetHealth(double health);
  void IncrementMaxHealth(double increment);
  void IncrementShield(double increment);
  void ClearShielding();
  void SetDodge(float dodgePercent);
  float Dodge() const { return dodge; }
  // 0 for a unit whose maximum is 0 (it counts as dead, never as NaN).
  double GetHealthPercentage() const;
  bool IsHurt() const { return Health < MaxHealth; }
  bool IsDead() const { return !Alive; }

  virtual void KillThis();
  virtual void InstantKillThis();

  void AddDamageMultiplier(float multiplier);
  void RemoveDamageMultiplier(float multiplier);
  void ClearDamageMultipliers() { _damageMultiplier.clear(); }
  void AddDamageReflection(float amount, const void* source);
  void RemoveDamageReflection(const void* source);

  void AddManagedDOT(SimpleDOTController* dot);
  void RemoveManagedDOT(SimpleDOTController* dot);
  bool ContainsManagedDOT(int32_t id) const;
  const std::vector<engine::Ref<SimpleDOTController>>& ManagedDOTs() const { return managedDOTs; }

  // What the last damage and heal labels show (their running sums).
  double DamageLabelSum() const { return damageSum; }
  double HealLabelSum() const { return healSum; }
  int32_t DamageLabelsShown() const { return damageLabels_; }
  // The label text for a running sum: at least 1, rounded half to even.
  static int64_t LabelValue(double sum);

  TroopController* Troop() const { return troop_; }
  // The unit's bar from its first frame on; null without one (headless: no pool, no bar).
  HealthBarController* HealthBar() const { return healthBar_.Get(); }
  // The unit this health belongs to (its combat stream draws the dodges).
  void AttachTroop(TroopController* troop) { troop_ = troop; }
  void SetAnimationController(TroopAnimationController* controller) { animationController = controller; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task<> DelayedDeath();
  engine::Task<> SetHealthLater(double health);
  engine::Vector3 LabelPosition() const;
  // The label's number, when the pool gives one.
  FlyingNumber* ShowLabel(const char* poolTag, double shown);
  bool Finite(double amount, const char* what) const;

  TroopController* troop_ = nullptr;
  TroopAnimationController* animationController = nullptr;
  std::vector<float> _damageMultiplier;
  std::vector<engine::Ref<SimpleDOTController>> managedDOTs;
  double lastDamageDisplayTime = -1e9;
  double lastHealDisplayTime = -1e9;
  std::unique_ptr<ValueMultiplierHelper> damageReflectionMultiplierHelper;
  engine::Subscription reflectionChanged_;
  // The numbers the running sums show; written only within their label window.
  engine::Ref<HealthBarController> healthBar_;
  engine::Ref<FlyingNumber> damageNumber_;
  engine::Ref<FlyingNumber> healNumber_;
  bool hasDamageLabel_ = false;
  bool hasHealLabel_ = false;
  int32_t damageLabels_ = 0;
  double damageSum = 0;
  double healSum = 0;
  float dodge = 0;
};
