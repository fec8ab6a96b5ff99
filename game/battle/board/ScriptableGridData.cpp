#include "game/battle/board/ScriptableGridData.h"

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"

std::optional<ScriptableGridData> ScriptableGridData::Load(const std::string& resourcePath) {
  const std::string path = engine::Application::assetsPath() + "/" + resourcePath + ".json";
  std::optional<std::string> text = engine::File::ReadAllText(path);
  if (!text) {
    engine::Log::Error("Grid asset could not be read: " + path);
    return std::nullopt;
  }
  ScriptableGridData data(0, 0);
  engine::json::ReadResult result = engine::json::PopulateFromText(*text, data);
  if (!result) {
    engine::Log::Error("Grid asset " + resourcePath + " is malformed: " + result.errors.front());
    return std::nullopt;
  }
  for (const auto& column : data.AllPegGears)
    if (column.size() != data.AllPegGears.front().size()) {
      engine::Log::Error("Grid asset " + resourcePath + " has columns of different lengths");
      return std::nullopt;
    }
  return data;
}
