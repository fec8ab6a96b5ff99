/*
 * Raises groups of troops through one shared coroutine, with the varying parts left to virtual
 * methods. A use flows from the readiness check to Execute, which starts the routine on the owner;
 * the routine picks the whole list, raises each entry at a freshly requested position, and then
 * reports completion. The derived forms change when a use is ready, what joins the list, where
 * troops appear and what is reset at the end. Their timers advance only through Update, so
 * readiness depends on it being called.
 */
#include "game/battle/skills/spawn/SpawnSkill.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/kinds/WarnOnce.h"

SpawnSkill::SpawnSkill(TroopController& source, SpawnSkillData data) : Skill(source), _data(std::move(data)) {}

SpawnSkill::SkillExecution SpawnSkill::GetSkillExecution() {
  // The lambda dereferences its troop, so the caller must pass a real one even though the
  // conditions here ignore it.
  return {[this](TroopController* t) { return Condition(*t); }, this};
}

void SpawnSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  source.StartCoroutine(ExecuteCoroutine(std::move(onComplete)));
}

// Completion waits for the whole spawning routine, including the pause after the last troop: three
// troops with a spacing of 0.5 complete after about 1.5 seconds. The callback is taken by value so
// that it lives in the coroutine across those waits.
engine::Task<> SpawnSkill::ExecuteCoroutine(std::function<void()> completion) {
  co_await SpawnCoroutine();
  co_await CompleteCoroutine(std::move(completion));
}

engine::Task<> SpawnSkill::SpawnCoroutine() {
  // The list is fixed before the first troop appears, so later changes to a derived form's
  // counters do not affect a group already under way.
  const std::vector<const ScriptableTroop*> troops = GetTroops();
  for (size_t i = 0; i < troops.size(); ++i) {
    // The position is asked for per troop, so a spawn point that moves between two troops is
    // followed.
    SpawnTroop(*troops[i], GetSpawnPosition(static_cast<int32_t>(i)));
    // With no spacing the routine never waits here, and the whole group appears in one go.
    if (_data.TimeSpacing > 0) co_await engine::WaitForSeconds(_data.TimeSpacing);
  }
}

void SpawnSkill::SpawnTroop(const ScriptableTroop& troop, engine::Vector3 position) {
  SummonHelper::Spawn(troop, _source.IsAlly, _data.Power, position, &_source);
}

engine::Task<> SpawnSkill::CompleteCoroutine(std::function<void()> completion) {
  if (completion) completion();
  // Nothing is awaited in this body, so the co_return is what makes it a coroutine.
  co_return;
}

std::vector<const ScriptableTroop*> SpawnSkill::GetTroops() {
  std::vector<const ScriptableTroop*> picked;
  if (_data.PossibleTroops.empty()) {
    // Nothing to raise: the use passes and completes, so the troop fights on.
    if (_data.Quantity > 0)
      TroopKinds::WarnOnce(_source.GetName() + "/NoSpawns", _source.GetName() + " has nothing to spawn.");
    return picked;
  }
  const auto count = static_cast<int32_t>(_data.PossibleTroops.size());
  // Each pick is one independent draw, and count is the exclusive upper bound: three definitions
  // give indexes 0 to 2. A Quantity of zero or less yields an empty list without a warning.
  for (int32_t i = 0; i < _data.Quantity; ++i) picked.push_back(_data.PossibleTroops[_source.CombatRandom().Range(0, count)]);
  return picked;
}

engine::Vector3 SpawnSkill::GetSpawnPosition(int32_t /*troopIndex*/) {
  ITroopBattle* battle = TroopBattle::Get();
  // Without a battle the position falls back to the origin.
  engine::Vector2 at = battle ? battle->SpawnPosition(_source.IsAlly) : engine::Vector2{};
  return {at.x, at.y, 0};
}

WolfSpawnSkillData::WolfSpawnSkillData(const WolfSpawnComponent& component, double power,
                                       std::vector<const ScriptableTroop*> troops) {
  Quantity = component.Quantity;
  Cooldown = component.Cooldown;
  TimeSpacing = component.TimeSpacing;
  // The multiplier scales the power passed in: 1.5 times 200 gives 300. The result is fixed here
  // and is not recomputed at each spawn.
  Power = static_cast<double>(component.PowerMultiplier) * power;
  PossibleTroops = std::move(troops);
}

// The base stores only the SpawnSkillData part of the record, so the cooldown has to be kept in a
// member of its own.
WolfBossSpawnSkill::WolfBossSpawnSkill(TroopController& source, WolfSpawnSkillData data)
    : SpawnSkill(source, data), _cooldown(data.Cooldown) {}

// The timer keeps falling below zero while the skill waits; Execute sets it afresh, so the surplus
// is not carried over.
void WolfBossSpawnSkill::Update() { _timer -= engine::Time::deltaTime(); }

bool WolfBossSpawnSkill::Condition(TroopController& /*source*/) { return _timer <= 0; }

void WolfBossSpawnSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  // Set before spawning begins, so the time spent spawning counts towards the cooldown: with a
  // cooldown of 8 and a 3-second group, about 5 seconds remain afterwards.
  _timer = _cooldown;
  SpawnSkill::Execute(source, std::move(onComplete));
}

// The owner's power is read once, at construction, so a later change to it does not reach the
// summoned troops.
DraculaSpawnData::DraculaSpawnData(const TroopController& source, const DraculaSpawnComponent& component,
                                   std::vector<const ScriptableTroop*> troops) {
  Power = source.Power * static_cast<double>(component.PowerMultiplier);
  Quantity = component.Quantity;
  TimeSpacing = component.TimeSpacing;
  HealthPercentageThresholds = component.HealthPercentageThresholds;
  AutomaticTriggerCooldown = component.AutomaticTriggerCooldown;
  PossibleTroops = std::move(troops);
}

DraculaSpawnSkill::DraculaSpawnSkill(TroopController& source, const DraculaSpawnData& data,
                                     TroopAnimationController* animation, engine::Transform* spawnTransform)
    : SpawnSkill(source, data),
      _animationController(animation),
      _spawnTransform(spawnTransform),
      _trigger(source, data.HealthPercentageThresholds),
      _automaticTriggerCooldown(data.AutomaticTriggerCooldown) {}

void DraculaSpawnSkill::Update() { _automaticTrigger += engine::Time::deltaTime(); }

// Either cause is enough. The timer starts at 0 and must exceed the cooldown, so the first timed
// summon has to wait, while a health threshold can bring it forward.
bool DraculaSpawnSkill::Condition(TroopController& /*source*/) {
  return _trigger.Armed() || _automaticTrigger > _automaticTriggerCooldown;
}

void DraculaSpawnSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  static const int32_t special1 = engine::Animator::StringToHash("Special1Trigger");
  // Kept in a member because the clip's hit comes later; whichever path starts the routine moves
  // it out.
  _onExecutionComplete = std::move(onComplete);
  if (!_animationController) {
    source.StartCoroutine(ExecuteCoroutine(std::move(_onExecutionComplete)));
    return;
  }
  // A clip that never reaches its hit still summons, at the clip's end and a second.
  _hit = _animationController->WaitForClipEvent(SummonClip, "AttackAnimationHit", [this] {
    _source.StartCoroutine(ExecuteCoroutine(std::move(_onExecutionComplete)));
  });
  // Fired only after the wait is registered, so the clip's hit finds its listener.
  _animationController->SetTrigger(special1);
}

// The reference is resolved at each spawn, so if the spawn point is gone the remaining troops use
// the side's entry point.
engine::Vector3 DraculaSpawnSkill::GetSpawnPosition(int32_t troopIndex) {
  if (engine::Transform* at = _spawnTransform.Get()) return at->Position();
  return SpawnSkill::GetSpawnPosition(troopIndex);
}

// Both causes are reset before the completion callback runs, so a readiness check made from that
// callback does not see the summon just finished.
engine::Task<> DraculaSpawnSkill::CompleteCoroutine(std::function<void()> completion) {
  _trigger.Disarm();
  _automaticTrigger = 0;
  co_await SpawnSkill::CompleteCoroutine(std::move(completion));
}

MalgrathSpawnSkillData::MalgrathSpawnSkillData(const MalgrathSpawnComponent& component, double power,
                                               std::vector<const ScriptableTroop*> troops,
                                               const ScriptableTroop* elite) {
  Cooldown = component.Cooldown;
  Quantity = component.Quantity;
  TimeSpacing = component.TimeSpacing;
  Power = static_cast<double>(component.PowerMultiplier) * power;
  PossibleTroops = std::move(troops);
  SpawnedElite = elite;
  WavesCountBeforeElite = component.WavesCountBeforeElite;
  SpawnWaveWithElite = component.SpawnWaveWithElite;
}

MalgrathSpawnSkill::MalgrathSpawnSkill(TroopController& source, const MalgrathSpawnSkillData& data,
                                       engine::Transform* spawnTransform)
    : WolfBossSpawnSkill(source, data),
      _elite(data.SpawnedElite),
      _wavesCountBeforeElite(data.WavesCountBeforeElite),
      _spawnTransform(spawnTransform) {}

// The counter starts at -1, so the first use makes it 0. With a count of 2 it runs 0, 1, 2, 0, and
// every third wave brings the elite; with a count of 0 it stays at 0 and each wave does. It must
// advance before the base call, whose routine reads it in GetTroops.
void MalgrathSpawnSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  if (++_spawnedWavesCount > _wavesCountBeforeElite) _spawnedWavesCount = 0;
  WolfBossSpawnSkill::Execute(source, std::move(onComplete));
}

// The elite comes on top of Quantity and is raised last. It is added even when the regular list is
// empty, and a null elite leaves the wave as it was.
std::vector<const ScriptableTroop*> MalgrathSpawnSkill::GetTroops() {
  std::vector<const ScriptableTroop*> troops = WolfBossSpawnSkill::GetTroops();
  if (_spawnedWavesCount >= _wavesCountBeforeElite && _elite) troops.push_back(_elite);
  return troops;
}

// Regular troops and the elite share this one point, since the index plays no part when the spawn
// point exists.
engine::Vector3 MalgrathSpawnSkill::GetSpawnPosition(int32_t troopIndex) {
  if (engine::Transform* at = _spawnTransform.Get()) return at->Position();
  return WolfBossSpawnSkill::GetSpawnPosition(troopIndex);
}
