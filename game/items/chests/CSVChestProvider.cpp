/*
 * Reads the chest drop table from CSV text and, separately, scales coin amounts by level. Load
 * tries the remote text first and falls back to the built-in resource when no row survives.
 * ParseCSV normalises the text, splits it into lines and fields, and files each row under its
 * chest; ReadNumber and ReadName log the field that fails and make it drop that row.
 * ChestDropScaling works on a range and the coin tables held by ChestCoinScales.
 */
#include "game/items/chests/CSVChestProvider.h"

#include <cmath>
#include <string>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/RewardRecords.h"

namespace {

constexpr const char* kBuiltInTable = "Features/DailyChest/ChestDrops.csv";

// The parts are views into the given text, which must outlive them. Empty parts are kept so that
// columns hold their positions: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

template <class N>
bool ReadNumber(std::string_view field, N& out, int line) {
  using engine::Strings::NumberStyles;
  if (engine::Strings::TryParse(field, out, std::is_integral_v<N> ? NumberStyles::Integer : NumberStyles::Float))
    return true;
  engine::Log::Error("Chest table line " + std::to_string(line) + ": \"" + std::string(field) +
                     "\" is not a number; the row is skipped.");
  return false;
}

template <class E>
bool ReadName(std::string_view field, E& out, int line) {
  if (auto value = ItemNamesHelper::TryParseExact<E>(field)) {
    out = *value;
    return true;
  }
  engine::Log::Error("Chest table line " + std::to_string(line) + ": \"" + std::string(field) +
                     "\" is no known name; the row is skipped.");
  return false;
}

}  // namespace

namespace CSVChestProvider {

std::map<ItemNames, ChestDrop> ParseCSV(std::string_view text) {
  // Escaped line breaks must become real ones before the split into lines. Quotes are dropped
  // without being interpreted, so a comma ends a field even between quotes.
  std::string cleaned;
  cleaned.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      cleaned += '\n';
      ++i;
    } else if (text[i] != '"') {
      cleaned += text[i];
    }
  }
  std::map<ItemNames, ChestDrop> chests;
  auto lines = Split(cleaned, '\n');
  for (size_t i = 1; i < lines.size(); ++i) {
    auto fields = Split(lines[i], ',');
    if (fields.size() < 8) continue;
    int line = static_cast<int>(i) + 1;
    ItemNames chest;
    CSVItemDrop row;
    // The chain stops at the first field that fails, which gives one log entry per bad row. The
    // order of the reads is the column order; columns after the eighth are ignored.
    if (!ReadName(fields[0], chest, line) || !ReadName(fields[1], row.ItemId, line) ||
        !ReadNumber(fields[2], row.Rarity, line) || !ReadNumber(fields[3], row.DropRate, line) ||
        !ReadNumber(fields[4], row.MinAmount, line) || !ReadNumber(fields[5], row.MaxAmount, line) ||
        !ReadName(fields[6], row.ScalingMethod, line) || !ReadNumber(fields[7], row.StartLevelShowUp, line))
      continue;
    // The chest's entry is created only once a whole row has been read, so a non-empty map means
    // at least one usable row. Load relies on this to choose between the tables.
    chests[chest].Rewards.push_back(row);
  }
  return chests;
}

std::map<ItemNames, ChestDrop> Load(std::string_view remoteText) {
  if (!remoteText.empty()) {
    auto remote = ParseCSV(remoteText);
    if (!remote.empty()) return remote;
    engine::Log::Warning("The remote chest table has no usable row; the built-in table is used.");
  }
  auto builtIn = engine::Resources::ReadText(kBuiltInTable);
  return builtIn ? ParseCSV(*builtIn) : std::map<ItemNames, ChestDrop>{};
}

}  // namespace CSVChestProvider

ChestCoinScales ChestCoinScales::FromRemoteConfig() {
  using RemoteConfigServiceExtension::GetRemoteConfiguration;
  // The values fill the struct by position, so their order must match the member order, blue
  // before green.
  return {GetRemoteConfiguration<BlueCoinsDailyChestRewards>().Values,
          GetRemoteConfiguration<GreenCoinsDailyChestRewards>().Values};
}

namespace ChestDropScaling {

DropRange ScaleDrop(DropRange range, ItemNames item, ScalingMethod method, int32_t level,
                    const ChestCoinScales& scales) {
  return method == ScalingMethod::ByLevel ? ScaleByLevel(range, item, level, scales) : range;
}

DropRange ScaleByLevel(DropRange range, ItemNames item, int32_t level, const ChestCoinScales& scales) {
  const std::vector<int32_t>* table = item == ItemNames::BlueCoins    ? &scales.BlueCoins
                                      : item == ItemNames::GreenCoins ? &scales.GreenCoins
                                                                      : nullptr;
  if (!table) return range;
  if (table->empty()) {
    engine::Log::Warning("No daily chest coin table for " + std::string(engine::json::EnumToString(item)) +
                         "; the amounts stay unscaled.");
    return range;
  }
  // Levels are clamped to the table: with 3 entries, level 5 uses index 2 and level -2 uses index
  // 0. The empty check above has to come first, because size() - 1 would wrap around on an empty
  // table.
  size_t index = std::min(static_cast<size_t>(std::max(level, 0)), table->size() - 1);
  double factor = (*table)[index];
  // A range of 1.5 to 3 with factor 3 becomes 4 to 9, as 4.5 rounds to the even neighbour.
  return {std::nearbyint(range.Min * factor), std::nearbyint(range.Max * factor)};
}

}  // namespace ChestDropScaling
