/*
 * Turns the configured entries and column layout into buyable nodes, works out their state,
 * carries out purchases and converts older progress. The saved count per column drives everything:
 * it indexes that column's compacted list of cells to give the next node, and skill totals are
 * summed from the nodes before it. Cell ids are 1-based into SkillEntries, -1 is an empty cell,
 * and a step row repeats one id in all three columns. The counts are cached, so code that changes
 * them must drop the cache before reading them again. Wiring comes first, then Initialize, then
 * Migrate or purchases.
 */
#include "game/meta/progression/skilltree/SkillTreeManager.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ItemNames.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSources.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"

SkillTreeManager* SkillTreeManager::Instance() { return SceneSingleton<SkillTreeManager>::Instance(); }

std::vector<SkillTreeManager::SkillMap> SkillTreeManager::DefaultSkillMap(const SingleLoad::CurrencyService& registry) {
  using Id = ScriptableSkill::SkillID;
  return {{"Damage", registry.Get(Id::Damage)},         {"Character Health", registry.Get(Id::CharacterHealth)},
          {"Luck", registry.Get(Id::Luck)},             {"Dodge", registry.Get(Id::Dodge)},
          {"Income", registry.Get(Id::Income)},         {"Player Health", registry.Get(Id::PlayerHealth)}};
}

// When the claim is refused, this instance neither becomes the badge source nor boots. Without a
// game context nothing is booted either, and the wiring fields have to be set from outside.
void SkillTreeManager::Awake() {
  if (!SceneSingleton<SkillTreeManager>::Claim(this)) return;
  ITabBadgeSource::Claim(TabBadge::Skills, *this);
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  if (BaseGameContext::Instance()) Boot();
}

void SkillTreeManager::OnDestroy() {
  ITabBadgeSource::Release(TabBadge::Skills, *this);
  SceneSingleton<SkillTreeManager>::Release(this);
}

// Needs an existing game context, which Awake checks. The skill registry must already be
// initialized, because its Get returns null until its map is built and the entries would then
// carry no skill.
void SkillTreeManager::Boot() {
  _registry = CurrencyServiceExtension::GetCurrencyService();
  if (_registry) _skillMap = DefaultSkillMap(*_registry);
  const Services::ServiceLocator& services = BaseGameContext::Instance()->Registry();
  _items = services.FindService<ItemService>();
  // The drops service is looked up at each claim, not captured here. An unknown rarity or a
  // missing service gives null, which ClaimBundle treats as no table.
  _dummyDrops = [this](int32_t rarity) -> const ItemSO* {
    const IDummyDrops* drops = ContextLookup::Find<IDummyDrops>();
    const RaritySO* definition = RarityAt(rarity);
    return drops && definition ? drops->GetDummyDropByRarity(definition) : nullptr;
  };
  RemoteConfigService* remote = services.FindService<RemoteConfigService>();
  if (!_registry || !remote || !remote->IsInitialized()) {
    engine::Log::Error("SkillTreeManager: the skill registry or the remote configuration is missing; no tree.");
    return;
  }
  auto& bundles = remote->GetRemoteConfiguration<SkillTreeBundles>();
  // Generated before Initialize, which looks up every "Bundle" row by name in it.
  bundles.Generate(remote->GetRemoteConfiguration<ABSkillTree>());
  Initialize(remote->GetRemoteConfiguration<CSVSkillTreeDataProvider>(), bundles);
  Migrate();
}

SkillTreeSave* SkillTreeManager::Save() const {
  return _saveSource ? _saveSource() : CairnManager::Find<SkillTreeSave>();
}

void SkillTreeManager::Initialize(const ISkillTreeDataProvider& provider, SkillTreeBundles& bundles) {
  _provider = &provider;
  _bundles = &bundles;
  const std::vector<SkillStrTreeEntry>& rows = provider.GetSkillTreeEntries();
  SkillEntries.assign(rows.size(), {});
  for (size_t i = 0; i < rows.size(); ++i) {
    SkillTreeEntry& entry = SkillEntries[i];
    if (rows[i].Skill.starts_with("Bundle")) {
      // emplace makes the entry a bundle whether or not the lookup succeeds, so it never falls
      // back to being a skill node.
      bundles.TryGetBundle(rows[i].Skill, entry.Bundle.emplace());
    } else {
      auto pair = std::ranges::find(_skillMap, rows[i].Skill, &SkillMap::Name);
      // An unknown name leaves Skill null: the node keeps its place and cost but raises nothing
      // when bought.
      if (pair != _skillMap.end()) entry.Skill = pair->Skill;
    }
    entry.Amount = rows[i].Amount;
    entry.Cost = rows[i].Cost;
  }
  ColumnsIndexes = provider.GetColumnsIndexes();
  // Two parallel lists are built per column, without the gaps. Cells {1, -1, 4} give ids {1, 4}
  // and rows {0, 2}, so with one node bought the next is id 4 on row 2. Both lists must skip the
  // same cells, or a node's cost and row would no longer match.
  for (size_t c = 0; c < NB_LINES; ++c) {
    ColumnsIndexesFiltered[c].clear();
    _sequenceRows[c].clear();
    for (size_t row = 0; row < ColumnsIndexes[c].size(); ++row) {
      if (ColumnsIndexes[c][row] == -1) continue;
      ColumnsIndexesFiltered[c].push_back(ColumnsIndexes[c][row]);
      _sequenceRows[c].push_back(static_cast<int32_t>(row));
    }
  }
  // InitializeStatsBonus reads the progress next, so counts cached before a rebuild must not
  // survive to this point.
  _cachedUpgradeIndexes.reset();
  InitializeStatsBonus();
  MaxLevelPerSkills.clear();
  for (const SkillTreeEntry& entry : SkillEntries)
    if (entry.Skill) MaxLevelPerSkills[entry.Skill] += entry.Amount;
  IsInitialized = true;
}

void SkillTreeManager::InitializeStatsBonus() {
  CurrentLevelPerSkills.clear();
  const std::array<int32_t, NB_LINES>& progress = UpgradeIndexes();
  for (size_t c = 0; c < NB_LINES; ++c) {
    for (int32_t j = 0; j < progress[c]; ++j) {
      const SkillTreeEntry* entry = EntryAt(static_cast<int32_t>(c), j);
      if (!entry) break;
      // A step stands in all three sequences, but it has no Skill, so walking each column adds
      // nothing twice.
      if (entry->Skill) CurrentLevelPerSkills[entry->Skill] += entry->Amount;
    }
  }
  // Skills without a bought node keep their value.
  for (const auto& [skill, total] : CurrentLevelPerSkills) skill->SetValue(total);
}

// The counts are read on first use and kept until the cache is reset. Without a save all three
// read as 0.
const std::array<int32_t, SkillTreeManager::NB_LINES>& SkillTreeManager::UpgradeIndexes() const {
  if (!_cachedUpgradeIndexes) {
    std::array<int32_t, NB_LINES> progress{};
    if (const SkillTreeSave* save = Save())
      for (size_t c = 0; c < NB_LINES; ++c) progress[c] = save->GetUpgradeIndex(static_cast<int32_t>(c));
    _cachedUpgradeIndexes = progress;
  }
  return *_cachedUpgradeIndexes;
}

// Returns null for a bad column, a negative position or a position past the end, which is how a
// finished column shows itself. Position 1 in the sequence {1, 4} finds id 4, stored at
// SkillEntries[3].
const SkillTreeManager::SkillTreeEntry* SkillTreeManager::EntryAt(int32_t column, int32_t position) const {
  if (column < 0 || column >= static_cast<int32_t>(NB_LINES) || position < 0) return nullptr;
  const std::vector<int32_t>& sequence = ColumnsIndexesFiltered[static_cast<size_t>(column)];
  if (static_cast<size_t>(position) >= sequence.size()) return nullptr;
  // The provider has checked every cell against the entries table.
  return &SkillEntries[static_cast<size_t>(sequence[static_cast<size_t>(position)] - 1)];
}

std::optional<SkillTreeManager::SkillTreeEntry> SkillTreeManager::PurchaseLastSkillInColumn(int32_t column,
                                                                                            RowType rowType) {
  // Checked first: a refused purchase must not have granted anything.
  if (rowType != RowType::Normal && rowType != RowType::Step) throw engine::ArgumentOutOfRange("rowType");
  // A column outside the tree is given position -1 so that the progress array is not indexed with
  // it; EntryAt then returns null.
  const SkillTreeEntry* found = EntryAt(column, column >= 0 && column < 3 ? UpgradeIndexes()[column] : -1);
  SkillTreeSave* save = Save();
  if (!found || !save) {
    engine::Log::Error("SkillTreeManager: column " + std::to_string(column) + " has no node left to buy.");
    return std::nullopt;
  }
  const SkillTreeEntry entry = *found;
  // This raises the skill's value only. The bought totals in CurrentLevelPerSkills change through
  // UpdateStatsBonus, which the caller has to run with the returned entry.
  if (entry.Skill) entry.Skill->IncrementValue(entry.Amount);
  if (entry.Bundle) {
    for (const SkillTreeContent& content : entry.Bundle->Contents)
      ClaimBundle(content, TransactionLocation::SkillTreeStep);
    if (!save->BundleHasBeenClaimed(entry.Bundle->Name)) save->AddBundleClaimed(entry.Bundle->Name);
  }
  if (rowType == RowType::Normal) {
    save->IncrementUpgradeIndex(column);
  } else {
    // A step takes one place in each column's sequence, so all three counts move together.
    // Advancing only the bought column would leave the others waiting at a row already paid for.
    for (int32_t c = 0; c < static_cast<int32_t>(NB_LINES); ++c) save->IncrementUpgradeIndex(c);
  }
  save->Save();
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    bus->Notify(NotificationMeta::BoughtSkillTreeUpgrade);
  // Reset before the event is raised, so its listeners compute from the advanced counts.
  _cachedUpgradeIndexes.reset();
  _waitingChanged.Invoke();
  return entry;
}

void SkillTreeManager::ClaimBundle(const SkillTreeContent& content, TransactionLocation location) const {
  std::optional<ItemNames> item = ItemNamesHelper::TryParseExact<ItemNames>(content.ItemName);
  if (!item || !_items) {
    engine::Log::Error("SkillTreeManager: the bundle content \"" + content.ItemName + "\" names no item; skipped.");
    return;
  }
  const RaritySO* rarity = RarityAt(content.Rarity);
  // A negative rarity means that none was given and is not an error.
  if (content.Rarity >= 0 && !rarity)
    engine::Log::Error("SkillTreeManager: the rarity " + std::to_string(content.Rarity) + " of " + content.ItemName +
                       " does not exist; granted without one.");
  // Gear dummies with a rarity are drawn from that rarity's drop table, and without a table
  // nothing is granted. Other items with an unknown rarity are still granted, with a null one, as
  // is a dummy whose rarity is negative and which therefore skips this branch.
  if (*item == ItemNames::GearDummy && content.Rarity >= 0) {
    const ItemSO* table = _dummyDrops ? _dummyDrops(content.Rarity) : nullptr;
    if (!table) {
      engine::Log::Error("SkillTreeManager: no dummy drop table of rarity " + std::to_string(content.Rarity) + ".");
      return;
    }
    _items->Reward().Claim(*table, content.Amount, location);
    return;
  }
  _items->Reward().Claim(*item, content.Amount, location, {RewardOptions::Rarity(rarity)});
}

const RaritySO* SkillTreeManager::RarityAt(int32_t index) const {
  if (!_items || index < 0) return nullptr;
  // An index beyond the configured rarities raises an exception, turned into null here because the
  // callers test for null.
  try {
    return _items->GetRarity(index);
  } catch (const engine::ArgumentOutOfRange&) {
    return nullptr;
  }
}

void SkillTreeManager::UpdateStatsBonus(ScriptableSkill* skill, double amount) {
  if (!skill) return;
  // The total changes before the event, since the stat displays read this map again when notified.
  // A skill not yet in the map starts from 0.
  CurrentLevelPerSkills[skill] += amount;
  SkillLevelIncreased.Invoke(skill, amount);
}

// `column` must be 0 to 2; it is not checked here.
int32_t SkillTreeManager::NextNodeRow(int32_t column) const {
  const std::vector<int32_t>& rows = _sequenceRows[static_cast<size_t>(column)];
  const int32_t position = UpgradeIndexes()[static_cast<size_t>(column)];
  return position >= 0 && static_cast<size_t>(position) < rows.size() ? rows[static_cast<size_t>(position)] : kNone;
}

SkillTreeManager::Status SkillTreeManager::NodeStatus(int32_t row, int32_t column) const {
  // Rows below the next node are bought and rows above it are locked. A finished column's kNone is
  // larger than every row, so all its nodes read as Obtained.
  auto compare = [row](int32_t next) { return row < next ? Status::Obtained : Status::Locked; };
  if (!IsStepRow(row)) {
    const int32_t next = NextNodeRow(column);
    return row == next ? Status::Current : compare(next);
  }
  // A step is Current only when all three columns have reached its row; the first column that
  // differs decides. For a step on row 4 with next rows 4, 3 and 4, the middle column makes it
  // Locked.
  for (int32_t c = 0; c < static_cast<int32_t>(NB_LINES); ++c) {
    const int32_t next = NextNodeRow(c);
    if (next != row) return compare(next);
  }
  return Status::Current;
}

int32_t SkillTreeManager::GetLastUpgradeCost(int32_t column) const {
  const SkillTreeEntry* entry = EntryAt(column, column >= 0 && column < 3 ? UpgradeIndexes()[column] : -1);
  return entry ? entry->Cost : kNone;
}

bool SkillTreeManager::HasAvailableUpgrade() const {
  double balance = 0;
  if (_greenCoins) {
    balance = _greenCoins();
  } else if (const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find()) {
    balance = currencies->GetAmount(ItemNames::GreenCoins);
  }
  for (int32_t c = 0; c < static_cast<int32_t>(NB_LINES); ++c) {
    const int32_t row = NextNodeRow(c);
    // The kNone test is needed because NodeStatus would compare a finished column's kNone with
    // itself and answer Current.
    if (row != kNone && NodeStatus(row, c) == Status::Current && balance >= GetLastUpgradeCost(c)) return true;
  }
  return false;
}

int32_t SkillTreeManager::GetLockedSkillsCount() const {
  int32_t count = 0;
  for (size_t c = 0; c < NB_LINES; ++c) {
    const std::vector<int32_t>& sequence = ColumnsIndexesFiltered[c];
    const int32_t bought = UpgradeIndexes()[c];
    count += static_cast<int32_t>(sequence.size()) - bought - 1;
    if (c == 0) continue;
    for (size_t j = static_cast<size_t>(std::max(0, bought)); j < sequence.size(); ++j)
      if (SkillEntries[static_cast<size_t>(sequence[j] - 1)].Bundle) --count;
  }
  return std::max(0, count);
}

bool SkillTreeManager::TryGetRowIndex(int32_t column, int32_t progress, int32_t& row) const {
  row = -1;
  if (column < 0 || column >= static_cast<int32_t>(NB_LINES) || progress < 0) return false;
  const std::vector<int32_t>& rows = _sequenceRows[static_cast<size_t>(column)];
  if (static_cast<size_t>(progress) >= rows.size()) return false;
  row = rows[static_cast<size_t>(progress)];
  return true;
}

std::array<int32_t, SkillTreeManager::NB_LINES> SkillTreeManager::GetIdsOnRow(int32_t row) const {
  // A row outside the table leaves zeros, which differ from the -1 of an empty cell. IsStepRow
  // rejects both, so neither three zeros nor three gaps pass for a step.
  std::array<int32_t, NB_LINES> ids{};
  for (size_t c = 0; c < NB_LINES; ++c) {
    if (row < 0 || static_cast<size_t>(row) >= ColumnsIndexes[c].size()) break;
    ids[c] = ColumnsIndexes[c][static_cast<size_t>(row)];
  }
  return ids;
}

bool SkillTreeManager::IsStepRow(int32_t row) const {
  const std::array<int32_t, NB_LINES> ids = GetIdsOnRow(row);
  return ids[0] != -1 && ids[0] != 0 && ids[0] == ids[1] && ids[1] == ids[2];
}

// The returned rows and `entryIndexes` run in parallel, from the bottom up. The indexes are
// 1-based cell ids, the form Migrate compares with the layout.
std::vector<int32_t> SkillTreeManager::GetAllBundlesPositionY(std::vector<int32_t>& entryIndexes) const {
  std::vector<int32_t> rows;
  entryIndexes.clear();
  for (int32_t row = 0; row < RowCount(); ++row) {
    if (!IsStepRow(row)) continue;
    rows.push_back(row);
    entryIndexes.push_back(GetIdsOnRow(row)[0]);
  }
  return rows;
}

int32_t SkillTreeManager::GetCurrentProgressionY() const {
  int32_t top = 0;
  for (int32_t c = 0; c < static_cast<int32_t>(NB_LINES); ++c) {
    int32_t row = -1;
    if (TryGetRowIndex(c, UpgradeIndexes()[static_cast<size_t>(c)], row)) top = std::max(top, row);
  }
  return top;
}

int32_t SkillTreeManager::GetBundleRow(const SkillTreeBundle& bundle) const {
  for (int32_t row = 0; row < RowCount(); ++row)
    if (IsStepRow(row) && GetIdsOnRow(row)[0] == bundle.UpgradeIndex) return row;
  engine::Log::Error("Could not find the row of the bundle with id: " + std::to_string(bundle.UpgradeIndex));
  return -1;
}

void SkillTreeManager::Migrate() {
  std::vector<int32_t> stepEntries;
  const std::vector<int32_t> stepRows = GetAllBundlesPositionY(stepEntries);
  SkillTreeSave* save = Save();
  // A tree without step rows returns before the flag is set, so the conversion stays pending.
  if (stepRows.empty() || !save || save->MigrationDone_6_1_1) return;
  // The flag is stored before the counts are rewritten, so converted counts are not put through
  // the conversion again.
  save->MigrationDone_6_1_1 = true;
  save->Save();

  size_t total = 0;
  for (size_t c = 0; c < NB_LINES; ++c) total += static_cast<size_t>(std::max(0, save->GetUpgradeIndex(int32_t(c))));
  std::vector<int32_t> newProgress(NB_LINES, 0);
  std::vector<int32_t> visited;
  auto seen = [&visited](int32_t cell) { return std::ranges::find(visited, cell) != visited.end(); };
  // Walks the rows from the bottom, left to right, handing out as many distinct nodes as the old
  // counts add up to. With counts 2, 1 and 1, three skill nodes on row 0 and a step on row 1, the
  // fourth node is the step and the result is 2, 2 and 2. `visited` stops a step being taken once
  // per column. The three columns must be equally long, since only the left one bounds the rows.
  for (int32_t row = 0; row < RowCount() && visited.size() < total; ++row) {
    for (size_t c = 0; c < NB_LINES && visited.size() < total; ++c) {
      const int32_t cell = ColumnsIndexes[c][static_cast<size_t>(row)];
      if (cell == -1 || seen(cell)) continue;
      visited.push_back(cell);
      if (std::ranges::find(stepEntries, cell) != stepEntries.end()) {
        for (int32_t& count : newProgress) ++count;
      } else {
        ++newProgress[c];
      }
    }
  }
  save->MakeMigration(newProgress);
  // Initialize sets values only for skills with a bought node. A skill left with none by the
  // conversion would otherwise keep the value computed from the old counts.
  if (_registry)
    for (const std::unique_ptr<ScriptableSkill>& skill : _registry->AllSkills) skill->ResetSkill();
  // The rebuild also drops the cached progress, so the bundle search below sees the converted
  // counts.
  Initialize(*_provider, *_bundles);
  RetrieveAllNotClaimedBundlesAfterMigration();
  for (const SkillTreeBundle& bundle : MissingClaimedBundles)
    for (const SkillTreeContent& content : bundle.Contents) ClaimBundle(content, TransactionLocation::VersionConversion);
}

void SkillTreeManager::RetrieveAllNotClaimedBundlesAfterMigration() {
  MissingClaimedBundles.clear();
  SkillTreeSave* save = Save();
  if (!save) return;
  const int32_t top = GetCurrentProgressionY();
  int32_t n = 0;
  for (int32_t row = 0; row < top; ++row) {
    const std::array<int32_t, NB_LINES> ids = GetIdsOnRow(row);
    if (ids[0] == ids[1] && ids[1] == ids[2]) {
      ++n;
    } else {
      n += static_cast<int32_t>(std::ranges::count_if(ids, [](int32_t cell) { return cell != -1; }));
    }
  }
  // Takes the first n entries as the n lowest nodes, so the entries table has to follow the tree
  // from the bottom up. With three skill nodes below one step, n is 4 and ids 1 to 4 are checked,
  // the step being SkillEntries[3].
  for (int32_t index = 1; index <= n && static_cast<size_t>(index) <= SkillEntries.size(); ++index) {
    const std::optional<SkillTreeBundle>& bundle = SkillEntries[static_cast<size_t>(index - 1)].Bundle;
    if (!bundle || save->BundleHasBeenClaimed(bundle->Name)) continue;
    // Recorded as soon as it is found, while the items themselves are granted by Migrate from the
    // collected list.
    save->AddBundleClaimed(bundle->Name);
    MissingClaimedBundles.push_back(*bundle);
  }
}
