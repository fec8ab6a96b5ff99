/*
 * Reads the gear balancing file on first use and answers lookups by item id from one table that
 * stays in memory. Gear, Spawner and Gun go through Find, which goes through Get, so the first
 * lookup pays for the load, and callers receive copies.
 */
#include "game/battle/board/BoardBalancing.h"

#include <map>
#include <set>

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"

namespace {

struct Entry {
  GearComponent Gear;
  SpawnerComponent Spawner;
  GunComponent Gun;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Gear", &Entry::Gear), Field("Spawner", &Entry::Spawner), Field("Gun", &Entry::Gun)};
  }
};

struct Table {
  bool loaded = false;
  std::map<std::string, Entry> entries;
  std::set<std::string> reported;
};

Table& Get() {
  static Table table;
  // The static flag registers the hook once; a reset empties the table, and the next lookup reads
  // the file again.
  static const bool hooked = (engine::AddResetHook([] { table = {}; }), true);
  (void)hooked;
  if (!table.loaded) {
    // Set before reading, so a missing or malformed file is reported once and not retried on the
    // next lookup.
    table.loaded = true;
    const std::string path = engine::Application::assetsPath() + "/Board/GearBalancing.json";
    std::optional<std::string> text = engine::File::ReadAllText(path);
    engine::json::ReadResult result;
    if (text) result = engine::json::PopulateFromText(*text, table.entries);
    if (!text || !result) {
      engine::Log::Error("Gear balancing could not be read from " + path +
                         (result ? std::string() : ": " + result.errors.front()));
      // Drops whatever was parsed before the error, so lookups fall back to the defaults.
      table.entries.clear();
    }
  }
  return table;
}

const Entry& Find(const std::string& gearName) {
  static const Entry none;
  Table& table = Get();
  auto it = table.entries.find(gearName);
  if (it != table.entries.end()) return it->second;
  // An empty id gets the defaults silently; insert reports true just the first time a name is
  // seen.
  if (!gearName.empty() && table.reported.insert(gearName).second)
    engine::Log::Error("No gear balancing for " + gearName);
  return none;
}

}  // namespace

namespace BoardBalancing {
GearComponent Gear(const std::string& gearName) { return Find(gearName).Gear; }
SpawnerComponent Spawner(const std::string& gearName) { return Find(gearName).Spawner; }
GunComponent Gun(const std::string& gearName) { return Find(gearName).Gun; }
}  // namespace BoardBalancing
