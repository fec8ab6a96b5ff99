/*
 * Carries a legacy save, one flat JSON object of keys and values, over into the current records
 * and the device save. Conversion runs in two passes over one copy of the object: the keys known
 * by name are read first and removed, then each key left is sorted by its prefix, its suffix or
 * its id in the ID table. The records come from the data manager, so its load pass must have ended
 * before. Changes are made in memory; this code neither saves the records nor alters the legacy
 * file.
 */
#include "game/data/GameSaveConverter.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "game/core/time/TimerSave.h"
#include "game/core/utilities/StringExtensions.h"
#include "game/data/DataManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"

namespace {

using engine::json::Json;
using Kind = IDTable::Kind;
namespace Text = Utility::StringExtensions;

// Turns a record that is not loaded into an exception rather than a null reference. Thrown while a
// single key is converted, it is caught and logged for that key; thrown from ConvertNamedKeys, it
// leaves the conversion and reaches the caller.
template <class T>
T& Record(DataManager& data) {
  T* record = data.GetData<T>();
  if (!record) throw std::logic_error("the record " + std::string(T::kKey) + " is not installed");
  return *record;
}

bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

// The key without the first of `suffixes` it ends with, and which one; nothing when none.
template <size_t N>
std::optional<std::pair<std::string, size_t>> StripSuffix(const std::string& key,
                                                         const std::array<std::string_view, N>& suffixes) {
  // The returned index is the suffix's place in the caller's array, and callers pick the target
  // field by it, so reordering an array there means changing the code that reads the index.
  for (size_t i = 0; i < N; ++i)
    if (EndsWith(key, suffixes[i])) return std::pair{key.substr(0, key.size() - suffixes[i].size()), i};
  return std::nullopt;
}

// Leading, trailing and doubled separators yield no empty parts: "a__b_" split at "_" gives "a"
// and "b". The loop ends because start moves to one past the text's size after the last part.
std::vector<std::string> SplitDroppingEmpty(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

void LogWrongKind(std::string_view key, const Json& value) {
  engine::Log::Error("#N1 | Key: " + std::string(key) + " holds a value of the wrong kind: " +
                     engine::json::ShortText(value));
}

// An integer the 32-bit fields can hold; nothing (logged) for any other value, never a value cut to 32 bits.
std::optional<int32_t> Int32(std::string_view key, const Json& value) {
  // Unsigned is tested first because the JSON library also counts unsigned numbers as integers,
  // and reading a huge one as int64_t could wrap into range. 3000000000 is above INT32_MAX, so it
  // is logged and refused.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() <= INT32_MAX) return static_cast<int32_t>(value.get<uint64_t>());
  } else if (value.is_number_integer()) {
    if (const int64_t n = value.get<int64_t>(); n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
  }
  LogWrongKind(key, value);
  return std::nullopt;
}

// A named key's value as one kind, or nothing when absent; another kind is logged and counts as absent.
std::optional<Json> Value(const Json& objects, std::string_view key, bool (Json::*isKind)() const noexcept) {
  auto found = objects.find(key);
  // A null counts as absent without a log line, unlike a value of another kind.
  if (found == objects.end() || found->is_null()) return std::nullopt;
  if (!((*found).*isKind)()) {
    LogWrongKind(key, *found);
    return std::nullopt;
  }
  return *found;
}

// Reads named keys with a fallback for absent or unusable values. It keeps a reference, so the
// JSON object must outlive it.
struct NamedReader {
  const Json& objects;
  int32_t Int(std::string_view key, int32_t fallback) const {
    auto v = Value(objects, key, &Json::is_number_integer);
    return v ? Int32(key, *v).value_or(fallback) : fallback;
  }
  // Only the integer 1 is true; a JSON true is of the wrong kind here, so it is logged and read as
  // false.
  bool Flag(std::string_view key) const { return Int(key, 0) == 1; }
  double Number(std::string_view key) const {
    // is_number accepts integers as well as floats, so an amount stored as 5 reads as 5.0.
    auto v = Value(objects, key, &Json::is_number);
    return v ? v->get<double>() : 0.0;
  }
  std::optional<std::string> String(std::string_view key) const {
    auto v = Value(objects, key, &Json::is_string);
    if (!v) return std::nullopt;
    return v->get<std::string>();
  }
  engine::DateTime Date(std::string_view key) const {
    return GameSaveConverter::GetDateTimeFromString(String(key).value_or(""));
  }
};

// An absent value removes the entry, so text already in the record does not survive a conversion
// that has none for it.
template <class Map>
void SetOrErase(Map& map, const std::string& key, const std::optional<std::string>& value) {
  if (value) map[key] = *value;
  else map.erase(key);
}

// Every name ConvertNamedKeys reads must also stand here. One left out would go through ConvertKey
// as well, where an integer such as NumFails is matched against suffixes and ids and, finding
// none, is logged as unknown.
constexpr std::array<std::string_view, 37> kNamedOrDroppedKeys{
    "DoubleSpeedActive", "NumFails", "SceneOn", "AnalyticsTracking", "OverScene", "FirstOpen", "RunningLevelClock",
    "LastConfirmedTime", "PendingBlueCoins", "PendingGreenCoins", "BonusBlueCoins", "TotalBlueCoinEarningsInGame",
    "BlueCoinsRewardEvents", "GreenCoinsRewardEvents", "PendingGears", "LevelDrops", "LevelDropsLoop",
    "MiniGearClaimSet", "CustomGears", "MiniGearClaimSetOn", "LastCheckLevelGearUnlock", "ShowHideGearsOpen",
    "GemGearSeed", "ActivePack", "MetaUnlockDetails", "ChapterRewardsPending", "ChapterRewardsClaimed",
    "ChapterRewardsChestsClaimed", "MiniBossSeed", "MiniBossRewardBundleOn", "MiniBossRewardBundleSeed",
    // Dropped without conversion: the converted player starts the chapter's level index at 0.
    "TrailingBonusBlueCoinTracker", "Level", "MaxScene", "FirstBuild", "FirstTutorial", "FIRSTTUTORIAL"};

}  // namespace

GameSaveConverter::GameSaveConverter(DataManager& data, LocalGameSave& device, std::string folder)
    : _data(data), _device(device), _path(engine::File::Combine(folder, std::string(kFileName))) {}

Json GameSaveConverter::GetSaveObjects() const {
  std::optional<std::string> text = engine::File::ReadAllText(_path);
  // No legacy file is not an error: the empty object still goes through the conversion, and the
  // named fields receive their fallbacks.
  if (!text) return Json::object();
  std::string error;
  std::optional<Json> document = engine::json::Parse(*text, &error);
  if (!document || !document->is_object()) {
    engine::Log::Error("The legacy save " + _path + " cannot be read: " + (error.empty() ? "not an object" : error));
    return Json::object();
  }
  return *document;
}

engine::DateTime GameSaveConverter::GetDateTimeFromString(const std::string& text) {
  if (text.empty()) return engine::DateTime::MinValue();
  if (auto iso = engine::DateTime::ParseIso(text)) return *iso;
  // The invariant culture's general form, never the device's own.
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  // The final %c catches trailing text: exactly 6 conversions means the text ended after the
  // seconds. "03/07/2021 14:05:09" is 7 March, while the same text followed by "x" converts 7
  // items and falls through to the minimum date. The month is checked before DaysInMonth is asked
  // about it.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &end) == 6 &&
      year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= engine::DateTime::DaysInMonth(year, month) &&
      hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60)
    return engine::DateTime(year, month, day, hour, minute, second);
  engine::Log::Error("#D1 | Date " + text + " is not a date; the minimum date is used");
  return engine::DateTime::MinValue();
}

std::vector<UnlockDetail> GameSaveConverter::GetUnlockDetailsFromString(const std::string& text) {
  std::vector<UnlockDetail> details;
  // Each piece between "|" is a JSON text of its own, so one that fails to parse is logged and
  // skipped while the others are kept, in order.
  for (const std::string& piece : SplitDroppingEmpty(text, '|')) {
    UnlockDetail detail;
    engine::json::ReadResult result = engine::json::PopulateFromText(piece, detail);
    if (result) details.push_back(detail);
    else
      engine::Log::Error("Tried to parse " + piece + " but received the following error " + result.errors.front());
  }
  return details;
}

void GameSaveConverter::ConvertToSaveData() {
  Json objects = GetSaveObjects();
  ConvertNamedKeys(objects);
  // Must follow ConvertNamedKeys, which still needs these keys, and precede the loop, which would
  // otherwise treat them as patterns or ids.
  for (std::string_view key : kNamedOrDroppedKeys) objects.erase(std::string(key));
  for (const auto& [key, value] : objects.items()) {
    // The try is inside the loop so that one key that throws does not stop the keys after it.
    try {
      ConvertKey(key, value);
    } catch (const std::exception& e) {
      engine::Log::Error("#E1 | Key: " + key + " could not be converted: " + e.what());
    }
  }
}

// Assigns its plain fields even when the key is absent, so earlier values in the records are
// replaced by the fallbacks.
void GameSaveConverter::ConvertNamedKeys(const Json& objects) {
  NamedReader in{objects};
  auto& params = Record<GameParams>(_data);
  params.DoubleSpeedActive = in.Flag("DoubleSpeedActive");
  params.NumFails = in.Int("NumFails", 0);
  params.SceneOn = in.Int("SceneOn", 0);
  params.AnalyticsTracking = in.Int("AnalyticsTracking", 0);
  params.OverScene = in.Int("OverScene", 0);
  params.FirstOpen = in.Date("FirstOpen");
  params.RunningLevelClock = static_cast<float>(in.Number("RunningLevelClock"));
  Record<TimerSaveData>(_data).LastConfirmedTime = in.Date("LastConfirmedTime");

  auto& currencies = Record<CurrencySave>(_data);
  for (const char* key : {"PendingBlueCoins", "PendingGreenCoins", "BonusBlueCoins", "TotalBlueCoinEarningsInGame"})
    currencies.CurrencyValues[key] = in.Number(key);
  for (const char* key : {"BlueCoinsRewardEvents", "GreenCoinsRewardEvents"})
    SetOrErase(currencies.CurrencyRewardsEvents, key, in.String(key));

  auto& gears = Record<GearData>(_data);
  for (const char* key : {"PendingGears", "LevelDrops", "LevelDropsLoop", "MiniGearClaimSet", "CustomGears"})
    SetOrErase(gears.GearStrings, key, in.String(key));
  // Written only when the flag is on; otherwise an entry already in the record stays as it is.
  if (in.Flag("MiniGearClaimSetOn")) gears.GearInts["MiniGearClaimSetOn"] = 1;
  gears.LastCheckLevelGearUnlock = in.Int("LastCheckLevelGearUnlock", 0);
  gears.ShowHideGearsOpen = in.Flag("ShowHideGearsOpen");
  // Absent reads as -1, which keeps a stored 0 distinct from no value.
  gears.GemGearSeed = in.Int("GemGearSeed", -1);

  Record<PacksSave>(_data).ActivePackID = in.String("ActivePack").value_or("");
  Record<MetaSave>(_data).UnlockDetails = GetUnlockDetailsFromString(in.String("MetaUnlockDetails").value_or(""));
  auto& chapter = Record<ChapterSave>(_data);
  chapter.ChapterRewardsPending = in.Int("ChapterRewardsPending", 0);
  chapter.ChapterRewardsClaimed = in.Int("ChapterRewardsClaimed", 0);
  chapter.ChapterRewardsChestsClaimed = in.Int("ChapterRewardsChestsClaimed", 0);
  auto& miniBoss = Record<MiniBossSave>(_data);
  miniBoss.MiniBossSeed = in.Int("MiniBossSeed", -1);
  miniBoss.MiniBossRewardBundleOn = in.Int("MiniBossRewardBundleOn", 0);
  miniBoss.MiniBossRewardBundleSeed = in.Int("MiniBossRewardBundleSeed", 0);
}

void GameSaveConverter::ConvertKey(const std::string& key, const Json& value) {
  // Tested before the null check, so a null level is logged as a wrong kind, whereas a null under
  // another key is dropped silently.
  if (key.starts_with("BlessingsData")) return HandleBlessingsSave(key, value);
  if (value.is_null()) return;
  if (value.is_number_integer()) {
    if (std::optional<int32_t> v = Int32(key, value)) ConvertInteger(key, *v);
    return;
  }
  if (value.is_string()) return ConvertText(key, value.get<std::string>());
  // Floats and other kinds carry nothing the current records keep.
}

// The first matching branch wins, so the order is part of the rules: prefixes and suffixes are
// tried before whole-key ids. An id in the table that ended in "_Level" would be taken as pack
// data and never reach the id lookups.
void GameSaveConverter::ConvertInteger(const std::string& key, int32_t v) {
  auto& gears = Record<GearData>(_data);
  if (EndsWith(key, "_Engagement") || EndsWith(key, "_RV")) {
    _device.RvValues.RVEngagements[key] = v;
  } else if (EndsWith(key, "_CurrentGears") || EndsWith(key, "_TotalGears") || EndsWith(key, "_Evolution") ||
             key.starts_with("GearDrop_")) {
    // The whole key, suffix included, is the entry's name in GearInts.
    gears.GearInts[key] = v;
  } else if (EndsWith(key, "_Notification")) {
    if (v == 1) gears.GearInts[key] = 1;
  } else if (auto purchased = StripSuffix<1>(key, {"_Purchased"})) {
    // The id without its suffix is looked up, but the value is stored under the full key.
    if (_ids.Contains(Kind::Gear, purchased->first)) gears.GearInts[key] = v;
    else engine::Log::Error("#I1 | Key: " + key + " not found in IDTable");
  } else if (EndsWith(key, "_Shown")) {
    if (v == 1) _device.CharacterData.SetCharacterBoolToTrue(key);
  } else if (key.starts_with("HasGot")) {
    // "HasGot" is 6 characters long, so "HasGotGem" gives the id "Gem". A skill's id is recognised
    // but stores nothing; only an id that is neither currency nor skill is logged.
    std::string id = key.substr(6);
    if (_ids.Contains(Kind::Currency, id))
      Record<CurrencySave>(_data).GetOrCreateScriptableCurrency(id).HasGot = v == 1;
    else if (!_ids.Contains(Kind::Skill, id))
      engine::Log::Error("#I2 | Key: " + id + " not found in IDTable");
  } else if (auto pack = StripSuffix<3>(key, {"_XP", "_Level", "_XPPending"})) {
    // "Forest_XPPending" does not end with "_XP" or "_Level", so it gives "Forest" and index 2,
    // and the value goes to XPPending. Keys sharing an id fill the same pack, in whatever order
    // they come.
    auto& data = Record<PacksSave>(_data).GetOrCreatePackData(pack->first);
    (pack->second == 0 ? data.XP : pack->second == 1 ? data.Level : data.XPPending) = v;
  } else if (auto unit = StripSuffix<3>(key, {"_Unlock", "_Evolve", "_GetStartingLevel"})) {
    auto& data = Record<UnlockableUpgradables>(_data).GetOrCreateUnlockableUpgradableData(unit->first);
    if (unit->second == 0) data.IsUnlocked = v == 1;
    else if (unit->second == 1) data.Evolved = v == 1;
    else data.StartingLevel = v;
  } else if (auto level = StripSuffix<1>(key, {"_Completed"})) {
    _device.ScriptableLevelData.GetOrCreateLevelData(level->first).Completed = v == 1;
  } else if (EndsWith(key, "_Blue") || EndsWith(key, "_Green")) {
    Record<PacksSave>(_data).UnlockPack(key);
  } else if (_ids.Contains(Kind::Gear, key)) {
    // emplace leaves an entry that already exists unchanged, so a value stored earlier is not
    // lowered to 1.
    if (v == 1) gears.GearInts.emplace(key, 1);
  } else if (_ids.Contains(Kind::UnlockableUpgradable, key)) {
    // The bare id carries the level; the suffixed keys above fill the other fields of the same
    // entry.
    Record<UnlockableUpgradables>(_data).GetOrCreateUnlockableUpgradableData(key).Level = v;
  } else if (_ids.Contains(Kind::MenuTab, key) || _ids.Contains(Kind::SkillButton, key) ||
             _ids.Contains(Kind::Chapter, key)) {
    Record<UIUnlockSave>(_data).Unlock(key);
  } else {
    engine::Log::Error("#I3 | Key: " + key + " not found in IDTable");
  }
}

void GameSaveConverter::ConvertText(const std::string& key, const std::string& value) {
  if (key.starts_with("MetaSave_")) {
    // "MetaSave_7" splits into "MetaSave" and "7", and the text is stored under "7". Later parts
    // are ignored, and a key with nothing after the prefix is dropped.
    std::vector<std::string> parts = SplitDroppingEmpty(key, '_');
    if (parts.size() < 2) return;
    Record<MetaSave>(_data).SetString(std::to_string(Text::ToInt(parts[1])), value);
  } else if (_ids.Contains(Kind::Currency, key)) {
    // Currency amounts arrive as text and become doubles, so they are not held to the 32-bit range
    // that integer keys are.
    Record<CurrencySave>(_data).GetOrCreateScriptableCurrency(key).Value = Text::ToDouble(value);
  } else if (!_ids.Contains(Kind::Skill, key)) {
    engine::Log::Error("#S1 | Key: " + key + " not found in IDTable");
  }
}

// Expects a key such as "BlessingsData_2_Level": part 1 is the index into the existing blessings
// and part 2 names the field. The list is never grown, so an index outside it is logged and the
// value dropped.
void GameSaveConverter::HandleBlessingsSave(const std::string& key, const Json& value) {
  std::vector<std::string> parts = SplitDroppingEmpty(key, '_');
  if (parts.size() < 3) {
    engine::Log::Error("Blessings key " + key + " is not formatted correctly");
    return;
  }
  auto& blessings = Record<SaveData::BlessingsData>(_data).Blessings;
  int32_t index = Text::ToInt(parts[1]);
  if (index < 0 || static_cast<size_t>(index) >= blessings.size()) {
    engine::Log::Error("#B1 | Key: " + key + " names no blessing");
    return;
  }
  // Other field names are left out silently, before the value is examined, so they cause no
  // wrong-kind message.
  if (parts[2] != "Level" && parts[2] != "SubLevel") return;
  if (std::optional<int32_t> v = Int32(key, value))
    (parts[2] == "Level" ? blessings[index].Level : blessings[index].SubLevel) = *v;
}
