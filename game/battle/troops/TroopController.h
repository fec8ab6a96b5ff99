#pragma once
// The component of every fighting unit: an allied troop, a wave enemy, a
// mini-boss, a boss or an enemy structure. A kind (one subclass per kind)
// names its item id and builds its hand-written skill list; this base owns the
// side, definition, power and figures, the sibling parts (health, combat,
// movement, animation), the target, the kill line, statuses, the per-frame
// drive of skills and the order of events when the unit dies or is removed.
//
// Create units through ScriptableTroop (InstantiateAndInitializeTroop); the
// side registration happens in Initialize.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "game/battle/skills/Skill.h"
#include "game/battle/skills/TroopSkillController.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/data/records/ItemNames.h"
#include "game/items/balancing/BalancingComponents.h"

class TroopHealthController;
class TroopCombatController;
class TroopMovementController;
class TroopAnimationController;
class TroopReferenceContainer;
class TroopView;
class TroopStatsModule;
class TroopAIModule;
class EntityDataProvider;
class GearDataProvider;
class Status;

class TroopController : public engine::Behaviour {
 public:
  enum class TargetingStrategies { FurthestForward = 0, Nearest = 1, None = 2 };
  using SkillExecution = Tallowmere::Gameplay::Skills::Skill::SkillExecution;

  static constexpr float RetargetInterval = 1.5f;  // game seconds between searches while a target is kept
  static constexpr float BeastDuration = 15;       // game seconds
  static constexpr float BeastHealthFactor = 6;
  static constexpr float BeastKnockback = 3;
  static constexpr float DeathSoundLifetime = 3;   // game seconds a dead unit's sounds play on

  TroopController();
  ~TroopController() override;

  // Raised when the unit's object is destroyed (death, reaching the other
  // side, or a first frame outside combat): the sides unregister it here.
  engine::Event<TroopController*> OnCharacterKilled;
  engine::Event<> OnThisKilled;
  engine::Event<Status*> OnStatusAdded;
  engine::Event<Status*> OnStatusRemoved;
  engine::Event<bool> OnSideChanged;

  // Authored on the template.
  int32_t Priority = 0;
  TargetingStrategies TargetStrategy = TargetingStrategies::Nearest;
  float troopWidth = 0.5f;

  std::unique_ptr<TroopAIModule> AIModule;
  std::unique_ptr<TroopStatsModule> StatsModule;
  const EntityDataProvider* Provider = nullptr;
  bool IsAlly = false;
  bool IsTargetable = true;
  bool HasMeat = false, HasPepper = false, IncomingPepper = false, HasStar = false;
  bool CanPushMovementControllers = true;
  // Coins paid when the unit is removed; set by the enemy side.
  int32_t KillValue = 0;
  // One of its fight's own enemies (not summoned, not a structure): the
  // battle screen counts these down.
  bool IsFightEnemy = false;
  bool IsBeast = false;
  double Power = 1;
  const ScriptableTroop* Troop = nullptr;
  TroopComponent Data;
  CombatComponent CombatData;
  engine::Ref<TroopController> TargetEnemy;

  // The kind's item, which names its balancing figures. A unit of no item (a
  // stand-in) carries no figures and keeps whatever health it is given.
  virtual ItemNames ItemID() const { return ItemNames::UNDEFINED; }

  ScriptableTroop::TroopCategory Category() const {
    return Troop ? Troop->Category : ScriptableTroop::TroopCategory::None;
  }
  float TroopWidth() const { return troopWidth; }
  bool Frozen() const { return _frozenBuffer > 0; }
  TroopHealthController* HealthController() const { return healthController_; }
  TroopCombatController* CombatController() const { return combatController_; }
  TroopMovementController* MovementController() const { return movementController_; }
  TroopAnimationController* AnimationController() const { return animationController_; }
  TroopView* View() const { return view_; }
  // The unit's fixed child objects, looked up again while missing.
  TroopReferenceContainer* ReferenceContainer();
  // The allies' provider (with the skill-tree damage), or null for an enemy.
  const GearDataProvider* GearProvider() const { return gearProvider_; }
  bool IsDead() const;
  // False for a unit that can never be beaten: it must not hold its fight open.
  virtual bool CanBlockWin() const { return true; }
  engine::Vector3 Position() const { return GetTransform().Position(); }
  // The spawn serial of this battle: seeds the unit's combat stream.
  uint32_t SpawnSerial() const { return spawnSerial_; }
  engine::SeededRandom& CombatRandom() { return combatRandom_; }
  bool CanExecuteSkill() const { return _canExecuteSkill; }
  const std::vector<SkillExecution>* SkillExecutions() const {
    return _skillExecutions ? &*_skillExecutions : nullptr;
  }

  // Prepares a freshly created unit. The damage multiplier goes onto the
  // DAMAGE stat before the skill list can be built, so units created during
  // combat hit with it too.
  virtual void Initialize(bool isAlly, const ScriptableTroop* troop, double power, float healthMultiplier,
                          float damageMultiplier = 1);
  double GetHealing() const;

  // Skills.
  void UpdateSkills();
  virtual void SkillCompleted();
  virtual void CancelSkill();

  // Targets.
  TroopController* TryFindTarget(TargetingStrategies strategy, bool getTroopsFromSameTeam);
  void RefreshTarget();
  void SetTarget(TroopController* character) { TargetEnemy = character; }
  bool IsTargetInRange() const;
  // An ordinary enemy (priority 49 or less) outside the view attacks nothing
  // and walks on into it: from beyond the edge it would be out of every
  // ally's reach, and the board's troops, never running out, would hold the
  // fight there for ever.
  bool AttacksOnlyFromTheView() const;

  // Kill line.
  float GetKillPositionX() const;
  bool IsPastKillPosition(float x) const;
  // Removes the unit (end of frame), paying its KillValue when above 0.
  void DoKill();

  // Statuses.
  void AddStatus(Status* status);
  void RemoveStatus(Status* status);
  const std::vector<Status*>& Statuses() const { return _statuses; }

  // Effects.
  void ActivateBeastMode();
  void FreezeThis(float duration);
  void StunThis(float duration);
  void EatPepper() { HasPepper = true; }
  void EatMeat(float healthMultiplier, float additionalKnockback);
  void EatStar(float duration, float damageMultiplier, float healthMultiplier, float speedMultiplier);
  bool CanBeExecuted(float threshold) const;
  bool CanChangeSide(bool newSide) const;
  void ChangeSide(bool newSide, bool refreshTarget);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual std::vector<SkillExecution> GetSkillExecutions() { return {}; }
  virtual void InitializeModules();
  virtual void InitializeComponents() {}
  virtual void OnKilled(TroopHealthController* characterKilled);

  // The skills a kind builds are owned here and live as long as the unit.
  template <class T, class... Args>
  T& MakeSkill(Args&&... args) {
    auto skill = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *skill;
    _ownedSkills.push_back(std::move(skill));
    return ref;
  }

  TroopHealthController* healthController_ = nullptr;
  TroopCombatController* combatController_ = nullptr;
  TroopMovementController* movementController_ = nullptr;
  TroopAnimationController* animationController_ = nullptr;
  TroopView* view_ = nullptr;
  TroopReferenceContainer* troopReferenceContainer = nullptr;
  bool _canExecuteSkill = true;
  bool _shouldCollectCoins = false;

 private:
  // Loads Data and CombatData from the side's provider; the balancing health at Power.
  double LoadFigures();
  engine::Task<> DelaySkillExecutions();
  engine::Task<> DeactivateBeastMode(float addedKnockback, std::vector<TroopSkillController::SavedCleave> cleave);
  engine::Task<> StarRoutine(float duration, float damageMultiplier, double increment);
  engine::Tween BlockMotion(float duration, const std::string& tag);
  engine::Tween BlockAnimation(float duration, const std::string& tag);
  void OnStateChanged(int32_t state);
  void CheckKillLine();
  void EndStun();
  // The ice overlay and the stun marker of the reference container.
  void ShowFrozen(bool shown);
  void ShowStunned(bool shown);

  engine::Subscription healthKilled_;
  engine::Subscription stateChanged_;
  std::optional<std::vector<SkillExecution>> _skillExecutions;
  std::vector<Tallowmere::Gameplay::Skills::SkillPtr> _ownedSkills;
  Tallowmere::Gameplay::Skills::Skill* _currentExecutingSkill = nullptr;
  // Numbers each legacy execution; only the current one's completion counts.
  uint64_t _executionSerial = 0;
  std::vector<Status*> _statuses;
  std::vector<std::unique_ptr<Status>> _ownedStatuses;
  const GearDataProvider* gearProvider_ = nullptr;
  float killPositionX = 0;
  double lastCheckTime = -99;
  int32_t _frozenBuffer = 0;
  bool startedOutsideCombat_ = false;
  engine::Tween stunTimer_;
  uint32_t spawnSerial_ = 0;
  engine::SeededRandom combatRandom_;
};
