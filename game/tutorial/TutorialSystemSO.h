#pragma once
// A tutorial set: the funnel its steps report under and the templates of one
// variant of the first-time experience. Templates are designer data, read and
// checked once per process; each instance is a fresh copy made from the
// checked text, so no run can change what the next one starts from.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "game/tutorial/Tutorial.h"

class TutorialTemplate {
 public:
  // Null (logged, naming `path`) for a template that does not read whole: an
  // unknown kind, a missing trigger or step, or a version "0.0" on a tutorial
  // meant to run once, which would silence it for every player.
  static std::unique_ptr<TutorialTemplate> FromText(const std::string& path, std::string_view text);

  const std::string& Path() const { return _path; }
  TutorialId Id() const { return _id; }
  bool Replayable() const { return _replayable; }
  const std::string& Version() const { return _version; }
  int32_t StepsLength() const { return _stepsLength; }
  // A fresh copy of the authored content.
  TutorialContent Instantiate() const;

 private:
  std::string _path;
  engine::json::Json _json;
  TutorialId _id = TutorialId::Core;
  bool _replayable = false;
  std::string _version;
  int32_t _stepsLength = 0;
};

struct TutorialSystemSO {
  std::string FunnelName;
  std::vector<std::shared_ptr<const TutorialTemplate>> Tutorials;

  // The first template with that id, or null.
  const TutorialTemplate* GetTutorial(TutorialId id) const;

  // "Tutorials/Sets/<name>" lists its templates by resource path
  // ({"FunnelName": ..., "Tutorials": ["Tutorials/Core", ...]}). Sets and
  // templates are read once per process; a template that does not read is
  // left out of every set (logged once), an unreadable set is null.
  static std::shared_ptr<const TutorialSystemSO> Load(const std::string& path);
};
