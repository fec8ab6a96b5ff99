/*
 * Holds the operations behind the collection and meta records: bounds-checked access to decks and
 * skill-tree columns, claim lists without duplicates, and the unlocked and unseen lists of profile
 * items. Decks live inside GearData and reach its Save through an action that GearData installs
 * both on creation and after reading. The gear, summon-claim and skill-tree changes mostly stay in
 * memory until the caller saves, while the menu unlocks, strings and profile changes save
 * themselves. Profile changes also raise an event, after the lists are updated and saved.
 */
#include "game/data/records/CollectionRecords.h"

#include <algorithm>

#include "engine/log/Log.h"

// Slots that remain keep their gear: {4, 7, 2} sized to 5 becomes {4, 7, 2, -1, -1}. A negative
// amount counts as 0 and empties the deck.
void DeckData::Initialize(int32_t slotAmount) {
  Slots.resize(static_cast<size_t>(std::max(slotAmount, 0)), -1);
}

void DeckData::Save() const {
  if (_save) _save();
}

// Stores sourceIndex unchecked and in memory only; the caller runs Save afterwards.
void DeckData::Set(int32_t slotIndex, int32_t sourceIndex) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= Slots.size()) {
    engine::Log::Error("DeckData::Set: slot " + std::to_string(slotIndex) + " outside the deck's " +
                       std::to_string(Slots.size()) + " slots.");
    return;
  }
  Slots[static_cast<size_t>(slotIndex)] = sourceIndex;
}

int32_t DeckData::Get(int32_t slotIndex) const {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= Slots.size()) {
    engine::Log::Error("DeckData::Get: slot " + std::to_string(slotIndex) + " outside the deck's " +
                       std::to_string(Slots.size()) + " slots.");
    return -1;
  }
  return Slots[static_cast<size_t>(slotIndex)];
}

void GearData::Add(std::shared_ptr<GearSerializer> gear) { Gears.emplace_back(std::move(gear)); }

// Matches by Guid, so the argument may be a copy of the saved record. A runtime gear that shares
// the erased record keeps it alive.
void GearData::Remove(const GearSerializer& gear) {
  auto it = std::find_if(Gears.begin(), Gears.end(), [&](const GearRecord& saved) { return *saved == gear; });
  if (it != Gears.end()) Gears.erase(it);
}

// The returned reference points into the Decks vector and is valid only until a deck is added or
// removed. The save action holds this record's address, so the record must stay in place while its
// decks can still save.
DeckData& GearData::Add() {
  DeckData& deck = Decks.emplace_back();
  deck.SetSaver([this] { Save(); });
  return deck;
}

// Later decks move down one index. CurrentDeck is left to the caller.
void GearData::RemoveAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Decks.size()) {
    engine::Log::Error("GearData::RemoveAt: no deck " + std::to_string(index) + ".");
    return;
  }
  Decks.erase(Decks.begin() + index);
}

int32_t GearData::GetGearInt(const std::string& id) const {
  auto it = GearInts.find(id);
  return it == GearInts.end() ? 0 : it->second;
}

// False erases the entry instead of storing 0, and GetGearInt then answers 0 all the same. True on
// an entry holding 5 leaves the 5.
void GearData::SetGearBool(const std::string& id, bool value) {
  if (value) GearInts.emplace(id, 1);
  else GearInts.erase(id);
}

void GearData::AfterRead() {
  // A deck read back from storage has no save action of its own; give it this
  // record's, as a deck created here has.
  for (DeckData& deck : Decks) deck.SetSaver([this] { Save(); });
}

void SummonSave::ClaimItem(int32_t itemId) {
  if (IsFirstClaim(itemId)) AlreadyClaimedItems.push_back(itemId);
}

void SummonSave::ClaimItems(const std::vector<int32_t>& itemIds) {
  for (int32_t id : itemIds) ClaimItem(id);
}

void SummonSave::PostInit(bool firstTimeTestActive) {
  if (!firstTimeTestActive) return;
  // Claims only ever append, so a changed size means something was claimed. A fresh record grows
  // from 2 to 6 items and is saved; the next run adds nothing and skips the save.
  size_t before = AlreadyClaimedItems.size();
  using enum ItemNames;
  for (ItemNames gear : {GearCaveman, GearRock, GearMissile, GearWaterExplosion, GearZombieBrute, GearMinotaur})
    ClaimItem(static_cast<int32_t>(gear));
  if (AlreadyClaimedItems.size() != before) Save();
}

bool SummonSave::IsFirstClaim(int32_t itemId) const {
  return std::find(AlreadyClaimedItems.begin(), AlreadyClaimedItems.end(), itemId) == AlreadyClaimedItems.end();
}

// The banner's count and the total must move together; a banner's first summons start from 0.
void SummonSave::AddSummonsToSave(const std::string& bannerId, int32_t count) {
  BannerSave[bannerId] += count;
  TotalSummons += count;
}

int32_t SummonSave::GetSummonsFromSave(const std::string& bannerId) const {
  auto it = BannerSave.find(bannerId);
  return it == BannerSave.end() ? 0 : it->second;
}

int32_t SkillTreeSave::GetUpgradeIndex(int32_t column) const {
  if (column < 0 || static_cast<size_t>(column) >= UpgradeBought.size()) {
    engine::Log::Error("SkillTreeSave: no column " + std::to_string(column) + ".");
    return 0;
  }
  return UpgradeBought[static_cast<size_t>(column)];
}

// Returns the new count, so a first purchase gives 1 and cannot be mistaken for the 0 of a bad
// column.
int32_t SkillTreeSave::IncrementUpgradeIndex(int32_t column) {
  if (column < 0 || static_cast<size_t>(column) >= UpgradeBought.size()) {
    engine::Log::Error("SkillTreeSave: no column " + std::to_string(column) + ".");
    return 0;
  }
  return ++UpgradeBought[static_cast<size_t>(column)];
}

bool SkillTreeSave::BundleHasBeenClaimed(const std::string& bundleName) const {
  return std::find(BundlesClaimed.begin(), BundlesClaimed.end(), bundleName) != BundlesClaimed.end();
}

// Columns that newProgression does not reach keep their values: {5, 1} over {0, 0, 7} gives {5, 1,
// 7}. Setting MigrationDone_6_1_1 and saving are left to the caller.
void SkillTreeSave::MakeMigration(const std::vector<int32_t>& newProgression) {
  if (newProgression.size() > UpgradeBought.size())
    engine::Log::Error("SkillTreeSave::MakeMigration: " + std::to_string(newProgression.size()) +
                       " columns given for a tree of " + std::to_string(UpgradeBought.size()) + "; the rest is dropped.");
  std::copy_n(newProgression.begin(), std::min(newProgression.size(), UpgradeBought.size()), UpgradeBought.begin());
}

// A stored {4, 2} becomes {4, 2, 0}. A longer array is kept whole, which is why the column checks
// use the actual size rather than kColumns.
void SkillTreeSave::AfterRead() {
  if (UpgradeBought.size() >= kColumns) return;
  engine::Log::Warning("SkillTreeSave holds " + std::to_string(UpgradeBought.size()) + " columns, not " +
                       std::to_string(kColumns) + ": padded with zeros.");
  UpgradeBought.resize(kColumns, 0);
}

void UIUnlockSave::Unlock(const std::string& assetId) {
  UIAsset.emplace(assetId, true);
  Save();
}

void UIUnlockSave::UnlockUnannounced(const std::string& assetId) {
  if (std::find(UnannouncedUnlocks.begin(), UnannouncedUnlocks.end(), assetId) == UnannouncedUnlocks.end())
    UnannouncedUnlocks.push_back(assetId);
  // Comes last so that the one Save inside Unlock covers both the list and the map.
  Unlock(assetId);
}

// Hands out each waiting id once: a second call finds nothing, answers false and does not save.
bool UIUnlockSave::TakeUnannounced(const std::string& assetId) {
  if (std::erase(UnannouncedUnlocks, assetId) == 0) return false;
  Save();
  return true;
}

// An empty result means the key is missing, which differs from a stored empty string.
std::optional<std::string> MetaSave::GetString(const std::string& key) const {
  auto it = StringsDictionary.find(key);
  if (it == StringsDictionary.end()) return std::nullopt;
  return it->second;
}

void MetaSave::SetString(const std::string& key, const std::string& value) {
  StringsDictionary[key] = value;
  Save();
}

// Every saved field has to be listed here as well as in Fields(), or copies would carry its
// default value. The copy's events start without listeners.
PlayerProfileSave::PlayerProfileSave(const PlayerProfileSave& other)
    : SavedRecord(other),
      unlockedAvatarIds(other.unlockedAvatarIds),
      unlockedFrameIds(other.unlockedFrameIds),
      unlockedBadgeIds(other.unlockedBadgeIds),
      unseenAvatarIds(other.unseenAvatarIds),
      unseenFrameIds(other.unseenFrameIds),
      unseenBadgeIds(other.unseenBadgeIds),
      hasCompletedInitialSync(other.hasCompletedInitialSync) {}

std::vector<std::string>* PlayerProfileSave::Unlocked(PlayerProfileItemType type) {
  // as_const selects the const overload; without it this method would call itself forever. Casting
  // the const away is allowed because the object itself is not const here.
  return const_cast<std::vector<std::string>*>(std::as_const(*this).Unlocked(type));
}
std::vector<std::string>* PlayerProfileSave::Unseen(PlayerProfileItemType type) {
  return const_cast<std::vector<std::string>*>(std::as_const(*this).Unseen(type));
}
const std::vector<std::string>* PlayerProfileSave::Unlocked(PlayerProfileItemType type) const {
  switch (type) {
    case PlayerProfileItemType::Avatar: return &unlockedAvatarIds;
    case PlayerProfileItemType::Frame: return &unlockedFrameIds;
    case PlayerProfileItemType::Badge: return &unlockedBadgeIds;
  }
  // Reached when a number outside the enumerators was cast to the type; callers must handle the
  // null.
  return nullptr;
}
const std::vector<std::string>* PlayerProfileSave::Unseen(PlayerProfileItemType type) const {
  switch (type) {
    case PlayerProfileItemType::Avatar: return &unseenAvatarIds;
    case PlayerProfileItemType::Frame: return &unseenFrameIds;
    case PlayerProfileItemType::Badge: return &unseenBadgeIds;
  }
  return nullptr;
}

namespace {
// A null list contains nothing, so the queries answer false for an unknown item type.
bool Contains(const std::vector<std::string>* list, const std::string& id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}
void AddOnce(std::vector<std::string>& list, const std::string& id) {
  if (!Contains(&list, id)) list.push_back(id);
}
}  // namespace

void PlayerProfileSave::UnlockItem(const std::string& itemId, PlayerProfileItemType itemType) {
  auto* unlocked = Unlocked(itemType);
  if (!unlocked) {
    engine::Log::Error("Unknown item type " + std::to_string(static_cast<int32_t>(itemType)));
    return;
  }
  AddOnce(*unlocked, itemId);
  // Dereferenced without a test because Unlocked and Unseen cover the same types; a new type must
  // be added to both. Unlocking an item again after it was seen makes it unseen once more.
  AddOnce(*Unseen(itemType), itemId);
  Save();
  OnItemUnlocked.Invoke();
}

bool PlayerProfileSave::IsItemUnlocked(const std::string& itemId, PlayerProfileItemType itemType) const {
  return Contains(Unlocked(itemType), itemId);
}

bool PlayerProfileSave::IsItemUnseen(const std::string& itemId, PlayerProfileItemType itemType) const {
  return Contains(Unseen(itemType), itemId);
}

// A new item type needs its unseen list added here and in MarkAllAsSeen.
bool PlayerProfileSave::HasUnseenItems() const {
  return !unseenAvatarIds.empty() || !unseenFrameIds.empty() || !unseenBadgeIds.empty();
}

// Saves and notifies only when an entry was removed. Erasing one match is enough, as UnlockItem
// adds an id at most once.
void PlayerProfileSave::MarkAsSeen(const std::string& itemId, PlayerProfileItemType itemType) {
  auto* unseen = Unseen(itemType);
  if (!unseen) return;
  auto it = std::find(unseen->begin(), unseen->end(), itemId);
  if (it == unseen->end()) return;
  unseen->erase(it);
  Save();
  OnItemSeen.Invoke();
}

// Raises a single event however many items were unseen, and none when there were none.
void PlayerProfileSave::MarkAllAsSeen() {
  if (!HasUnseenItems()) return;
  unseenAvatarIds.clear();
  unseenFrameIds.clear();
  unseenBadgeIds.clear();
  Save();
  OnItemSeen.Invoke();
}

void PlayerProfileSave::MarkInitialSyncComplete() {
  hasCompletedInitialSync = true;
  Save();
}
