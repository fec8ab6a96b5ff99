/*
 * Converts a pre-6.0 save in one pass, in two phases. The first looks up services and records,
 * selects the table row, computes the new balances and collects the old gears, throwing if
 * something is missing or invalid. The second changes currencies, skill tree and gears for a
 * player with progress, or swaps in fresh records for one without. Both paths end by setting
 * UserMigrated in RollbackSave, which CanApply reads to refuse a second conversion and
 * CompensationService's mark sits beside.
 */
#include "game/meta/patches/Patch600.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/data/CairnManager.h"
#include "game/data/IDTable.h"
#include "game/meta/patches/CompensationService.h"
#include "game/meta/patches/Converter600.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/collection/GearService.h"

namespace {

constexpr TransactionLocation kLocation = TransactionLocation::VersionConversion;
constexpr std::array<std::string_view, 5> kRarities{"legendary_rarity", "epic_rarity", "rare_rarity",
                                                     "uncommon_rarity", "common_rarity"};

// Turns a missing record into an exception, so Apply can use the reference without null checks and
// PatchService can log which record was lacking.
template <class T>
T& Record(CairnManager& cairn) {
  T* record = cairn.GetData<T>();
  if (!record) throw engine::InvalidOperation("The 6.0 patch needs the record " + std::string(T::kKey) + ".");
  return *record;
}

template <class T>
T& Service() {
  T* service = ContextLookup::Find<T>();
  if (!service) throw engine::InvalidOperation("The 6.0 patch needs the " + engine::TypeName<T>() + ".");
  return *service;
}

// The definitions of the old collection's gears, one per "<legacy id>_TotalGears"
// key; throws for a legacy id the catalogue lacks or an unknown rarity.
std::vector<const ScriptableGear*> OldCollection(const GearData& gears, const ItemService& items) {
  static const IDTable ids;
  std::vector<ScriptableGear*> catalogue = items.GetAll<ScriptableGear>();
  std::vector<const ScriptableGear*> found;
  for (const auto& [key, count] : gears.GearInts) {
    size_t suffix = key.find(CompensationService::_totalGearsSuffix);
    if (suffix == std::string::npos) continue;
    // Cuts the suffix out of the key: "abc_TotalGears" becomes "abc". Text after the suffix would
    // be kept as part of the id.
    std::string id = key.substr(0, suffix) + key.substr(suffix + CompensationService::_totalGearsSuffix.size());
    // An id outside the gear table is skipped quietly, whereas one that is in the table but not in
    // the catalogue stops the whole patch.
    if (!ids.Contains(IDTable::Kind::Gear, id)) continue;
    auto gear = std::find_if(catalogue.begin(), catalogue.end(), [&](const ScriptableGear* g) { return g->ID == id; });
    if (gear == catalogue.end()) throw engine::InvalidOperation("No gear of the catalogue has the id " + id + ".");
    // A gear with no rarity is left out; a rarity that is set but not in kRarities is an error.
    if (!(*gear)->Rarity) continue;
    if (std::find(kRarities.begin(), kRarities.end(), (*gear)->Rarity->Id) == kRarities.end())
      throw engine::InvalidOperation("Unknown rarity " + (*gear)->Rarity->Id + " for gear " + id);
    found.push_back(*gear);
  }
  return found;
}

// Saved values sum past 32 bits in a corrupt record; held at int32's ends, such
// a chapter or mission still selects a row (the last one) rather than wrapping.
int32_t SumWithinInt32(std::initializer_list<int64_t> terms) {
  // Adding in 64 bits keeps the sum exact until the clamp: INT32_MAX + 0 + 1 comes out as
  // INT32_MAX instead of a negative chapter.
  int64_t sum = 0;
  for (int64_t term : terms) sum += term;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The balance of `id` after the conversion; throws, before any balance moves,
// for a multiplier that would take the balance and refuse the gain.
double ConvertedBalance(const Items::CurrencyService& currencies, ItemNames id, int32_t multiplier) {
  const double converted = currencies.GetAmount(id) * multiplier;
  // A multiplier of 0 passes and empties the balance. Negative ones and products that are not
  // finite are refused here, because Apply consumes the old balance before adding the new one.
  if (multiplier < 0 || !std::isfinite(converted))
    throw engine::InvalidOperation("The conversion table's multiplier " + std::to_string(multiplier) + " for " +
                                   std::string(engine::json::EnumToString(id)) + " gives no balance.");
  return converted;
}

// Claimed, then stored again at level 1 rank 1.
void GrantAtLevelOne(const ScriptableGear& definition, ItemService& items, GearService& gears) {
  // Rewards that are not a Gear are passed over, and the loop stops at the first one that is.
  for (const RewardData& reward : items.Reward().Claim(definition, 1, kLocation)) {
    auto granted = std::dynamic_pointer_cast<Gear>(reward.Item);
    if (!granted) continue;
    // Taken out before its Data changes and added back afterwards, so the gear service receives it
    // with the new level and rank.
    gears.Remove(granted);
    granted->Data->Level = 1;
    granted->Data->Rank = 1;
    gears.Add(granted);
    return;
  }
}

}  // namespace

Patch600::Patch600(std::string conversionTable, ClaimedOffers claimedOffers)
    : Patch(GameVersion{{6, 0, 0}}),
      _conversionTable(std::move(conversionTable)),
      _claimedOffers(std::move(claimedOffers)) {}

// The migrated mark is tested before the versions, so a converted player is refused even if the
// stored patch version is lost or reset.
bool Patch600::CanApply(const GameVersion& gameVersion, const GameVersion& lastPatchedVersion) const {
  RollbackSave* rollback = CairnManager::Find<RollbackSave>();
  if (rollback && rollback->UserMigrated) return false;
  return Patch::CanApply(gameVersion, lastPatchedVersion);
}

// For a player who was not migrated, setting the mark makes CanCompensate false, so no popup
// opens. A migrated player's mark is left alone, since the compensation may still be waiting to be
// claimed.
void Patch600::OnNotApplied() {
  RollbackSave* rollback = CairnManager::Find<RollbackSave>();
  if (rollback && !rollback->UserMigrated) rollback->UserCompensated = true;
}

void Patch600::Apply() {
  CairnManager* cairn = CairnManager::Instance();
  if (!cairn) throw engine::InvalidOperation("The 6.0 patch needs the CairnManager.");
  auto& currencies = Service<Items::CurrencyService>();
  auto& items = Service<ItemService>();
  auto& gears = Service<GearService>();
  GameParams& params = Record<GameParams>(*cairn);
  // Chapter and mission count from 1 while the saved values count from 0: SceneOn 1, OverScene 0
  // and Level 4 look up chapter 2, mission 5. All three at 0 give chapter 1 and level 0, which
  // counts as never played.
  const int32_t chapter = SumWithinInt32({params.SceneOn, params.OverScene, 1});
  const int32_t level = Record<GameVariables>(*cairn).Level;
  const bool played = chapter > 1 || level >= 1;

  // Everything that can fail, before anything changes.
  Converter600 row = played ? Converter600(_conversionTable, chapter, SumWithinInt32({level, 1})) : Converter600();
  // Without rows every multiplier would be 0 and wipe the balances.
  if (played && row.Chapter == 0) throw engine::InvalidOperation("The conversion table has no rows.");
  // New balances are worked out here and merely applied later, so a bad multiplier for the third
  // currency is found before the first one moves.
  std::vector<std::pair<ItemNames, double>> balances;
  if (played)
    for (auto [id, multiplier] : {std::pair{ItemNames::Diamonds, row.GemsMultiplier},
                                  std::pair{ItemNames::BlueCoins, row.BlueCoinsMultiplier},
                                  std::pair{ItemNames::GreenCoins, row.GreenCoinsMultiplier}})
      balances.emplace_back(id, ConvertedBalance(currencies, id, multiplier));
  std::vector<const ScriptableGear*> oldGears =
      played ? OldCollection(Record<GearData>(*cairn), items) : std::vector<const ScriptableGear*>{};
  // The remaining records are fetched up front too, so a missing one throws while the save is
  // still unchanged.
  RollbackSave& rollback = Record<RollbackSave>(*cairn);
  const UIUnlockSave& unlocks = Record<UIUnlockSave>(*cairn);
  Record<SkillTreeSave>(*cairn);  // present, or nothing changes

  // Keeps the coin balances from before the conversion; taken after the loop below they would
  // already be rescaled.
  rollback.BlueCoins = currencies.GetAmount(ItemNames::BlueCoins);
  rollback.GreenCoins = currencies.GetAmount(ItemNames::GreenCoins);
  if (played) {
    for (auto [id, converted] : balances) {
      // Replaces the balance rather than topping it up: 120 with a multiplier of 3 is consumed to
      // 0, then 360 is added.
      currencies.Consume(id, currencies.GetAmount(id), kLocation);
      currencies.Add(id, converted, kLocation);
    }
    static const IDTable ids;
    std::vector<int32_t> bought(SkillTreeSave::kColumns, 0);
    // Counts the unlock entries whose key is a known skill button; other unlocked interface items
    // do not become upgrades.
    size_t purchases = std::count_if(unlocks.UIAsset.begin(), unlocks.UIAsset.end(), [](const auto& entry) {
      return ids.Contains(IDTable::Kind::SkillButton, entry.first);
    });
    // Deals the purchases out in turn, so columns differ by at most one. With three columns, 7
    // purchases would become 3, 2, 2.
    for (size_t i = 0; i < purchases; ++i) ++bought[i % SkillTreeSave::kColumns];
    Record<SkillTreeSave>(*cairn).UpgradeBought = std::move(bought);
    for (const ScriptableGear* gear : oldGears) GrantAtLevelOne(*gear, items, gears);
    // A pack grants its gear once however often it was bought, and an empty _claimedOffers counts
    // as no packs.
    for (auto [pack, gear] : {std::pair{OfferType::GearPack1, ItemNames::GearRex},
                              std::pair{OfferType::GearPack2, ItemNames::GearShade}})
      if (_claimedOffers && _claimedOffers(pack) > 0) GrantAtLevelOne(items.Get<ScriptableGear>(gear), items, gears);
    using enum ItemNames;
    // Comes after the old gears and pack gears so that Holds sees them, and a starter already
    // granted is not claimed a second time.
    for (ItemNames starter : {GearCaveman, GearTribe, GearRock, GearMissile, GearFrost, GearPoison, GearChompy, GearFire})
      if (!gears.Holds(starter)) items.Reward().Claim(starter, 1, kLocation);
  } else {
    // Chapter and level were copied out earlier, so nothing below reads `params` once its record
    // has been replaced.
    cairn->ReplaceData(std::make_unique<GameVariables>());
    cairn->ReplaceData(std::make_unique<GameParams>());
    cairn->ReplaceData(std::make_unique<TutorialData>());
    cairn->ReplaceData(std::make_unique<UnlockableUpgradables>());
    cairn->ReplaceData(std::make_unique<CurrencySave>());
    // A player without progress has nothing to be compensated for; this keeps the claim popup from
    // opening.
    rollback.UserCompensated = true;
  }
  // Set after the changes above, so an exception on the way leaves the player unmarked.
  rollback.UserMigrated = true;
  rollback.Save();
  // Looked up again instead of reusing a reference, because CurrencySave may have been replaced
  // above.
  Record<SkillTreeSave>(*cairn).Save();
  Record<CurrencySave>(*cairn).Save();
  Record<GearData>(*cairn).Save();
}
