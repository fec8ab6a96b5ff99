#pragma once
// The chest table: what each chest can contain, one comma-separated row per
// line after a header line:
//
//   chest id, item id, rarity index (negative: none), drop rate, minimum,
//   maximum, scaling method (None or ByLevel), start level
//
// Numbers use "." as the decimal point. The remote configuration delivers the
// table with its line breaks escaped ("\n") and may quote fields.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/records/ItemNames.h"
#include "game/items/rewards/DropRange.h"

enum class ScalingMethod : int32_t { None = 0, ByLevel = 1 };

template <>
struct engine::json::EnumNames<ScalingMethod> {
  static constexpr std::array values{std::pair{ScalingMethod::None, std::string_view("None")},
                                     std::pair{ScalingMethod::ByLevel, std::string_view("ByLevel")}};
};

struct CSVItemDrop {
  ItemNames ItemId = ItemNames::UNDEFINED;
  int32_t Rarity = -1;
  float DropRate = 0;
  float MinAmount = 0;
  float MaxAmount = 0;
  ::ScalingMethod ScalingMethod = ::ScalingMethod::None;
  int32_t StartLevelShowUp = 0;
};

// The rows of one chest, in file order.
struct ChestDrop {
  std::vector<CSVItemDrop> Rewards;
};

namespace CSVChestProvider {
// Rows with fewer than 8 fields (blank lines) are skipped silently; a row with
// an unknown id or method or a number that does not read is logged and
// skipped, so one bad row costs only itself.
std::map<ItemNames, ChestDrop> ParseCSV(std::string_view text);
// The remote table when it gives any row, else the built-in one
// ("Features/DailyChest/ChestDrops.csv").
std::map<ItemNames, ChestDrop> Load(std::string_view remoteText);
}  // namespace CSVChestProvider

// The coin tables that scale chest coins by level (remote configuration).
struct ChestCoinScales {
  std::vector<int32_t> BlueCoins;
  std::vector<int32_t> GreenCoins;
  // The daily-chest coin records of the current remote configuration.
  static ChestCoinScales FromRemoteConfig();
};

namespace ChestDropScaling {
// `ScaleByLevel` for `ByLevel`, else the range unchanged.
DropRange ScaleDrop(DropRange range, ItemNames item, ScalingMethod method, int32_t level,
                    const ChestCoinScales& scales);
// Blue and green coins: both ends times the level's factor (the table's last
// entry past its end), rounded half to even; other items unchanged. An empty
// table leaves the range unchanged, with a warning.
DropRange ScaleByLevel(DropRange range, ItemNames item, int32_t level, const ChestCoinScales& scales);
}  // namespace ChestDropScaling
