#pragma once
// The one live tutorial engine of the scene. It instantiates the templates of
// a set that still have something to show, lets their triggers ask to launch,
// queues the asks by priority, runs one tutorial at a time as a routine on its
// object, saves the running tutorial's step at each checkpoint and its version
// at its end, and carries the data stack through which steps hand values to
// later steps. Progress lives in the player's TutorialData record.
//
// A run that fails or is cancelled undoes what its steps changed (see
// TutorialRunScope), ends at once and lets the next queued tutorial start on
// the next frame; its saved step stays at its last checkpoint.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialRunScope.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/TutorialUISystem.h"

struct TutorialData;

class TutorialSystem final : public engine::Behaviour, public ILiveTutorials {
 public:
  // The live engine, or null.
  static TutorialSystem* Instance();
  // The funnel of the set in force of the live engine; empty without one.
  static std::string FunnelName();

  // The overlay and the input interceptor of the scene (authored).
  engine::Ref<TutorialUISystem> _ui;
  engine::Ref<TutorialInputInterceptor> _inputInterceptor;
  TutorialUISystem* UI() const { return _ui.Get(); }
  TutorialInputInterceptor* InputInterceptor() const { return _inputInterceptor.Get(); }

  // Where the engine finds the player's progress: the loaded record by default.
  using ProgressSource = std::function<TutorialData*()>;
  void SetProgressSource(ProgressSource source) { _progress = std::move(source); }

  // Instantiates the set's templates that have something to show; instances
  // of an earlier call stay, and a template whose id already has a live
  // instance is not instantiated twice.
  void InitializeData(std::shared_ptr<const TutorialSystemSO> settings);
  // Moves every launch request into the queue, by priority.
  void StartTutorials();
  void Initialize(std::shared_ptr<const TutorialSystemSO> settings);
  bool IsInitialized() const override { return _isInitialized; }
  void SetIsInitialized(bool value) { _isInitialized = value; }

  void PushData(std::any value) { _dataStack.push_back(std::move(value)); }
  // The top value as a T, removed or left. An empty stack or a top of another
  // type fails the calling step.
  template <class T>
  T PopData();
  template <class T>
  T PeekData() const;
  size_t DataDepth() const { return _dataStack.size(); }

  std::vector<TutorialId> GetCurrentTutorialsIds() const override;
  bool IsTutorialCompleted(TutorialId id) override;
  std::string CurrentFunnelName() const override;
  // The running tutorial, or null.
  Tutorial* CurrentTutorial() const { return _currentTutorial.Get(); }
  // What the running tutorial's steps changed; null while none runs.
  TutorialRunScope* CurrentRun() const { return _run.get(); }

  // Called by the running tutorial.
  void SaveStep(int32_t stepIndex);
  void Completed();
  // Called by the triggers' actions.
  void Register(Tutorial& tutorial);
  void Cancel(Tutorial& tutorial);
  void Dispose(Tutorial& tutorial);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> Run(engine::Ref<Tutorial> tutorial, int32_t stepIndex);
  // Ends the running tutorial's run: its routine stops and, unless it
  // completed, what its steps changed is undone.
  void EndRun(bool completed);
  // Takes down what the overlay and the interceptor show for a run that did
  // not complete: fingers, blocker, dialog, highlight (pending or done), target.
  void ClearOverlay();
  TutorialData* Progress() const;
  std::string GetCompletedVersion(TutorialData& data, const std::string& key, int32_t step,
                                  const TutorialTemplate& tutorialTemplate);
  void Save(TutorialData& data) const;
  [[noreturn]] static void FailEmpty();
  [[noreturn]] static void FailType();

  ProgressSource _progress;
  std::shared_ptr<const TutorialSystemSO> _settings;
  std::vector<engine::Ref<Tutorial>> _tutorialsInstances;
  std::vector<engine::Ref<Tutorial>> _tutorialsToStart;
  std::vector<engine::Ref<Tutorial>> _playableTutorial;
  engine::Ref<Tutorial> _currentTutorial;
  std::unique_ptr<TutorialRunScope> _run;
  std::vector<std::any> _dataStack;
  bool _isInitialized = false;
};

template <class T>
T TutorialSystem::PeekData() const {
  if (_dataStack.empty()) FailEmpty();
  const T* value = std::any_cast<T>(&_dataStack.back());
  if (!value) FailType();
  return *value;
}

template <class T>
T TutorialSystem::PopData() {
  T value = PeekData<T>();
  _dataStack.pop_back();
  return value;
}
