/*
 * Turns tutorial templates into live instances and runs them one at a time. A trigger's launch
 * request waits in _tutorialsToStart until StartTutorials moves it to _playableTutorial, from
 * whose front Update starts the next Run. Completion, cancel, disposal and failure all end the run
 * through EndRun, which clears _currentTutorial so that a later Update can start another. Progress
 * is read from and written to the player's record under the tutorial id's text.
 */
#include "game/tutorial/TutorialSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"

namespace {

// The same text keys Tutorials and CompletedVersions in the record, so if it changes for an id,
// the progress saved under the old text is no longer found.
std::string KeyOf(TutorialId id) { return std::string(engine::json::EnumToString(id)); }

// Matches by address and also drops handles whose tutorial no longer exists.
void Remove(std::vector<engine::Ref<Tutorial>>& list, const Tutorial& tutorial) {
  std::erase_if(list, [&](const engine::Ref<Tutorial>& t) { return !t || t.Get() == &tutorial; });
}

bool Contains(const std::vector<engine::Ref<Tutorial>>& list, const Tutorial& tutorial) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<Tutorial>& t) { return t.Get() == &tutorial; });
}

}  // namespace

TutorialSystem* TutorialSystem::Instance() { return SceneSingleton<TutorialSystem>::Instance(); }

std::string TutorialSystem::FunnelName() {
  const TutorialSystem* system = Instance();
  return system ? system->CurrentFunnelName() : std::string();
}

std::string TutorialSystem::CurrentFunnelName() const { return _settings ? _settings->FunnelName : std::string(); }

void TutorialSystem::Awake() {
  _isInitialized = false;
  SceneSingleton<TutorialSystem>::Claim(this);
  // The features below the tutorials ask the live engine through this.
  TutorialHelpers::SetLiveTutorialsLookup([]() -> ILiveTutorials* { return Instance(); });
}

void TutorialSystem::OnDestroy() {
  // The scene is going: what a running step holds (board locks, the blocker)
  // is given back like a cancel, and no trigger calls back afterwards.
  if (_run) EndRun(false);
  // Calls Tutorial::Dispose directly: this class's own Dispose would erase entries from the list
  // being walked.
  for (auto& t : _tutorialsInstances)
    if (t) t->Dispose();
  SceneSingleton<TutorialSystem>::Release(this);
}

// A source that was set wins even when it returns null; the loaded record is not tried then.
TutorialData* TutorialSystem::Progress() const {
  return _progress ? _progress() : CairnManager::Find<TutorialData>();
}

void TutorialSystem::Save(TutorialData& data) const { data.Save(); }

void TutorialSystem::FailEmpty() { throw engine::InvalidOperation("The tutorial data stack is empty"); }
void TutorialSystem::FailType() {
  throw engine::InvalidCast("The top of the tutorial data stack is not of the type the step reads");
}

// Fills a missing version once, then returns the stored one without saving. With step 3 of 8 and
// version "1.2", the first call records "1.2" and 8 but returns the default version; the next call
// returns "1.2". With step 0 or -1 only the default version is recorded and the step stays.
std::string TutorialSystem::GetCompletedVersion(TutorialData& data, const std::string& key, int32_t step,
                                                const TutorialTemplate& tutorialTemplate) {
  const std::string& completed = data.CompletedVersions[key];
  if (!completed.empty()) return completed;
  // Progress saved before versions were kept: a started tutorial counts as
  // run to the end of the version it has now; this pass still sees "0.0".
  if (step > 0) {
    data.CompletedVersions[key] = tutorialTemplate.Version();
    data.Tutorials[key] = tutorialTemplate.StepsLength();
  } else {
    data.CompletedVersions[key] = std::string(TutorialVersions::DEFAULT_VERSION);
  }
  Save(data);
  return std::string(TutorialVersions::DEFAULT_VERSION);
}

void TutorialSystem::InitializeData(std::shared_ptr<const TutorialSystemSO> settings) {
  _settings = std::move(settings);
  // Requests still waiting from an earlier call are dropped, while tutorials already in
  // _playableTutorial stay queued.
  _tutorialsToStart.clear();
  TutorialData* data = Progress();
  if (!_settings || !data) {
    engine::Log::Error(_settings ? "Tutorials cannot start: the player's tutorial record is not loaded"
                                 : "Tutorials cannot start: no tutorial set");
    return;
  }
  for (const auto& tutorialTemplate : _settings->Tutorials) {
    TutorialId id = tutorialTemplate->Id();
    // A second pass must not run a tutorial that already has a live instance
    // twice (and grant its rewards twice).
    if (std::any_of(_tutorialsInstances.begin(), _tutorialsInstances.end(),
                    [&](const engine::Ref<Tutorial>& t) { return t && t->Id() == id; }))
      continue;
    std::string key = KeyOf(id);
    // -1 stands for no step saved yet; the empty version makes GetCompletedVersion fill it in
    // below.
    if (!data->Tutorials.contains(key)) data->Tutorials[key] = -1;
    if (!data->CompletedVersions.contains(key)) data->CompletedVersions[key] = "";
    int32_t step = data->Tutorials[key];
    std::string completed = GetCompletedVersion(*data, key, step, *tutorialTemplate);
    TutorialStatus status =
        Tutorial::GetStatus(tutorialTemplate->Version(), tutorialTemplate->StepsLength(), step, completed);
    // A completed tutorial gets no instance, and so no triggers, unless it can be replayed.
    if (status == TutorialStatus::Completed && !tutorialTemplate->Replayable()) continue;

    auto* object = engine::GameObject::Create(key, &GetTransform());
    auto* tutorial = object->AddComponent<Tutorial>();
    tutorial->SetContent(tutorialTemplate->Instantiate());
    // Listed before Initialize, so that a dispose action called from within Initialize already
    // finds the instance to remove.
    _tutorialsInstances.emplace_back(tutorial);
    // The actions hold handles instead of plain pointers and test both, so a trigger that calls
    // after the tutorial or the engine is gone does nothing.
    engine::Ref<Tutorial> handle(tutorial);
    engine::Ref<TutorialSystem> self(this);
    TutorialHandlerActions actions{
        .launch =
            [self, handle] {
              if (self && handle && !Contains(self->_tutorialsToStart, *handle))
                self->_tutorialsToStart.push_back(handle);
            },
        .cancel = [self, handle] { if (self && handle) self->Cancel(*handle); },
        .dispose = [self, handle] { if (self && handle) self->Dispose(*handle); },
    };
    tutorial->Initialize(*this, status, std::move(actions));
  }
  // Reached only with a set and a record; the early return above leaves the flag as it was.
  _isInitialized = true;
}

void TutorialSystem::StartTutorials() {
  auto requests = std::move(_tutorialsToStart);
  _tutorialsToStart.clear();
  for (auto& t : requests)
    if (t) Register(*t);
}

void TutorialSystem::Initialize(std::shared_ptr<const TutorialSystemSO> settings) {
  // Must come first: InitializeData clears the waiting requests, and those made while it
  // initializes the instances are what StartTutorials then queues.
  InitializeData(std::move(settings));
  StartTutorials();
}

// A lower priority number runs earlier. The insertion point is the first entry with a strictly
// greater number, so equals keep their order of arrival: a 3 joining 1, 3, 5 lands between the 3
// and the 5. A tutorial that is running or already queued is ignored.
void TutorialSystem::Register(Tutorial& tutorial) {
  if (_currentTutorial == &tutorial || Contains(_playableTutorial, tutorial)) return;
  auto at = std::find_if(_playableTutorial.begin(), _playableTutorial.end(),
                         [&](const engine::Ref<Tutorial>& t) { return t && t->Priority() > tutorial.Priority(); });
  _playableTutorial.emplace(at, &tutorial);
}

void TutorialSystem::Update() {
  if (_currentTutorial) return;
  std::erase_if(_playableTutorial, [](const engine::Ref<Tutorial>& t) { return !t; });
  if (_playableTutorial.empty()) return;
  engine::Ref<Tutorial> next = _playableTutorial.front();
  _playableTutorial.erase(_playableTutorial.begin());
  TutorialData* data = Progress();
  if (!data) return;
  std::string key = KeyOf(next->Id());
  int32_t start = 0;
  // Only a started tutorial that cannot be replayed resumes: a saved 4 gives start 4. Any other
  // begins at 0 and has its saved step reset to -1.
  if (!next->Replayable() && next->Status() != TutorialStatus::Unstarted)
    start = data->Tutorials[key];
  else
    data->Tutorials[key] = -1;  // written with the record's next save
  // The current tutorial and its scope are set before the routine starts, because SaveStep and
  // Completed do nothing without a current tutorial. The scope notes the stack depth to which an
  // aborted run is cut back.
  _currentTutorial = next;
  _run = std::make_unique<TutorialRunScope>(_dataStack.size());
  StartCoroutine(Run(next, std::max(start, 0)));
}

engine::Task<> TutorialSystem::Run(engine::Ref<Tutorial> tutorial, int32_t stepIndex) {
  std::exception_ptr failure;
  try {
    co_await tutorial->Launch(stepIndex);
  } catch (...) {
    failure = std::current_exception();
  }
  // A normal return needs no work here, since a successful run is ended by Completed.
  if (!failure) co_return;
  engine::Log::Error("Tutorial " + KeyOf(tutorial ? tutorial->Id() : TutorialId::Core) +
                     " failed: " + engine::ExceptionMessage(failure));
  // The run may have been ended already, or another tutorial may have become current; only this
  // tutorial's own run is ended here.
  if (tutorial && _currentTutorial == tutorial) EndRun(false);
}

// Both members are emptied before any undoing, so a nested call finds no run and returns. No
// routine is stopped here: Cancel and Dispose do that before they call this. A completed run keeps
// its overlay and the data it pushed.
void TutorialSystem::EndRun(bool completed) {
  _currentTutorial.Reset();
  auto run = std::move(_run);
  if (!run) return;
  if (completed) {
    run->Finish();
    return;
  }
  ClearOverlay();
  run->Abort();
  // Values pushed during the run are dropped: a depth of 2 at the start and 5 now goes back to 2.
  // Values the run popped from below that depth are not restored.
  if (_dataStack.size() > run->DataDepth()) _dataStack.resize(run->DataDepth());
}

void TutorialSystem::ClearOverlay() {
  if (TutorialUISystem* ui = UI()) {
    ui->HideFinger();
    ui->ToggleInteractionBlocker(false);
    if (Dialog* dialog = ui->GetDialog()) dialog->Close();
    ui->CancelPendingHighlight();
    ui->HideHighlight(true, true);
    ui->HideHighlight(false, false);
  }
  if (TutorialInputInterceptor* interceptor = InputInterceptor()) {
    interceptor->ClearTarget();
    interceptor->ClearInterceptAction();
  }
}

// The index stored here is the one Update reads when it resumes the tutorial.
void TutorialSystem::SaveStep(int32_t stepIndex) {
  Tutorial* current = CurrentTutorial();
  TutorialData* data = Progress();
  if (!current || !data) return;
  data->Tutorials[KeyOf(current->Id())] = stepIndex;
  Save(*data);
}

void TutorialSystem::Completed() {
  Tutorial* current = CurrentTutorial();
  TutorialData* data = Progress();
  if (!current || !data) return;
  data->CompletedVersions[KeyOf(current->Id())] = current->Version();
  Save(*data);
  // Has to precede Dispose, which would otherwise still find the tutorial current and end the run
  // as an aborted one. The version is saved before this because EndRun clears _currentTutorial.
  EndRun(true);
  Dispose(*current);
}

// Writes 0 over the saved step even when the tutorial is not running, whereas a run that fails
// keeps its last saved step. A tutorial that is not current keeps its instance and its place in
// the queue.
void TutorialSystem::Cancel(Tutorial& tutorial) {
  if (TutorialData* data = Progress()) {
    data->Tutorials[KeyOf(tutorial.Id())] = 0;
    Save(*data);
  }
  if (_currentTutorial != &tutorial) return;
  // The routine may be the one calling: a stopped routine is never resumed
  // and its frame goes at the end of the frame.
  StopAllCoroutines();
  EndRun(false);
}

void TutorialSystem::Dispose(Tutorial& tutorial) {
  if (_currentTutorial == &tutorial) {
    // A trigger dropping the tutorial that runs: its steps must not run on.
    StopAllCoroutines();
    EndRun(false);
  }
  // The handles leave all three lists before the object is destroyed, so Update cannot pick this
  // tutorial again. The saved progress is not touched.
  Remove(_tutorialsInstances, tutorial);
  Remove(_tutorialsToStart, tutorial);
  Remove(_playableTutorial, tutorial);
  tutorial.Dispose();
  engine::Object::Destroy(&tutorial.GetGameObject());
}

// Lists every live instance, in order of creation, whether it runs, is queued or still waits for
// its trigger.
std::vector<TutorialId> TutorialSystem::GetCurrentTutorialsIds() const {
  std::vector<TutorialId> ids;
  for (const auto& t : _tutorialsInstances)
    if (t) ids.push_back(t->Id());
  return ids;
}

// Not const, because GetCompletedVersion may fill in a missing version and save the record.
bool TutorialSystem::IsTutorialCompleted(TutorialId id) {
  if (!_settings) return false;
  const TutorialTemplate* tutorialTemplate = _settings->GetTutorial(id);
  TutorialData* data = Progress();
  std::string key = KeyOf(id);
  // Testing with contains first keeps operator[] below from adding entries for a tutorial the
  // record does not know.
  if (!tutorialTemplate || !data || !data->Tutorials.contains(key) || !data->CompletedVersions.contains(key))
    return false;
  int32_t step = data->Tutorials[key];
  std::string completed = GetCompletedVersion(*data, key, step, *tutorialTemplate);
  return Tutorial::GetStatus(tutorialTemplate->Version(), tutorialTemplate->StepsLength(), step, completed) ==
         TutorialStatus::Completed;
}
