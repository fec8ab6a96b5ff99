/*
 * Turns a grid asset's JSON text into a cell table, or into nothing when it can't be used. Load
 * only fetches the text and hands it to FromText, which does the parsing and checking.
 */
#include "game/battle/board/ScriptableGridData.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

std::optional<ScriptableGridData> ScriptableGridData::Load(const std::string& resourcePath) {
  std::optional<std::string> text = engine::Resources::ReadText(resourcePath + ".json");
  if (!text) return std::nullopt;
  return FromText(*text, resourcePath);
}

std::optional<ScriptableGridData> ScriptableGridData::FromText(std::string_view text, const std::string& name) {
  // Starts with no columns, so the default 6 by 4 grid can't show through when the text leaves
  // AllPegGears out.
  ScriptableGridData data(0, 0);
  engine::json::ReadResult result = engine::json::PopulateFromText(text, data);
  if (!result) {
    engine::Log::Error("Grid asset " + name + " is malformed: " + result.errors.front());
    return std::nullopt;
  }
  // An empty table skips the loop, so front() is never called on it.
  for (const auto& column : data.AllPegGears)
    if (column.size() != data.AllPegGears.front().size()) {
      engine::Log::Error("Grid asset " + name + " has columns of different lengths");
      return std::nullopt;
    }
  return data;
}
