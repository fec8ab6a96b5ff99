/*
 * Holds the runtime actions that deal damage, apply on-hit effects, knock back and animate, each
 * built from its designer record by a CreateAction at the end. Actions read their targets from the
 * shared parameter container when they execute, so an earlier step can supply them. An attack hits
 * its targets first and then runs ApplyOnHit, which publishes those targets under the shared key
 * before running the on-hit actions stored in the troop's AI module. ModifyOnHitActions is what
 * fills or empties that store on the target troops.
 */
#include "game/battle/troops/skillsystem/actions/AttackActions.h"

#include "engine/log/Log.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/skillsystem/SkillSystemData.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/skillsystem/actions/FlowActions.h"
#include "game/battle/troops/skillsystem/actions/TroopActions.h"

namespace {

// Damage, crit and the on-hit child are settled in the constructor, when the execution is built;
// only the targets are read in Execute. A stat that changes between the two does not alter this
// hit.
class AttackAction final : public ACompositeAction<AttackActionData> {
 public:
  AttackAction(const AttackActionData& data, const ActionReferences& references, const Parameters& parameters)
      : ACompositeAction(data, references, parameters), _onHitData(data.TargetInput) {
    _sourceTroop = references.SourceView ? references.SourceView->SourceTroop() : nullptr;
    // One roll per execution: every target of this attack takes the same hit.
    // A source that is not a troop has no crit figures: it never crits.
    TroopController* source = _sourceTroop.Get();
    bool critical = false;
    if (source && source->StatsModule) {
      // A chance of 0.25 crits on a roll of 0.10 or exactly 0.25, but not on 0.40.
      // ShouldAlwaysCrit short-circuits the test, so no number is drawn from the troop's random
      // source.
      critical = data.ShouldAlwaysCrit || source->StatsModule->GetStatValue(StatNames::CRIT_CHANCE) >=
                                              static_cast<double>(source->CombatRandom().Value());
      if (critical) _critMultiplier = static_cast<float>(source->StatsModule->GetStatValue(StatNames::CRIT_MULTIPLIER));
    }
    _damage = references.StatHolder->GetStatValue(StatNames::DAMAGE);
    // Without a multiplier key or a value under it, the damage stays as the stat gives it. With
    // 1.5, a stat of 40 becomes 60; the crit multiplier is not folded in but handed to ApplyDamage
    // separately.
    float multiplier = 0;
    if (data.DamageMultiplierInput && parameters->TryGetParameter(data.DamageMultiplierInput, multiplier))
      _damage *= multiplier;
    if (data.ApplyOnHit.GetValue(*parameters)) _applyOnHit = _onHitData.CreateAction(references, parameters);
  }

 protected:
  engine::Task<> Execute() override {
    for (TroopController* target : Snapshot(*_data.TargetInput.GetTargets(*_parameters)))
      TroopCombatController::ApplyDamage(target, _damage, _critMultiplier, _sourceTroop.Get());
    // Runs after the damage loop, so on-hit effects meet targets that have already taken the hit.
    if (_applyOnHit) co_await ExecuteActionAsync(_applyOnHit);
    if (IAttackAudioProvider* audio = _references.SourceView ? _references.SourceView->AttackAudio() : nullptr) {
      const auto flags = static_cast<int32_t>(_data.Audio);
      // At most one sound plays. A crit without the CRIT flag falls back to the basic sound if
      // BASIC is set, and so does a crit whose multiplier is 1 or less, since the multiplier is
      // what is tested here.
      if (_critMultiplier > 1 && (flags & static_cast<int32_t>(AttackAudioType::CRIT)))
        IAttackAudioProvider::Play(audio->CriticalHitAttackSource());
      else if (flags & static_cast<int32_t>(AttackAudioType::BASIC))
        IAttackAudioProvider::Play(audio->BasicHitAttackSource());
    }
  }

 private:
  ApplyOnHitData _onHitData;  // before the action built from it
  // Resolved again at the moment of each hit, because the attacker may be destroyed after the
  // action was built.
  engine::Ref<TroopController> _sourceTroop;
  float _critMultiplier = 1;
  double _damage = 0;
  ActionPtr _applyOnHit;
};

// Copies the attack's targets to the shared OnHitTargets key and then runs the on-hit actions,
// which can find the troops there. The copy has to come first, or they would read the targets of
// an earlier attack.
class ApplyOnHit final : public ACompositeAction<ApplyOnHitData> {
 public:
  ApplyOnHit(const ApplyOnHitData& data, const ActionReferences& references, const Parameters& parameters)
      : ACompositeAction(data, references, parameters),
        _copyData(data.TargetInput, TargetParameter(SkillSystemData::Get().OnHitTargets)),
        _copyAction(_copyData.CreateAction(references, parameters)) {
    if (auto* module = dynamic_cast<TroopAIModule*>(references.Source)) {
      // The list is read while the execution is built, so on-hit actions added to the troop later
      // take effect from its next execution. A source that is not a troop still runs the copy,
      // with no on-hit actions after it.
      for (const ActionDataPtr& record : module->OnHitActions.Actions())
        _onHitActions.push_back(record->CreateAction(references, parameters));
    } else {
      engine::Log::Error("Trying to apply on hit effects from a non troop source. Abort.");
    }
  }

 protected:
  engine::Task<> Execute() override {
    co_await ExecuteActionAsync(_copyAction);
    co_await ExecuteActionsAsync(_onHitActions);
  }

 private:
  // Declared before _copyAction because members are initialised in declaration order and the
  // action is built from this record.
  CopyTargetsData _copyData;
  ActionPtr _copyAction;
  ActionList _onHitActions;
};

class ModifyOnHitActions final : public AAction<ModifyOnHitActionsData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    const ActionDataListPtr actions = _data.Actions.GetValue(*_parameters);
    // Checked before the loop, so an unsupported operation throws without having changed some of
    // the troops.
    if (_data.Operation != ArrayOperation::ADD && _data.Operation != ArrayOperation::REMOVE)
      throw engine::InvalidOperation("Only Add and Remove are supported. You tried [" +
                                     std::to_string(static_cast<int32_t>(_data.Operation)) + "]");
    // Actions are stored on the target under the acting unit's id, so a removal has to come from
    // the same source as the addition. Targets without an AI module are passed over.
    const int32_t source = _references.Source->SourceId();
    for (TroopController* troop : Snapshot(*_data.TargetInput.GetTargets(*_parameters))) {
      if (!troop->AIModule) continue;
      if (_data.Operation == ArrayOperation::ADD)
        troop->AIModule->OnHitActions.AddActions(source, *actions);
      else
        troop->AIModule->OnHitActions.RemoveActions(source, *actions);
    }
    // Publishes the very list that was used, so a later step can name the same actions, for
    // instance to remove them.
    if (_data.OutputActions) _parameters->SetParameter(_data.OutputActions, actions);
    co_return;
  }
};

// Gives each target its own damage-over-time object, parented to the target. The source's damage
// is read once, on execution, and goes to the controllers unscaled beside the multiplier; later
// changes of the stat do not reach them through this action.
class DOTAction final : public AAction<DOTActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    // An unset key reads as 0, not as a neutral value: without a multiplier key the controller
    // receives a multiplier of 0. An unset CanStack key likewise means no stacking.
    auto read = [this](const FloatParameter* key) { return key ? _parameters->GetParameter(key) : 0.0f; };
    const float multiplier = read(_data.DamageMultiplierInput);
    const float duration = read(_data.DurationInput);
    const float tick = read(_data.TickRateInput);
    const bool stacks = _data.CanStack && _parameters->GetParameter(_data.CanStack);
    const double damage = _references.StatHolder->GetStatValue(StatNames::DAMAGE);
    for (TroopController* troop : Snapshot(*_data.TargetInput.GetTargets(*_parameters))) {
      engine::GameObject* object = engine::GameObject::Create("DOT " + _data.Id);
      object->GetTransform().SetParent(&troop->GetTransform(), false);
      auto* dot = object->AddComponent<SimpleDOTController>();
      dot->Initialize(multiplier, duration, tick, damage, _data.Id, stacks);
      dot->Attach(*troop);
    }
    co_return;
  }
};

class KnockbackAction final : public AAction<KnockbackActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    const TroopListPtr targets = _data.TargetInput.GetTargets(*_parameters);
    const float force = _data.KnockbackForceInput.GetValue(*_parameters);
    auto* module = dynamic_cast<TroopAIModule*>(_references.Source);
    // Stays null for a source that is not a troop's AI module; the knockback is applied all the
    // same, without a source troop.
    TroopController* source = module ? &module->Troop() : nullptr;
    for (TroopController* troop : Snapshot(*targets))
      TroopCombatController::ApplyKnockback(troop, force, source, _data.AllowKnockbackOnlyToSide, std::nullopt);
    // The output is the full target list, not just the troops that were actually moved.
    if (_data.KnockbackedTroopOutput) _parameters->SetParameter(_data.KnockbackedTroopOutput, targets);
    co_return;
  }
};

// Wraps the designer's actions in a fixed order: block movement, trigger, wind-up, the actions,
// recovery, unblock. With blocking and a trigger set, two designer actions make seven children;
// with neither they make four, as both waits are added regardless of their length.
class AnimatedAction final : public ACompositeAction<AnimatedActionData> {
 public:
  AnimatedAction(const AnimatedActionData& data, const ActionReferences& references, const Parameters& parameters)
      : ACompositeAction(data, references, parameters),
        _block(true),
        _unblock(false),
        _trigger(data.AnimationTrigger),
        _windUp(data.WindUpDuration),
        _recovery(data.RecoveryDuration) {
    if (data.BlockMovement) _actions.push_back(_block.CreateAction(references, parameters));
    if (!data.AnimationTrigger.empty()) _actions.push_back(_trigger.CreateAction(references, parameters));
    _actions.push_back(_windUp.CreateAction(references, parameters));
    for (const ActionDataPtr& record : data.Actions) _actions.push_back(record->CreateAction(references, parameters));
    _actions.push_back(_recovery.CreateAction(references, parameters));
    if (data.BlockMovement) _actions.push_back(_unblock.CreateAction(references, parameters));
  }

 protected:
  engine::Task<> Execute() override { co_await ExecuteActionsAsync(_actions); }

 private:
  // The records of the children it adds, declared before the children built from them.
  SetMovementActionData _block, _unblock;
  // Copies the trigger name into a record of its own, which lives as long as this action and so
  // outlasts the child's use of it.
  AnimationSetTriggerActionData _trigger;
  WaitActionData _windUp, _recovery;
  ActionList _actions;
};

class AnimationSetTriggerAction final : public AAction<AnimationSetTriggerActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    // A source without a scene view skips the trigger without an error, and the sequence goes on.
    if (_references.SourceView) _references.SourceView->SetAnimationTrigger(_data.TriggerName);
    co_return;
  }
};

}  // namespace

// The action keeps a reference to this record, so the record must stay alive and in place until
// the execution is gone. With a store in the references, the returned pointer does not own the
// action; this holds for each CreateAction below.
ActionPtr AttackActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<AttackAction>(*this, r, p);
}
ActionPtr ApplyOnHitData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<ApplyOnHit>(*this, r, p);
}
ActionPtr ModifyOnHitActionsData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<ModifyOnHitActions>(*this, r, p);
}
ActionPtr DOTActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<DOTAction>(*this, r, p);
}
ActionPtr KnockbackActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<KnockbackAction>(*this, r, p);
}
ActionPtr AnimatedActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<AnimatedAction>(*this, r, p);
}
ActionPtr AnimationSetTriggerActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<AnimationSetTriggerAction>(*this, r, p);
}
