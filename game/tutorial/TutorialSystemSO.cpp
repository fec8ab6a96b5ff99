/*
 * Turns tutorial JSON into checked templates and groups them into sets. Load reads a set's record
 * and fetches each listed template through LoadTemplate, which hands the text to FromText.
 * FromText fills a trial TutorialContent just to check it, then keeps the parsed JSON, from which
 * Instantiate fills a new copy for each run. Results are shared by path in two static maps, which
 * are used without a lock, so loading must stay on one thread.
 */
#include "game/tutorial/TutorialSystemSO.h"

#include <map>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/tutorial/steps/GameFlowSteps.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

namespace {

engine::json::ReadOptions Options(const std::string& path) {
  engine::json::ReadOptions options;
  options.context = path;
  return options;
}

// Returns the first reason found to reject the content, or an empty string to accept it. The read
// result comes first because a failed read may leave the content partly filled, and the later
// checks would then blame the wrong thing.
std::string Refusal(const TutorialContent& content, const engine::json::ReadResult& read) {
  if (!read.ok()) return read.errors.front();
  if (!content._handler) return "it has no trigger (_handler)";
  for (const auto& step : content._steps) {
    if (!step) return "one of its steps is empty";
    // Its objects would never be found.
    if (auto* set = dynamic_cast<const SetActive*>(step.get());
        set && set->_targetType == TargetType::Reference && content._visuals.empty())
      return "a SetActive step names its own objects and the template builds none (_visuals)";
  }
  if (!content.Replayable && content.Version == TutorialVersions::DEFAULT_VERSION)
    return "its version is 0.0 and it is not replayable, so it would never run";
  return {};
}

// Whether the steps leave the blocker up at their end: a tutorial that does
// so blocks the player's screen after it has gone (a run that fails takes it
// down, one that completes hands it on).
bool LeavesBlockerUp(const std::vector<std::unique_ptr<ATutorialStep>>& steps, bool up) {
  // `up` carries the blocker's state from step to step. After a DisableUIInteraction, a branch
  // holding only an EnableUIInteraction returns false, but false || true keeps `up` true, since
  // the branch may be skipped.
  for (const auto& step : steps) {
    if (dynamic_cast<const DisableUIInteraction*>(step.get())) up = true;
    if (dynamic_cast<const EnableUIInteraction*>(step.get()) || dynamic_cast<const LeadPlayerToStartFight*>(step.get()))
      up = false;
    // A branch may or may not run: it counts when it puts the blocker up.
    if (auto* branch = dynamic_cast<const ConditionalStep*>(step.get())) up = LeavesBlockerUp(branch->_steps, up) || up;
  }
  return up;
}

// The set as it stands in JSON, with templates still given as paths; Load resolves them into the
// TutorialSystemSO that callers see.
struct SetRecord {
  std::string FunnelName;
  std::vector<std::string> Tutorials;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("FunnelName", &SetRecord::FunnelName), Field("Tutorials", &SetRecord::Tutorials)};
  }
};

// Authored content does not change while the process runs.
struct Library {
  std::map<std::string, std::shared_ptr<const TutorialTemplate>> templates;  // null: refused
  // A null here is a set that was missing or refused, kept so that it is neither read nor logged
  // again.
  std::map<std::string, std::shared_ptr<const TutorialSystemSO>> sets;
};

Library& L() {
  static Library library;
  return library;
}

// Logs its own failures, so a caller gets an empty result and needs no message of its own.
std::optional<engine::json::Json> ReadAsset(const std::string& path) {
  auto text = engine::Resources::ReadText(path + ".json");
  if (!text) {
    engine::Log::Error("Tutorial asset " + path + " is missing");
    return std::nullopt;
  }
  std::string error;
  auto json = engine::json::Parse(*text, &error);
  if (!json) engine::Log::Error("Tutorial asset " + path + " does not read: " + error);
  return json;
}

std::shared_ptr<const TutorialTemplate> LoadTemplate(const std::string& path) {
  auto found = L().templates.find(path);
  // The entry found may be null: an earlier failure is returned as it was, without another read.
  if (found != L().templates.end()) return found->second;
  std::shared_ptr<const TutorialTemplate> loaded;
  if (auto text = engine::Resources::ReadText(path + ".json"))
    loaded = TutorialTemplate::FromText(path, *text);
  else
    engine::Log::Error("Tutorial template " + path + " is missing");
  L().templates.emplace(path, loaded);
  return loaded;
}

}  // namespace

std::unique_ptr<TutorialTemplate> TutorialTemplate::FromText(const std::string& path, std::string_view text) {
  // The step and trigger kinds must be known before Populate can create them by name. This runs
  // for every template, so registering has to bear repetition.
  TutorialSteps::RegisterTypes();
  TutorialTriggers::RegisterTypes();
  std::string error;
  auto json = engine::json::Parse(text, &error);
  if (!json || !json->is_object()) {
    engine::Log::Error("Tutorial template " + path + " is refused: " + (json ? "it is not an object" : error));
    return nullptr;
  }
  TutorialContent content;
  // Populate is an argument, so it has finished filling `content` before the body of Refusal looks
  // at it through its reference.
  std::string refusal = Refusal(content, engine::json::Populate(*json, content, Options(path)));
  if (!refusal.empty()) {
    engine::Log::Error("Tutorial template " + path + " is refused: " + refusal);
    return nullptr;
  }
  // This is a warning and not a refusal: the template is still made and can run.
  if (LeavesBlockerUp(content._steps, false))
    engine::Log::Warning("Tutorial template " + path + " shows the input blocker and does not hide it before its end");
  auto made = std::unique_ptr<TutorialTemplate>(new TutorialTemplate());
  made->_path = path;
  // The JSON is moved only now, after Populate has read it. The trial content ends with this
  // function, so the values needed without instantiating are copied out below.
  made->_json = std::move(*json);
  made->_id = content.Id;
  made->_replayable = content.Replayable;
  made->_version = content.Version;
  // Counts top-level steps: two plain steps and a ConditionalStep holding four others give 3.
  made->_stepsLength = static_cast<int32_t>(content._steps.size());
  return made;
}

TutorialContent TutorialTemplate::Instantiate() const {
  TutorialContent content;
  (void)engine::json::Populate(_json, content, Options(_path));  // checked when it was read
  return content;
}

const TutorialTemplate* TutorialSystemSO::GetTutorial(TutorialId id) const {
  // Load adds no null entries, so they are dereferenced unchecked; code that fills the list
  // another way must keep to that. The pointer returned is not an owner and needs the set, or
  // another holder of the template, to stay alive.
  for (const auto& t : Tutorials)
    if (t->Id() == id) return t.get();
  return nullptr;
}

std::shared_ptr<const TutorialSystemSO> TutorialSystemSO::Load(const std::string& path) {
  auto found = L().sets.find(path);
  if (found != L().sets.end()) return found->second;
  std::shared_ptr<TutorialSystemSO> set;
  if (auto json = ReadAsset(path)) {
    SetRecord record;
    auto read = engine::json::Populate(*json, record, Options(path));
    if (read.ok()) {
      set = std::make_shared<TutorialSystemSO>();
      set->FunnelName = record.FunnelName;
      // The authored order is kept, and it decides which template GetTutorial returns when two
      // share an id. If every template fails, the set is still non-null, with an empty list.
      for (const auto& templatePath : record.Tutorials)
        if (auto t = LoadTemplate(templatePath)) set->Tutorials.push_back(std::move(t));
    } else {
      engine::Log::Error("Tutorial set " + path + " is refused: " + read.errors.front());
    }
  }
  L().sets.emplace(path, set);
  return set;
}
