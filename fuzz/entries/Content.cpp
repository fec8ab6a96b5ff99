#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/entries/EntryList.h"
#include "game/battle/board/ScriptableGridData.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/battle/flow/sim/SimHost.h"
#include "game/items/ItemService.h"
#include "game/items/chests/CSVChestProvider.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace fuzz {

namespace {

// Grants nothing; counts what the reward system hands it.
class CountingProcessor final : public IItemSystem {
 public:
  explicit CountingProcessor(Types type) : type_(type) {}
  Types Type() const override { return type_; }
  void Claim(const ItemSO&, double, const RewardOptionList&, const RegisterRewardData&) override { ++handed; }
  size_t handed = 0;

 private:
  Types type_;
};

ItemServiceSO ShippedCatalogue() {
  ItemCatalogueSetup::Register();
  return ItemServiceSO::LoadAsset();
}

// The shipped catalogue, with a processor for every kind a table can hand out.
struct Catalogue {
  ItemService items{ShippedCatalogue()};
  std::vector<CountingProcessor> processors{CountingProcessor(Types::Currency), CountingProcessor(Types::Gear),
                                            CountingProcessor(Types::DailyChest)};
  Catalogue() {
    for (CountingProcessor& processor : processors) items.Reward().RegisterClaimProcessor(processor);
  }
  size_t Handed() const {
    size_t handed = 0;
    for (const CountingProcessor& processor : processors) handed += processor.handed;
    return handed;
  }
};

size_t CountDrops(const RewardSO& table) {
  size_t drops = table.Drops.size();
  for (const auto& drop : table.Drops)
    if (const RewardSO* nested = drop ? drop->NestedTable() : nullptr) drops += CountDrops(*nested);
  return drops;
}

// A roll hands out at most one grant per entry of the table it rolls.
void ClaimTable(const std::string& text) {
  static Catalogue catalogue;
  std::unique_ptr<RewardSO> table = RewardSO::FromText(text, catalogue.items);
  if (!table) return;
  const size_t most = static_cast<size_t>(RewardSystem::kMaxRolls) * CountDrops(*table);
  for (double amount : {1.0, 8.0}) {
    const size_t before = catalogue.Handed();
    (void)catalogue.items.Reward().Claim(*table, amount, TransactionLocation::None);
    if (catalogue.Handed() - before > most) Fail("one claim handed out more than the roll cap allows");
  }
}

void ScaleChests(std::string_view csv) {
  const ChestCoinScales scales{{1, 3, 250, INT32_MAX}, {}};
  for (const auto& [chest, drops] : CSVChestProvider::ParseCSV(csv))
    for (const CSVItemDrop& drop : drops.Rewards)
      for (int32_t level : {-1, 0, 2, INT32_MAX})
        (void)ChestDropScaling::ScaleDrop({drop.MinAmount, drop.MaxAmount}, drop.ItemId, drop.ScalingMethod, level,
                                          scales);
}

}  // namespace

// The input: a level asset. A level the loader keeps plays a short battle.
void Levels(std::string_view input) {
  ScriptableLevel level;
  if (!LoadLevel(input, SimContent::Resolve, level)) return;
  SimOptions options;
  options.seed = 7;
  options.maxFrames = 600;
  (void)SimHost::Run(level, options);
}

// The first line: "csv" for the daily chests' table, anything else for an
// authored drop table (a RewardSO asset) that is then claimed once and eight
// times; the rest is the text.
void ChestTables(std::string_view input) {
  const size_t end = input.find('\n');
  const std::string_view text = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  if (input.substr(0, end) == "csv") ScaleChests(text);
  else ClaimTable(std::string(text));
}

// The input: a grid asset, built as the board and stepped through a few
// seconds of a fight with spinners on it.
void Grids(std::string_view input) {
  std::optional<ScriptableGridData> grid = ScriptableGridData::FromText(input, "(fuzz)");
  if (!grid) return;
  HeadlessBoardRunOptions options;
  options.gridData = std::move(grid);
  options.spinners = 3;
  options.seconds = 3;
  (void)RunHeadlessBoard(options);
}

}  // namespace fuzz
