#pragma once
// The records of the gear collection and the meta features: gears and decks,
// summons, the skill tree, saved timers, tutorials, unlocked menu features,
// meta locks and the profile cosmetics. Unless an operation says it saves, it
// changes memory only and the caller queues the record with Save().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/event/Event.h"
#include "game/core/time/TimerSave.h"
#include "game/data/ServerBaseData.h"
#include "game/data/records/ItemNames.h"

// The saved form of one owned gear.
struct GearSerializer {
  std::string Guid;
  float Exp = 0;
  int32_t Id = 0;  // the item id
  // -1: the definition's own rarity.
  int32_t Rarity = -1;
  int16_t Level = 0;
  int16_t Rank = 0;
  // Two saved gears are the same gear when their Guids are equal.
  bool operator==(const GearSerializer& other) const { return Guid == other.Guid; }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Guid", &GearSerializer::Guid),     Field("Exp", &GearSerializer::Exp),
                      Field("Id", &GearSerializer::Id),         Field("Rarity", &GearSerializer::Rarity),
                      Field("Level", &GearSerializer::Level),   Field("Rank", &GearSerializer::Rank)};
  }
};

// One entry of GearData.Gears. The runtime gear built over a saved gear shares
// its record, so an upgrade writes straight into what is saved; copying the
// entry (a save snapshot, written on another thread) copies the record, so a
// snapshot never sees later changes. A moved-from entry holds nothing and may
// only be assigned or destroyed.
class GearRecord {
 public:
  GearRecord() : _record(std::make_shared<GearSerializer>()) {}
  explicit GearRecord(std::shared_ptr<GearSerializer> record) : _record(std::move(record)) {}
  GearRecord(const GearRecord& other) : _record(std::make_shared<GearSerializer>(*other._record)) {}
  GearRecord& operator=(const GearRecord& other) {
    if (this != &other) _record = std::make_shared<GearSerializer>(*other._record);
    return *this;
  }
  GearRecord(GearRecord&&) noexcept = default;
  GearRecord& operator=(GearRecord&&) noexcept = default;

  GearSerializer& operator*() const { return *_record; }
  GearSerializer* operator->() const { return _record.get(); }
  const std::shared_ptr<GearSerializer>& Shared() const { return _record; }
  bool operator==(const GearRecord& other) const { return *_record == *other._record; }

 private:
  std::shared_ptr<GearSerializer> _record;
};

// A GearRecord is saved as the record it holds.
template <>
struct engine::json::Codec<GearRecord> {
  static Json Write(const GearRecord& value, const WriteOptions& options) {
    return Codec<GearSerializer>::Write(*value, options);
  }
  template <class Out>
  static void Emit(const GearRecord& value, const WriteOptions& options, Out& out) {
    Codec<GearSerializer>::Emit(*value, options, out);
  }
  template <class In>
  static bool Read(In& in, GearRecord& value, const ReadOptions& options, ReadResult& result, const Path& path) {
    auto record = std::make_shared<GearSerializer>();
    if (!detail::ReadValue(in, *record, options, result, path)) return false;
    value = GearRecord(std::move(record));
    return true;
  }
};

// One deck, stored inside GearData.
struct DeckData {
  // Per slot the index of the gear placed there; -1 for an empty slot.
  std::vector<int32_t> Slots;

  // Sizes Slots to `slotAmount`: new slots are empty, extra ones dropped.
  void Initialize(int32_t slotAmount);
  const std::vector<int32_t>& Load() const { return Slots; }
  // Runs the save action (none for a deck read back from storage).
  void Save() const;
  // An index outside the slots is logged and ignored (Get answers -1).
  void Set(int32_t slotIndex, int32_t sourceIndex);
  int32_t Get(int32_t slotIndex) const;
  void SetSaver(std::function<void()> saver) { _save = std::move(saver); }

  bool operator==(const DeckData& other) const { return Slots == other.Slots; }
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Slots", &DeckData::Slots)}; }

 private:
  std::function<void()> _save;
};

// Where a deck builder keeps its decks: the saved deck records, in order, and
// the index of the current one.
class IDeckbuildingSave {
 public:
  virtual ~IDeckbuildingSave() = default;
  virtual std::vector<DeckData>& DeckRecords() = 0;
  // A new deck record, appended.
  virtual DeckData& AddDeck() = 0;
  virtual void SaveDecks() = 0;
  virtual int32_t GetCurrentDeck() const = 0;
};

struct GearData final : SavedRecord<GearData>, IDeckbuildingSave {
  static constexpr std::string_view kKey = "GearData";
  std::vector<GearRecord> Gears;
  std::vector<DeckData> Decks;
  int32_t CurrentDeck = 0;
  // Named counters and flags: gear id + "_Shown", + "_Purchased", ...
  tsl::ordered_map<std::string, int32_t> GearInts;
  tsl::ordered_map<std::string, std::string> GearStrings;
  int32_t LastCheckLevelGearUnlock = 0;
  bool ShowHideGearsOpen = false;
  // -1 asks the gem-gear spawner for a seed.
  int32_t GemGearSeed = -1;
  int32_t FightCooldownForPremiumIncomeGear = 0;
  int32_t LastShownCustomGearGemGearLevel = -1;

  // Appends the record itself (shared with the gear built over it).
  void Add(std::shared_ptr<GearSerializer> gear);
  // Removes the record with the same Guid, if any.
  void Remove(const GearSerializer& gear);
  // A new deck that saves this record, appended and returned.
  DeckData& Add();
  void RemoveAt(int32_t index);
  void SetCurrentDeck(int32_t index) { CurrentDeck = index; }
  int32_t GetCurrentDeck() const override { return CurrentDeck; }
  std::vector<DeckData>& DeckRecords() override { return Decks; }
  DeckData& AddDeck() override { return Add(); }
  void SaveDecks() override { Save(); }
  void SetGearInt(const std::string& id, int32_t value) { GearInts[id] = value; }
  void IncrementGearInt(const std::string& id, int32_t amount) { GearInts[id] += amount; }
  int32_t GetGearInt(const std::string& id) const;
  // True sets the flag (stores 1 unless present); false removes it.
  void SetGearBool(const std::string& id, bool value);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Gears", &GearData::Gears),
                      Field("Decks", &GearData::Decks),
                      Field("CurrentDeck", &GearData::CurrentDeck),
                      Field("GearInts", &GearData::GearInts),
                      Field("GearStrings", &GearData::GearStrings),
                      Field("LastCheckLevelGearUnlock", &GearData::LastCheckLevelGearUnlock),
                      Field("ShowHideGearsOpen", &GearData::ShowHideGearsOpen),
                      Field("GemGearSeed", &GearData::GemGearSeed),
                      Field("FightCooldownForPremiumIncomeGear", &GearData::FightCooldownForPremiumIncomeGear),
                      Field("LastShownCustomGearGemGearLevel", &GearData::LastShownCustomGearGemGearLevel)};
  }

 protected:
  // Decks read back get this record's save action.
  void AfterRead() override;
};

struct SummonSave final : SavedRecord<SummonSave> {
  static constexpr std::string_view kKey = "SummonSave";
  // Item ids of the two gears every new player already holds.
  static constexpr int32_t kGearCaveman = static_cast<int32_t>(ItemNames::GearCaveman);
  static constexpr int32_t kGearRock = static_cast<int32_t>(ItemNames::GearRock);

  tsl::ordered_map<std::string, int32_t> BannerSave;
  int32_t TotalSummons = 0;
  std::vector<int32_t> AlreadyClaimedItems{kGearCaveman, kGearRock};

  void ClaimItem(int32_t itemId);
  void ClaimItems(const std::vector<int32_t>& itemIds);
  bool IsFirstClaim(int32_t itemId) const;
  // False when the id was not claimed.
  bool RemoveClaimedItem(int32_t itemId) { return std::erase(AlreadyClaimedItems, itemId) > 0; }
  void InitializeDefaultClaimedItems() { ClaimItems({kGearCaveman, kGearRock}); }
  // At the save service's post-initialisation: a player of the first-time
  // test variant starts with six gears. Idempotent; queues the record when it changed.
  void PostInit(bool firstTimeTestActive);
  void AddSummonsToSave(const std::string& bannerId, int32_t count);
  int32_t GetSummonsFromSave(const std::string& bannerId) const;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("BannerSave", &SummonSave::BannerSave), Field("TotalSummons", &SummonSave::TotalSummons),
                      Field("AlreadyClaimedItems", &SummonSave::AlreadyClaimedItems)};
  }
};

struct SkillTreeSave final : SavedRecord<SkillTreeSave> {
  static constexpr std::string_view kKey = "SkillTreeSave";
  static constexpr size_t kColumns = 3;
  std::vector<int32_t> UpgradeBought = std::vector<int32_t>(kColumns, 0);
  std::vector<std::string> BundlesClaimed;
  bool MigrationDone_6_1_1 = false;

  // 0 for a column outside the tree (logged).
  int32_t GetUpgradeIndex(int32_t column) const;
  int32_t IncrementUpgradeIndex(int32_t column);
  void AddBundleClaimed(const std::string& bundleName) { BundlesClaimed.push_back(bundleName); }
  bool BundleHasBeenClaimed(const std::string& bundleName) const;
  // Copies over the start of UpgradeBought; entries beyond it are logged and dropped.
  void MakeMigration(const std::vector<int32_t>& newProgression);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("UpgradeBought", &SkillTreeSave::UpgradeBought),
                      Field("BundlesClaimed", &SkillTreeSave::BundlesClaimed),
                      Field("MigrationDone_6_1_1", &SkillTreeSave::MigrationDone_6_1_1)};
  }

 protected:
  // A stored array shorter than the tree is padded with zeros (logged).
  void AfterRead() override;
};

// The saved timers as a record: the timer service's TimerSave under its key.
struct TimerSaveData final : SavedRecord<TimerSaveData>, TimerSave {
  static constexpr std::string_view kKey = "TimerSave";
  static constexpr auto Fields() { return TimerSave::Fields(); }
};

struct TutorialData final : SavedRecord<TutorialData> {
  static constexpr std::string_view kKey = "TutorialData";
  // By tutorial id name: the saved step, -1 until the tutorial starts.
  tsl::ordered_map<std::string, int32_t> Tutorials;
  tsl::ordered_map<std::string, std::string> CompletedVersions;
  tsl::ordered_map<std::string, bool> MissionResults;
  bool SkipTicketTutorialCompleted = false;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Tutorials", &TutorialData::Tutorials),
                      Field("CompletedVersions", &TutorialData::CompletedVersions),
                      Field("MissionResults", &TutorialData::MissionResults),
                      Field("SkipTicketTutorialCompleted", &TutorialData::SkipTicketTutorialCompleted)};
  }
};

struct UIUnlockSave final : SavedRecord<UIUnlockSave> {
  static constexpr std::string_view kKey = "UIUnlockSave";
  tsl::ordered_map<std::string, bool> UIAsset;
  // Ids a feature locker unlocked whose opening has not been announced yet
  // (its popup was cut short by a kill): announced at the locker's next
  // registration, so the feature's tutorial still starts.
  std::vector<std::string> UnannouncedUnlocks;

  bool IsUnlocked(const std::string& assetId) const { return UIAsset.contains(assetId); }
  // Adds the id unless present; saves in every case.
  void Unlock(const std::string& assetId);
  // Unlocks and remembers the id as not yet announced, in one save.
  void UnlockUnannounced(const std::string& assetId);
  // Forgets that the id waits for its announcement; true when it did.
  bool TakeUnannounced(const std::string& assetId);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("UIAsset", &UIUnlockSave::UIAsset),
                      Field("UnannouncedUnlocks", &UIUnlockSave::UnannouncedUnlocks)};
  }
};

// A saved meta lock.
struct UnlockDetail {
  std::string Key;
  bool IsUnlocked = false;
  // The player's level counter when the entry was first created.
  int32_t UnlockLevel = 0;
  bool operator==(const UnlockDetail&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Key", &UnlockDetail::Key), Field("IsUnlocked", &UnlockDetail::IsUnlocked),
                      Field("UnlockLevel", &UnlockDetail::UnlockLevel)};
  }
};

struct MetaSave final : SavedRecord<MetaSave> {
  static constexpr std::string_view kKey = "MetaSave";
  tsl::ordered_map<std::string, std::string> StringsDictionary;
  std::vector<UnlockDetail> UnlockDetails;

  std::optional<std::string> GetString(const std::string& key) const;
  // Sets and saves.
  void SetString(const std::string& key, const std::string& value);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("StringsDictionary", &MetaSave::StringsDictionary),
                      Field("UnlockDetails", &MetaSave::UnlockDetails)};
  }
};

enum class PlayerProfileItemType : int32_t { Avatar = 0, Frame = 1, Badge = 2 };

struct PlayerProfileSave final : SavedRecord<PlayerProfileSave> {
  static constexpr std::string_view kKey = "PlayerProfileSave";
  std::vector<std::string> unlockedAvatarIds;
  std::vector<std::string> unlockedFrameIds;
  std::vector<std::string> unlockedBadgeIds;
  std::vector<std::string> unseenAvatarIds;
  std::vector<std::string> unseenFrameIds;
  std::vector<std::string> unseenBadgeIds;
  bool hasCompletedInitialSync = false;

  engine::Event<> OnItemUnlocked;
  engine::Event<> OnItemSeen;

  PlayerProfileSave() = default;
  // The events are not copied: a copy is a snapshot of the values.
  PlayerProfileSave(const PlayerProfileSave& other);

  void UnlockItem(const std::string& itemId, PlayerProfileItemType itemType);
  bool IsItemUnlocked(const std::string& itemId, PlayerProfileItemType itemType) const;
  bool IsItemUnseen(const std::string& itemId, PlayerProfileItemType itemType) const;
  bool HasUnseenItems() const;
  void MarkAsSeen(const std::string& itemId, PlayerProfileItemType itemType);
  void MarkAllAsSeen();
  void MarkInitialSyncComplete();
  void NotifyItemUnlocked() { OnItemUnlocked.Invoke(); }
  void NotifyItemSeen() { OnItemSeen.Invoke(); }

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("unlockedAvatarIds", &PlayerProfileSave::unlockedAvatarIds),
                      Field("unlockedFrameIds", &PlayerProfileSave::unlockedFrameIds),
                      Field("unlockedBadgeIds", &PlayerProfileSave::unlockedBadgeIds),
                      Field("unseenAvatarIds", &PlayerProfileSave::unseenAvatarIds),
                      Field("unseenFrameIds", &PlayerProfileSave::unseenFrameIds),
                      Field("unseenBadgeIds", &PlayerProfileSave::unseenBadgeIds),
                      Field("hasCompletedInitialSync", &PlayerProfileSave::hasCompletedInitialSync)};
  }

 private:
  std::vector<std::string>* Unlocked(PlayerProfileItemType type);
  std::vector<std::string>* Unseen(PlayerProfileItemType type);
  const std::vector<std::string>* Unlocked(PlayerProfileItemType type) const;
  const std::vector<std::string>* Unseen(PlayerProfileItemType type) const;
};
