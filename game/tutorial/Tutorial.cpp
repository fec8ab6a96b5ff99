/*
 * Carries one tutorial from set-up to completion. Initialize stores the engine that Launch later
 * runs its steps with and saves through, so it has to come first. Launch awaits the steps strictly
 * one after another and saves progress only at checkpoints and at the end. The static status check
 * turns a saved step and version back into a state without needing a live instance.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/Templates.h"
#include "game/tutorial/TutorialVisuals.h"
#include "engine/log/Log.h"
#include "game/tutorial/TutorialSystem.h"

void Tutorial::Initialize(TutorialSystem& system, TutorialStatus status, TutorialHandlerActions actions) {
  _system = &system;
  _status = status;
  if (!_content._visuals.empty()) {
    if (const engine::Prefab* visuals = TutorialVisuals::Find(_content._visuals))
      _visualsRoot = engine::Instantiate(*visuals, &GetTransform());
    else
      engine::Log::Error("Tutorial " + std::string(engine::json::EnumToString(Id())) + ": no objects are built as Tutorials/Visuals/" +
                         _content._visuals + "; its steps find none of them");
  }
  // Comes last because the trigger may ask to launch inside this very call, when the engine
  // pointer and the visuals must already be in place.
  if (_content._handler) _content._handler->Initialize(std::move(actions));
}

engine::GameObject* Tutorial::FindLocal(const std::string& path) const {
  engine::GameObject* root = _visualsRoot.Get();
  if (!root) return nullptr;
  engine::Transform* found = root->GetTransform().Find(path);
  return found ? &found->GetGameObject() : nullptr;
}

engine::Task<> Tutorial::Launch(int32_t stepIndex) {
  const auto& steps = _content._steps;
  int32_t index = stepIndex;
  // A resume never reruns what came before it; it also passes over what may
  // be skipped, up to the first step that may not.
  if (index != 0)
    while (index < StepsLength() &&
           (steps[index]->IsSkippable() || dynamic_cast<const Checkpoint*>(steps[index].get())))
      ++index;
  for (; index < StepsLength(); ++index) {
    co_await steps[index]->Execute(*_system);
    // The checkpoint's own index is saved. With the steps A, checkpoint, skippable B and
    // unskippable C, the save is 1; a resume from 1 passes over the checkpoint and B and starts at
    // C, index 3.
    if (dynamic_cast<const Checkpoint*>(steps[index].get())) _system->SaveStep(index);
  }
  _system->SaveStep(StepsLength());
  _system->Completed();
}

void Tutorial::Dispose() {
  if (_content._handler) _content._handler->Dispose();
}

TutorialStatus Tutorial::GetStatus(const std::string& version, int32_t stepsLength, int32_t step,
                                   const std::string& completedVersion) {
  if (completedVersion.empty()) return TutorialStatus::Unstarted;
  switch (TutorialVersions::Compare(completedVersion, version)) {
    case VersionRelation::Same:
      return TutorialStatus::Completed;
    case VersionRelation::NewerMinor:
      // Here the saved step decides: a saved 5 is Completed against 5 steps, but Started once the
      // template has 7.
      return step < stepsLength ? TutorialStatus::Started : TutorialStatus::Completed;
    case VersionRelation::NewerMajor:
      break;
  }
  return TutorialStatus::Unstarted;
}
