/*
 * Connects tutorial identifiers to live screen objects. A TutorialTarget announces itself to the
 * scene's registry at the moment its setting names, and the registry also collects existing
 * targets when it wakes, so either may come up first. Lookups go through handles, so an entry
 * whose object was destroyed gives null.
 */
#include "game/ui/tutorial/TutorialTargetRegistry.h"

#include "game/core/utilities/SceneSingleton.h"

TutorialTargetRegistry* TutorialTargetRegistry::Instance() {
  return SceneSingleton<TutorialTargetRegistry>::Instance();
}

// Screens built before the registry have their targets taken up now.
void TutorialTargetRegistry::Awake() {
  if (!SceneSingleton<TutorialTargetRegistry>::Claim(this)) return;
  // Calls RegisterTarget whatever the target's own setting; if the target registers again later,
  // it replaces itself without an event.
  for (TutorialTarget* target : engine::Object::FindObjectsOfType<TutorialTarget>()) target->RegisterTarget();
}
void TutorialTargetRegistry::OnDestroy() { SceneSingleton<TutorialTargetRegistry>::Release(this); }

void TutorialTargetRegistry::Register(const std::string& id, engine::GameObject* object) {
  if (id.empty() || !object || object->IsDestroyed()) return;
  auto& entry = _targets[id];
  // An entry whose object was destroyed also counts as new, so a rebuilt screen raises the event
  // again. The event follows the assignment, so a listener can already look the target up.
  bool isNew = !entry;
  entry = object;
  if (isNew) OnNewTargetRegistered.Invoke(id);
}

void TutorialTargetRegistry::Unregister(const std::string& id) {
  if (!id.empty()) _targets.erase(id);
}

// If A and then B register the same identifier, A's removal leaves B in place. An entry with a
// dead handle is removed whoever asks.
void TutorialTargetRegistry::Unregister(const std::string& id, const engine::GameObject& object) {
  auto found = _targets.find(id);
  if (found != _targets.end() && (!found->second || found->second.Get() == &object)) _targets.erase(found);
}

engine::GameObject* TutorialTargetRegistry::GetTarget(const std::string& id) const {
  auto found = _targets.find(id);
  return found == _targets.end() ? nullptr : found->second.Get();
}

// The result can be shorter than the list, so positions need not match; an identifier listed twice
// gives its object twice.
std::vector<engine::GameObject*> TutorialTargetRegistry::GetTargets(const std::vector<std::string>& ids) const {
  std::vector<engine::GameObject*> found;
  for (const auto& id : ids)
    if (engine::GameObject* object = GetTarget(id)) found.push_back(object);
  return found;
}

std::vector<engine::Transform*> TutorialTargetRegistry::GetTargetsTransform(
    const std::vector<std::string>& ids) const {
  std::vector<engine::Transform*> found;
  for (engine::GameObject* object : GetTargets(ids)) found.push_back(&object->GetTransform());
  return found;
}

void TutorialTarget::RegisterTarget() {
  if (auto* registry = TutorialTargetRegistry::Instance()) registry->Register(TargetID, &GetGameObject());
}

void TutorialTarget::UnregisterTarget() {
  if (auto* registry = TutorialTargetRegistry::Instance()) registry->Unregister(TargetID, GetGameObject());
}

void TutorialTarget::Awake() {
  if (registerBehaviourType == RegisterBehaviour::OnCreate) RegisterTarget();
}
void TutorialTarget::Start() {
  if (registerBehaviourType == RegisterBehaviour::OnStart) RegisterTarget();
}
void TutorialTarget::OnEnable() {
  if (registerBehaviourType == RegisterBehaviour::OnEnable) RegisterTarget();
}
void TutorialTarget::OnDisable() {
  // Raised before unregistering, so listeners can still find the object by its identifier.
  OnTargetDisabled.Invoke();
  if (registerBehaviourType == RegisterBehaviour::OnEnable) UnregisterTarget();
}
// Targets registered on creation or start stay registered while disabled and leave here; for the
// others this finds nothing left to remove.
void TutorialTarget::OnDestroy() { UnregisterTarget(); }
