/*
 * Reads loosely typed ad parameters and looks up placements that hold some. An absent or
 * unreadable value gives the caller's default or no time, so old or damaged entries do not stop
 * the game.
 */
#include "game/data/records/AdsSave.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"

int32_t RvPlacementParamsSaveData::GetInt(const std::string& name, int32_t defaultValue) const {
  auto it = Params.find(name);
  if (it == Params.end()) return defaultValue;
  const engine::json::Json& value = it->second;
  if (value.is_number_integer()) return value.get<int32_t>();
  // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (value.is_number_float()) return static_cast<int32_t>(std::trunc(value.get<double>()));
  int32_t parsed = 0;
  // The claim counter is written as text, so "3" must read as 3.
  if (value.is_string() && engine::Strings::TryParse(value.get<std::string>(), parsed)) return parsed;
  return defaultValue;
}

std::optional<engine::DateTime> RvPlacementParamsSaveData::GetTime(const std::string& name) const {
  auto it = Params.find(name);
  if (it == Params.end() || !it->second.is_string() || it->second.get<std::string>().empty()) return std::nullopt;
  const std::string text = it->second.get<std::string>();
  std::optional<engine::DateTime> time = engine::DateTime::ParseIso(text, true);
  // A stored time that does not read must not close a placement for good.
  if (!time) {
    engine::Log::Error("The rewarded-video time " + name + " \"" + text + "\" does not read; it counts as absent.");
    return std::nullopt;
  }
  return engine::DateTime::SpecifyKind(*time, engine::DateTimeKind::Utc);
}

RvPlacementParamsSaveData* RvPlacementsSaveData::TryGetValidPlacement(const std::string& key) {
  // The end test comes first and guards the access to the entry. The returned pointer leads into
  // the map and is valid until that entry is removed.
  auto it = Placements.find(key);
  return it == Placements.end() || it->second.Params.empty() ? nullptr : &it->second;
}
