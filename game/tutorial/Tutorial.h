#pragma once
// One tutorial: the authored content of its template and, once instantiated
// under the engine's object, the status the engine computed for it.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/tutorial/ITutorialHandler.h"
#include "game/tutorial/TutorialStep.h"
#include "game/data/tutorial/TutorialTypes.h"

class TutorialSystem;

// What a template authors.
struct TutorialContent {
  TutorialId Id = TutorialId::Core;
  bool Replayable = false;
  std::string Version = std::string(TutorialVersions::DEFAULT_VERSION);
  int32_t Priority = 0;
  // The builder of the template's own objects (see TutorialVisuals); empty: none.
  std::string _visuals;
  std::unique_ptr<ITutorialHandler> _handler;
  std::vector<std::unique_ptr<ATutorialStep>> _steps;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &TutorialContent::Id), Field("Replayable", &TutorialContent::Replayable),
                      Field("Version", &TutorialContent::Version), Field("Priority", &TutorialContent::Priority),
                      Field("_visuals", &TutorialContent::_visuals), Field("_handler", &TutorialContent::_handler),
                      Field("_steps", &TutorialContent::_steps)};
  }
};

class Tutorial final : public engine::Behaviour {
 public:
  TutorialId Id() const { return _content.Id; }
  bool Replayable() const { return _content.Replayable; }
  const std::string& Version() const { return _content.Version; }
  int32_t Priority() const { return _content.Priority; }
  int32_t StepsLength() const { return static_cast<int32_t>(_content._steps.size()); }
  TutorialStatus Status() const { return _status; }

  // Takes the content of a fresh copy of its template.
  void SetContent(TutorialContent content) { _content = std::move(content); }
  // Stores the engine and status, builds the template's own objects under
  // this tutorial, then starts the trigger with the actions.
  void Initialize(TutorialSystem& system, TutorialStatus status, TutorialHandlerActions actions);
  // One of the template's own objects by its path under their root ("Hand",
  // "Arrow/Tip"); null when absent or when the template has none.
  engine::GameObject* FindLocal(const std::string& path) const;
  // Runs the steps from `stepIndex` (past the skippable steps and checkpoints
  // of a resume) to the end, saving at each checkpoint, then completes.
  engine::Task<> Launch(int32_t stepIndex);
  void Dispose();

  // The status of a saved step and completed version against this content.
  TutorialStatus GetStatus(int32_t step, const std::string& completedVersion) const {
    return GetStatus(Version(), StepsLength(), step, completedVersion);
  }
  // The same against a template's version and length.
  static TutorialStatus GetStatus(const std::string& version, int32_t stepsLength, int32_t step,
                                  const std::string& completedVersion);

 private:
  TutorialContent _content;
  TutorialStatus _status = TutorialStatus::Unstarted;
  TutorialSystem* _system = nullptr;
  engine::Ref<engine::GameObject> _visualsRoot;
};
