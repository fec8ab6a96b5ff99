/*
 * Fires projectiles as skill actions and runs a sequence of further actions for their hits. The
 * action clears its outputs, finds the spawn position, lets a launcher spawn and launch the
 * projectile, and then subscribes a hit sequence to it. Each sequence works on its own copy of the
 * parameters as they stood just after launch, while hit results are also written to the skill's
 * shared container. Missing sources, a failed targeting or a missing service end the action
 * without a shot.
 */
#include "game/battle/troops/skillsystem/projectiles/ProjectileActions.h"

#include "game/core/sequences/SequenceService.h"
#include "game/battle/troops/skillsystem/SkillLog.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileService.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/kinds/WarnOnce.h"
#include "game/kernel/BaseGameContext.h"

namespace {

ProjectileService* Service() {
  ProjectileService* service = BaseGameContext::Get<ProjectileService>();
  if (!service) TroopKinds::WarnOnce("no projectile service", "No projectile service: data-driven projectiles are not fired.");
  return service;
}

// The on-hit sequence of one projectile: prepared at launch, and built afresh
// for every further hit (a sequence runs once).
class HitSequence {
 public:
  // The parameters must not be null, as they are copied here. Later changes to the skill's keys do
  // not reach the hit actions, though lists and modifiers inside the copy remain shared.
  HitSequence(const ProjectileActionData& data, ActionReferences references, Parameters skillParameters)
      : _data(data),
        _references(std::move(references)),
        _skillParameters(std::move(skillParameters)),
        _launchParameters(*_skillParameters) {
    Prepare();
  }

  void OnHit(AProjectile& projectile, TroopController* troop) {
    if (_data.ActionsOnHit.empty() || _references.OwnerGone()) return;
    // An earlier hit has taken the runner, so this one needs a new runner and a new container.
    if (!_runner) Prepare();
    if (_data.TargetHitOutput) {
      // Written twice on purpose: the skill's container shows the latest hit to its other actions,
      // while the hit's own container keeps this troop for its sequence even if another hit
      // follows.
      _skillParameters->SetParameter(_data.TargetHitOutput, TroopRef(troop));
      _hitParameters->SetParameter(_data.TargetHitOutput, TroopRef(troop));
    }
    if (_data.ProjectileHitPositionOutput)
      if (engine::GameObject* object = projectile.gameObject.Get()) {
        _skillParameters->SetParameter(_data.ProjectileHitPositionOutput, object->GetTransform().Position());
        _hitParameters->SetParameter(_data.ProjectileHitPositionOutput, object->GetTransform().Position());
      }
    // Moving leaves _runner null, which tells the next hit to prepare again. Without a sequence
    // service the runner is simply dropped.
    std::shared_ptr<ActionSequenceRunner> runner = std::move(_runner);
    if (SequenceService* sequences = SequenceServiceExtensions::GetSequenceService()) sequences->StartNewSequence(runner);
  }

 private:
  void Prepare() {
    // The container has to exist before the actions are created, because they are bound to it.
    // Starting from the launch copy keeps one hit's outputs out of the next hit's container.
    _hitParameters = std::make_shared<ParametersContainer>(_launchParameters);
    _runner = std::make_shared<ActionSequenceRunner>(CreateActions(_data.ActionsOnHit, _references, _hitParameters),
                                                     "ProjectileHit", nullptr, _references.Owner);
  }

  // Held by reference, so the action data must outlive every projectile launched from it.
  const ProjectileActionData& _data;
  ActionReferences _references;
  Parameters _skillParameters;
  // Must stay declared after _skillParameters: members are initialised in declaration order, and
  // this one is copied from it.
  ParametersContainer _launchParameters;
  Parameters _hitParameters;
  std::shared_ptr<ActionSequenceRunner> _runner;
};

class ProjectileAction final : public AAction<ProjectileActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    // Old outputs go first, so an action that ends early does not leave the previous shot's
    // projectile or hit position behind.
    if (_data.ProjectileOutput) _parameters->RemoveParameter(_data.ProjectileOutput);
    if (_data.ProjectileHitPositionOutput) _parameters->RemoveParameter(_data.ProjectileHitPositionOutput);
    if (!_references.SourceView || !_references.TargetingSource) co_return;
    const bool enemy = !_references.Source->IsAlly();
    // An enemy without a prefab of its own uses the common one.
    const std::string& prefab = enemy && !_data.NmyPrefab.empty() ? _data.NmyPrefab : _data.Prefab;
    // Read before targeting runs, so a value that targeting stores in the parameters does not
    // change this spawn point.
    engine::Vector3 position = _data.SpawnPosition.GetValue(*_parameters);
    if (!_data.IsSpawnPositionWorldSpace) {
      engine::Transform* transform = _references.SourceView->SourceTransform();
      if (!transform) co_return;
      // Targeting is tried only for positions relative to the source; a world-space spawn skips it
      // and fires without looking for a target.
      if (_data.Targeting && !_data.Targeting->TryFindTarget(*_references.TargetingSource, *_parameters)) co_return;
      position = transform->TransformPoint(position);
    }
    if (!Service()) co_return;
    AProjectile* projectile = _data.ProjectileLauncher->SpawnAndLaunch(prefab, position, _references, *_parameters);
    if (!projectile) co_return;
    if (_data.ProjectileOutput)
      _parameters->SetParameter(_data.ProjectileOutput, engine::Ref<engine::GameObject>(projectile->gameObject.Get()));
    // Created after the projectile output is stored, so the launch copy contains that handle and
    // the hit actions can read it.
    auto hits = std::make_shared<HitSequence>(_data, _references, _parameters);
    // The projectile's own event holds the sequence: it lives as long as the projectile.
    projectile->attachments.push_back(
        projectile->onHit.Subscribe([hits, projectile](TroopController* troop) { hits->OnHit(*projectile, troop); }));
    // Reached only after a successful launch, so the sound goes with the shot and not with the
    // later hit, whatever the source's name suggests.
    if (IAttackAudioProvider* audio = _references.SourceView->AttackAudio())
      IAttackAudioProvider::Play(audio->BasicHitAttackSource());
  }
};

}  // namespace

AProjectile* SimpleProjectileLauncher::SpawnAndLaunch(const std::string& prefab, engine::Vector3 position,
                                                      const ActionReferences&, ParametersContainer& parameters) const {
  ProjectileService* service = Service();
  if (!service) return nullptr;
  auto* projectile = service->SpawnProjectile<SimpleProjectile>(prefab, position, _projectileData);
  // Direction and hit amount are resolved once, at launch; later changes to their keys do not
  // affect this projectile.
  projectile->Launch(_hitLayer, _directionInput.GetValue(parameters), _hitAmountInput.GetValue(parameters));
  return projectile;
}

AProjectile* TargetedProjectileLauncher::SpawnAndLaunch(const std::string& prefab, engine::Vector3 position,
                                                        const ActionReferences& references,
                                                        ParametersContainer& parameters) const {
  ProjectileService* service = Service();
  if (!service) return nullptr;
  auto* projectile = service->SpawnProjectile<TargetedProjectile>(prefab, position, _projectileData);
  TroopController* shooter = references.SourceView ? references.SourceView->SourceTroop() : nullptr;
  // Being static, it is shared by all such launches: draws continue from one launch to the next
  // instead of restarting from seed 0.
  static engine::SeededRandom standIn(0);  // a shooter that is not a troop (a test's stand-in)
  // An unset target key or a destroyed troop passes null as the target. A real shooter supplies
  // its own combat random, so its shots draw from that stream.
  projectile->Launch(parameters.GetParameter(Target).Get(), shooter ? shooter->CombatRandom() : standIn);
  return projectile;
}

ActionPtr ProjectileActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<ProjectileAction>(*this, r, p);
}

namespace {
class GenericProjectileAction final : public AAction<GenericProjectileActionData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override { co_return; }
};
}  // namespace

ActionPtr GenericProjectileActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<GenericProjectileAction>(*this, r, p);
}
