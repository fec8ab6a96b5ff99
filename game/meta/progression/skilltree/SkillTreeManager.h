#pragma once
// The skill tree: three columns of nodes bought from the bottom up with green
// coins. A normal node raises one skill by its amount; a step row spans the
// three columns with one node that grants a bundle and advances all three.
// The player's progress per column is SkillTreeSave::UpgradeBought; the skill
// values are rebuilt from it at every start.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/data/records/TransactionLocation.h"
#include "game/ui/screens/ITabBadgeSource.h"
#include "game/meta/progression/skilltree/ScriptableSkill.h"

class ItemService;
class ItemSO;
class RaritySO;
struct SkillTreeSave;
namespace SingleLoad {
class CurrencyService;
}

// The skills tab's badge asks it whether a node can be bought now.
class SkillTreeManager final : public engine::Behaviour, public ITabBadgeSource {
 public:
  static constexpr size_t NB_LINES = 3;
  // The row of a finished column's next node, and its next node's cost.
  static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

  enum class RowType : int32_t { Normal = 0, Step = 1 };
  // What the player can do with a node (the node button's states).
  enum class Status : int32_t { Obtained = 0, Current = 1, Locked = 2 };

  struct SkillTreeEntry {
    ScriptableSkill* Skill = nullptr;  // none for a bundle and for an unknown name
    std::optional<SkillTreeBundle> Bundle;
    int32_t Amount = 0;
    int32_t Cost = 0;
  };
  struct SkillMap {
    std::string Name;
    ScriptableSkill* Skill = nullptr;
  };
  // The gear collection's dummy drop table of a rarity index; null when it has none.
  using DummyDropSource = std::function<const ItemSO*(int32_t rarity)>;
  using SaveSource = std::function<SkillTreeSave*()>;
  using BalanceSource = std::function<double()>;

  static SkillTreeManager* Instance();

  // The entries table's names paired with the registry's skills.
  static std::vector<SkillMap> DefaultSkillMap(const SingleLoad::CurrencyService& registry);

  // Wiring, set before Initialize: the scene's builder (Boot) or a test.
  std::vector<SkillMap> _skillMap;
  SingleLoad::CurrencyService* _registry = nullptr;
  ItemService* _items = nullptr;
  DummyDropSource _dummyDrops;
  SaveSource _saveSource;  // the loaded SkillTreeSave by default
  BalanceSource _greenCoins;  // the currency service's green coins by default

  // Wires the context's registry, items and remote data, then Initialize and Migrate.
  void Boot();
  // Rebuilds entries, layout, totals and maxima; the provider and bundles
  // must outlive the manager (the migration rebuilds from them).
  void Initialize(const ISkillTreeDataProvider& provider, SkillTreeBundles& bundles);

  // Buys the next node of the column (the middle one for a step). The caller
  // has checked that it is Current and taken its price. None, and nothing
  // changed, when the column is finished; an undefined row type raises
  // ArgumentOutOfRange before anything is granted or advanced.
  std::optional<SkillTreeEntry> PurchaseLastSkillInColumn(int32_t column, RowType rowType);
  // Grants one bundle content; an unknown item or rarity is skipped (logged).
  void ClaimBundle(const SkillTreeContent& content, TransactionLocation location) const;
  void UpdateStatsBonus(ScriptableSkill* skill, double amount);
  // The item settings' rarity of a content's index (0 common .. 4 legendary); null outside them.
  const RaritySO* RarityAt(int32_t index) const;

  Status NodeStatus(int32_t row, int32_t column) const;
  int32_t GetLastUpgradeCost(int32_t column) const;
  // Whether a node the player can buy now is covered by the green coins: a
  // column's next node counts only while it is Current, so the badge never
  // points at a step the other columns have yet to reach.
  bool HasAvailableUpgrade() const;
  bool HasSomethingWaiting() const override { return HasAvailableUpgrade(); }
  // Raised after every purchase.
  engine::Event<>& WaitingChanged() override { return _waitingChanged; }
  // The nodes above each column's next node, a remaining step counted once
  // (in the left column); never below 0, also when columns are finished.
  int32_t GetLockedSkillsCount() const;
  // The row of the column's next node; kNone for a finished column.
  int32_t NextNodeRow(int32_t column) const;
  bool TryGetRowIndex(int32_t column, int32_t progress, int32_t& row) const;
  std::array<int32_t, NB_LINES> GetIdsOnRow(int32_t row) const;
  std::vector<int32_t> GetAllBundlesPositionY(std::vector<int32_t>& entryIndexes) const;
  int32_t GetCurrentProgressionY() const;
  int32_t GetBundleRow(const SkillTreeBundle& bundle) const;
  bool IsStepRow(int32_t row) const;
  int32_t RowCount() const { return static_cast<int32_t>(ColumnsIndexes[0].size()); }

  // Converts once a record that still holds the older tree's counts.
  void Migrate();
  void RetrieveAllNotClaimedBundlesAfterMigration();

  // The progress per column, read from the record again only after a purchase or a rebuild.
  const std::array<int32_t, NB_LINES>& UpgradeIndexes() const;

  std::vector<SkillTreeEntry> SkillEntries;
  SkillTreeColumns ColumnsIndexes;
  SkillTreeColumns ColumnsIndexesFiltered;
  std::map<ScriptableSkill*, double> CurrentLevelPerSkills;
  std::map<ScriptableSkill*, double> MaxLevelPerSkills;
  std::vector<SkillTreeBundle> MissingClaimedBundles;
  bool IsInitialized = false;
  engine::Event<ScriptableSkill*, double> SkillLevelIncreased;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  SkillTreeSave* Save() const;
  const SkillTreeEntry* EntryAt(int32_t column, int32_t position) const;
  void InitializeStatsBonus();

  const ISkillTreeDataProvider* _provider = nullptr;
  SkillTreeBundles* _bundles = nullptr;
  // Per column, the row of each node of its sequence.
  std::array<std::vector<int32_t>, NB_LINES> _sequenceRows;
  mutable std::optional<std::array<int32_t, NB_LINES>> _cachedUpgradeIndexes;
  engine::Event<> _waitingChanged;
};
