/*
 * Carries out the troop-side effects of skill records: each CreateAction at the bottom wraps its
 * record in an action class private to this file. Execute reads its inputs from the record and the
 * shared parameter container, acts on the targets or on the acting source's view, and may write a
 * result back for later actions, such as a modifier or a created object. No Execute here awaits
 * anything, so each runs through in one go. Only the movement and instantiate actions override
 * Cleanup; the others leave their effect in place when a skill is cleaned up.
 */
#include "game/battle/troops/skillsystem/actions/TroopActions.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/TroopView.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {

class SetStatModifierAction final : public AAction<SetStatModifierActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    // Each execution makes a new modifier, and all targets share that one object. The output
    // parameter therefore holds only the latest one: after two runs into the same parameter, the
    // first modifier can no longer be removed through it.
    auto modifier = std::make_shared<StatModifier>(_data.StatAmountInput.GetValue(*_parameters),
                                                   _data.StatModifierTypeInput.GetValue(*_parameters));
    modifier->Source = static_cast<const void*>(_references.Source);
    for (TroopController* troop : Snapshot(*_data.TargetInput.GetTargets(*_parameters)))
      if (troop->StatsModule && troop->StatsModule->Stats().HasStat(_data.Stat))
        troop->StatsModule->GetStat(_data.Stat).AddModifier(modifier);
    // Written even when no target had the stat, so a later removal still finds a modifier to read.
    if (_data.StatModifierOutput) _parameters->SetParameter(_data.StatModifierOutput, modifier);
    // The only coroutine keyword in this body: without it the function would be no coroutine and
    // would have to return a task itself.
    co_return;
  }
};

class RemoveStatModifierAction final : public AAction<RemoveStatModifierActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    const StatModifierRef modifier = _parameters->GetParameter(_data.StatModifierInput);
    // Targets are resolved again at this moment, not remembered from when the modifier was added.
    // The record must name the same stat and reach the same troops, or the modifier stays on those
    // it misses.
    for (TroopController* troop : Snapshot(*_data.TargetInput.GetTargets(*_parameters)))
      if (troop->StatsModule && troop->StatsModule->Stats().HasStat(_data.Stat))
        troop->StatsModule->GetStat(_data.Stat).RemoveModifier(modifier);
    co_return;
  }
};

class SetMovementAction final : public AAction<SetMovementActionData> {
 public:
  SetMovementAction(const SetMovementActionData& data, const ActionReferences& references, const Parameters& parameters)
      : AAction(data, references, parameters) {
    // Resolved once, when the action is built. Without a view or a troop the reference stays
    // empty, and both Execute and Cleanup do nothing.
    if (TroopController* troop = references.SourceView ? references.SourceView->SourceTroop() : nullptr)
      _movementController = troop->MovementController();
  }
  void Cleanup() override {
    // Runs whatever BlockMovement says, so cleaning up a releasing action also lifts a block set
    // under the same source by another action.
    if (TroopMovementController* movement = _movementController.Get()) movement->RemoveMovementBlocker(_references.Source);
  }

 protected:
  engine::Task<> Execute() override {
    if (TroopMovementController* movement = _movementController.Get()) {
      if (_data.BlockMovement)
        movement->AddMovementBlocker(_references.Source);
      else
        movement->RemoveMovementBlocker(_references.Source);
    }
    co_return;
  }

 private:
  engine::Ref<TroopMovementController> _movementController;
};

class SetDirectionAction final : public AAction<SetDirectionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    // Allies stand on the left: toward the own side is −x for them.
    const bool towardOwnSide = _data.Side == TroopSide::ALLY;
    // Side is relative to the acting troop, and any value but ALLY counts as the far side. For an
    // ally, ALLY gives true == true, so -1, and ENEMY gives +1. For an enemy, ALLY gives true ==
    // false, so +1, toward its own right side, and ENEMY gives -1.
    const float x = towardOwnSide == _references.Source->IsAlly() ? -1.0f : 1.0f;
    _parameters->SetParameter(_data.DirectionOutput, engine::Vector3{x, 0, 0});
    co_return;
  }
};

class TeleportAction final : public AAction<TeleportActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    const engine::Vector3 to = _data.TargetInput.GetTargetPosition(*_parameters);
    if (engine::Transform* transform = _references.SourceView->SourceTransform()) transform->SetPosition(to);
    co_return;
  }
};

class InstantiateAction final : public AAction<InstantiateActionData> {
 public:
  using AAction::AAction;
  // Only the object of the latest execution is tracked. Resetting the reference makes a second
  // clean-up harmless.
  void Cleanup() override {
    if (engine::GameObject* object = _instantiatedObject.Get()) engine::Object::Destroy(object);
    _instantiatedObject.Reset();
  }

 protected:
  engine::Task<> Execute() override {
    const engine::Vector3 at = _data.TargetInput.GetTargetPosition(*_parameters) + _data.PositionOffset;
    engine::GameObject* object = nullptr;
    if (const engine::Prefab* prefab = engine::Templates::Find(_data.Prefab)) object = engine::Instantiate(*prefab, at);
    // Reached both when no template is found and when instantiating one yields nothing, so from
    // here on there is an object to work with.
    if (!object) {
      object = engine::GameObject::Create(_data.Prefab);
      object->GetTransform().SetPosition(at);
    }
    // Sets the rotation outright, replacing any the template brought along, whereas PositionOffset
    // is added to the target's position.
    object->GetTransform().SetEulerAngles(_data.RotationOffset);
    _instantiatedObject = object;
    if (_data.GameObjectOutput) _parameters->SetParameter(_data.GameObjectOutput, engine::Ref<engine::GameObject>(object));
    // A lifetime of 0 or less schedules nothing, which leaves removal to Cleanup or to an action
    // reading the output parameter.
    if (_data.Lifetime > 0) engine::Object::Destroy(object, _data.Lifetime);
    co_return;
  }

 private:
  engine::Ref<engine::GameObject> _instantiatedObject;
};

class DestroyAction final : public AAction<DestroyActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    // The object must be read before the parameter is removed. The parameter goes at once even
    // with a delay, so later actions can't reach an object that is still waiting to be destroyed.
    engine::GameObject* object = _parameters->GetParameter(_data.GameObjectInput).Get();
    _parameters->RemoveParameter(_data.GameObjectInput);
    if (object) engine::Object::Destroy(object, _data.Delay);
    co_return;
  }
};

class EnableGameObjectAction final : public AAction<EnableGameObjectActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    TroopController* troop = _references.SourceView->SourceTroop();
    bool matched = false;
    // Every entry with the ID is switched, not just the first. An entry whose object is gone still
    // counts as matched, so the error is logged only for an unknown ID or a missing troop or view.
    if (TroopView* view = troop ? troop->View() : nullptr)
      for (GameObjectReference& reference : view->ReferencedGameObjects)
        if (reference.ID == _data.GameObjectID) {
          matched = true;
          if (engine::GameObject* object = reference.Object.Get()) object->SetActive(_data.Enable);
        }
    if (!matched)
      engine::Log::Error("Tried to enable or disable a game object that isn't referenced in the troop " +
                         std::string(troop && troop->Troop ? troop->Troop->Name() : ""));
    co_return;
  }
};

class AudioAction final : public AAction<AudioActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    IAttackAudioProvider* audio = _references.SourceView->AttackAudio();
    if (!audio) co_return;
    // A critical hit takes precedence and ignores CanPlayBasicHit. With no HasCrit parameter, the
    // hit counts as basic; with CanPlayBasicHit off as well, nothing plays.
    if (_data.HasCrit && _parameters->GetParameter(_data.HasCrit))
      IAttackAudioProvider::Play(audio->CriticalHitAttackSource());
    else if (_data.CanPlayBasicHit)
      IAttackAudioProvider::Play(audio->BasicHitAttackSource());
  }
};

class ExecuteAction final : public AAction<ExecuteActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    const float threshold = _data.Threshold.GetValue(*_parameters);
    // The threshold is read once, before the first kill, so all targets are measured against the
    // same value. Troops without a health controller are passed over.
    for (TroopController* troop : Snapshot(*_data.Target.GetTargets(*_parameters)))
      if (troop->HealthController() && troop->CanBeExecuted(threshold)) troop->HealthController()->KillThis();
    co_return;
  }
};

}  // namespace

ActionPtr SetStatModifierActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<SetStatModifierAction>(*this, r, p);
}
ActionPtr RemoveStatModifierActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<RemoveStatModifierAction>(*this, r, p);
}
ActionPtr SetMovementActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<SetMovementAction>(*this, r, p);
}
ActionPtr SetDirectionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<SetDirectionAction>(*this, r, p);
}
ActionPtr TeleportActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<TeleportAction>(*this, r, p);
}
ActionPtr InstantiateActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<InstantiateAction>(*this, r, p);
}
ActionPtr DestroyActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<DestroyAction>(*this, r, p);
}
ActionPtr EnableGameObjectActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<EnableGameObjectAction>(*this, r, p);
}
ActionPtr AudioActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<AudioAction>(*this, r, p);
}
ActionPtr ExecuteActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<ExecuteAction>(*this, r, p);
}
