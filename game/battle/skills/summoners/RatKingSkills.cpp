/*
 * Drives a summoning built from overridden steps of SpawnSkill, and a timed acid blob whose damage
 * is run by its own animation clip. The summoning plays a clip, lets the base class spawn, then
 * dashes and disarms its health trigger before completing. SkillAcidBlob only creates and sets up
 * a blob and completes at once; from then on AcidBlobController acts alone, hitting on clip events
 * and destroying itself.
 */
#include "game/battle/skills/summoners/RatKingSkills.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/kinds/WarnOnce.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

// The base class is built before _component and _trigger exist, so its data comes from a static
// function fed by the constructor's own arguments.
RatSpawnSkill::RatSpawnSkill(TroopController& troop, const RatSpawnComponent& component,
                             const ScriptableTroop* ratTemplate)
    : SpawnSkill(troop, InitSpawnSkillData(troop, component, ratTemplate)),
      _component(component),
      _trigger(troop, component.HealthPercentageThresholds) {}

SpawnSkillData RatSpawnSkill::InitSpawnSkillData(const TroopController& troop, const RatSpawnComponent& component,
                                                 const ScriptableTroop* ratTemplate) {
  SpawnSkillData data;
  data.Quantity = component.Quantity;
  data.TimeSpacing = component.TimeSpacing;
  if (ratTemplate) data.PossibleTroops = {ratTemplate};
  // Computed once, at construction: a Power of 200 and a multiplier of 0.5 give rats of 100, and
  // later changes to the troop's Power don't reach this value.
  data.Power = troop.Power * static_cast<double>(component.PowerMultiplier);
  return data;
}

bool RatSpawnSkill::Condition(TroopController& /*source*/) { return _trigger.Armed(); }

engine::Task<> RatSpawnSkill::SpawnCoroutine() {
  static const int32_t special1 = engine::Animator::StringToHash("Special1Trigger");
  if (TroopAnimationController* animation = _source.AnimationController()) animation->SetTrigger(special1);
  // A fixed wait rather than a clip event, so the rats still come when the troop has no animation
  // controller.
  co_await engine::WaitForSeconds(ANIMATION_DURATION);
  co_await SpawnSkill::SpawnCoroutine();
}

engine::Task<> RatSpawnSkill::CompleteCoroutine(std::function<void()> completion) {
  if (TroopMovementController* movement = _source.MovementController()) {
    engine::Vector3 to = _source.Position();
    to.x += _source.IsAlly ? _component.DashDistance : -_component.DashDistance;
    movement->SetMovementTween(to, _component.DashDuration, std::nullopt, false, true);
  }
  // Lasts as long as the tween, so the skill completes when the dash should be over; without a
  // movement controller the pause stays.
  co_await engine::WaitForSeconds(_component.DashDuration);
  // Disarmed only after the clip, the spawning and the dash, so Condition reads the same armed
  // trigger until then.
  _trigger.Disarm();
  co_await SpawnSkill::CompleteCoroutine(std::move(completion));
}

void AcidBlobController::Initialize(double damagePerHit, float knockback) {
  if (GroundAOEEffect* ground = _groundAOEEffect.Get()) ground->SetDamageInformation(damagePerHit, knockback, 1);
}

// Runs for every OnHit event in the clip, and OnFinish strikes once more, so a clip with two hits
// applies the damage three times.
void AcidBlobController::OnHit() {
  if (engine::ParticleSystem* burst = _smallExplodeSystem.Get()) burst->Play();
  if (GroundAOEEffect* ground = _groundAOEEffect.Get()) ground->ApplyBaseDamage();
}

void AcidBlobController::OnFinish() {
  // Both the clip event and the timeout in Update lead here; the flag keeps the last strike and
  // the destruction to one run.
  if (_finished) return;
  _finished = true;
  if (GroundAOEEffect* ground = _groundAOEEffect.Get()) ground->ApplyBaseDamage();
  if (engine::ParticleSystem* burst = _finalExplodeSystem.Get()) {
    burst->Play();
    // It plays on after the blob is gone.
    burst->GetTransform().SetParent(nullptr, true);
    engine::Object::Destroy(&burst->GetGameObject(), 2);
  }
  engine::Object::Destroy(&GetGameObject());
}

void AcidBlobController::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "OnHit") OnHit();
  else if (event.functionName == "OnFinish") OnFinish();
}

void AcidBlobController::Update() {
  _age += engine::Time::deltaTime();
  // With a clipLength of 1 the blob finishes itself at an age of 2.
  if (_finished || _age < clipLength + FinishGrace) return;
  TroopKinds::WarnOnce("AcidBlobController/NoFinish", "An acid blob's clip never called OnFinish; it finishes itself.");
  OnFinish();
}

SkillAcidBlob::SkillAcidBlob(TroopController& troop, const engine::Prefab* acidBlobPrefab, const RatKingComponent& data)
    : Skill(troop), _acidBlobPrefab(acidBlobPrefab), _data(data), _lastExecutionTime(engine::Time::time()) {}

SkillAcidBlob::SkillExecution SkillAcidBlob::GetSkillExecution() {
  return {[this](TroopController*) {
            return _acidBlobPrefab && _data.DelayPerAcidBlob < engine::Time::time() - _lastExecutionTime;
          },
          this};
}

void SkillAcidBlob::Execute(TroopController& source, std::function<void()> onComplete) {
  engine::Vector3 at = source.Position();
  at.x += 2;
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(false);
    at.y = source.CombatRandom().Range(band.x, std::max(band.x, band.y));
  }
  if (engine::GameObject* blob = engine::Instantiate(*_acidBlobPrefab, at)) {
    if (auto* ground = blob->GetComponent<GroundAOEEffect>()) ground->hitEnemies = source.IsAlly;
    // The damage is read at launch, so a later change of the king's stat doesn't alter a blob
    // already out; without a stats module it is 0.
    if (auto* controller = blob->GetComponent<AcidBlobController>())
      controller->Initialize(source.StatsModule ? source.StatsModule->GetStatValue(StatNames::DAMAGE) : 0,
                             _data.AcidBlobKnockback);
  }
  // Set even if no blob was created, so a failed launch also waits out the full delay.
  _lastExecutionTime = engine::Time::time();
  if (onComplete) onComplete();
}
