#pragma once
// What the player owns or bought outside the gear collection: currency
// balances, legacy packs, unlockable upgradables, blessings, bulk offers, first
// top-up offers and live-ops offer states. Unless an operation says it saves,
// it changes memory only and the caller queues the record with Save().
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "game/data/ServerBaseData.h"

// One currency's balance.
struct CurrencySerializer {
  double Amount = 0;
  bool HasBeenCollected = false;
  bool RanOut = false;
  bool operator==(const CurrencySerializer&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Amount", &CurrencySerializer::Amount),
                      Field("HasBeenCollected", &CurrencySerializer::HasBeenCollected),
                      Field("RanOut", &CurrencySerializer::RanOut)};
  }
};

struct CurrencySave final : SavedRecord<CurrencySave> {
  static constexpr std::string_view kKey = "CurrencySave";

  // An older per-currency entry, keyed by the id of the old currency definition.
  struct ScriptableCurrencyData {
    double Value = 0;
    bool HasGot = false;
    bool RanOut = false;
    bool operator==(const ScriptableCurrencyData&) const = default;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Value", &ScriptableCurrencyData::Value), Field("HasGot", &ScriptableCurrencyData::HasGot),
                        Field("RanOut", &ScriptableCurrencyData::RanOut)};
    }
  };

  // Named amounts carried over from the old save ("BonusBlueCoins", ...).
  tsl::ordered_map<std::string, double> CurrencyValues;
  tsl::ordered_map<std::string, ScriptableCurrencyData> ScriptableCurrency;
  tsl::ordered_map<std::string, std::string> CurrencyRewardsEvents;
  // The balances, keyed by the item id's name ("Diamonds", "BlueCoins", ...).
  // A name this version does not know is kept and written back unchanged, so
  // an older client never erases a newer one's currency.
  tsl::ordered_map<std::string, CurrencySerializer> Currencies;

  // The legacy asset id of each currency the 4.0.2 conversion carries over to
  // `Currencies`, with that currency's name.
  static constexpr std::pair<std::string_view, std::string_view> LegacyCurrencyAssets[] = {
      {"a38f35ed8ca675d49910db202b5895a1", "BlueCoins"}, {"5faeed92cf85e4c4198773250fb2c2c7", "Diamonds"},
      {"0d0eaaf2b017eb84e97235c54a14e461", "FreeChest"}, {"d1618013649d896478c97a677221d3b7", "GreenCoins"},
      {"dc760be213a61d54db324da1d95eab5a", "PaidChest"}, {"bbdb3c18ec2334741866a3e06a1ea35e", "SkipTicket"}};

  // The balance of that currency; a missing one is created empty and the record saved.
  CurrencySerializer& GetOrCreateData(const std::string& itemName);
  // The balance the record gives that currency once converted: the current
  // entry, else the legacy per-asset one the conversion would carry over;
  // none when neither exists. Changes nothing.
  std::optional<CurrencySerializer> ConvertedBalance(const std::string& itemName) const;
  void IncrementCurrencyValue(const std::string& id, double value);
  double GetCurrencyValue(const std::string& id) const;
  void DeleteCurrencyKey(const std::string& id);
  ScriptableCurrencyData& GetOrCreateScriptableCurrency(const std::string& id);
  // The empty text when absent.
  std::string GetCurrencyRewardEvent(const std::string& id) const;
  void SetCurrencyRewardEvent(const std::string& id, const std::string& value);
  void DeleteCurrencyRewardKey(const std::string& id);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("CurrencyValues", &CurrencySave::CurrencyValues),
                      Field("ScriptableCurrency", &CurrencySave::ScriptableCurrency),
                      Field("CurrencyRewardsEvents", &CurrencySave::CurrencyRewardsEvents),
                      Field("Currencies", &CurrencySave::Currencies)};
  }
};

// The legacy gear packs; read only by the compensation of converted players.
struct PacksSave final : SavedRecord<PacksSave> {
  static constexpr std::string_view kKey = "PacksSave";
  struct PackData {
    bool IsUnlocked = false;
    int32_t XP = 0;
    int32_t Level = 0;
    int32_t XPPending = 0;
    bool operator==(const PackData&) const = default;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("IsUnlocked", &PackData::IsUnlocked), Field("XP", &PackData::XP),
                        Field("Level", &PackData::Level), Field("XPPending", &PackData::XPPending)};
    }
  };

  std::string ActivePackID;
  tsl::ordered_map<std::string, PackData> Packs;
  tsl::ordered_map<std::string, bool> UnlockPacks;

  PackData& GetOrCreatePackData(const std::string& id);
  void RemovePack(const std::string& id);
  void UnlockPack(const std::string& id);
  bool IsPackUnlocked(const std::string& id) const;
  void RemoveUnlockPack(const std::string& id);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ActivePackID", &PacksSave::ActivePackID), Field("Packs", &PacksSave::Packs),
                      Field("UnlockPacks", &PacksSave::UnlockPacks)};
  }
};

struct UnlockableUpgradables final : SavedRecord<UnlockableUpgradables> {
  static constexpr std::string_view kKey = "UnlockableUpgradables";
  struct UnlockableUpgradableData {
    int32_t Level = 0;
    bool IsUnlocked = false;
    bool Evolved = false;
    int32_t StartingLevel = 0;
    void IncrementLevel() { ++Level; }
    bool operator==(const UnlockableUpgradableData&) const = default;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Level", &UnlockableUpgradableData::Level),
                        Field("IsUnlocked", &UnlockableUpgradableData::IsUnlocked),
                        Field("Evolved", &UnlockableUpgradableData::Evolved),
                        Field("StartingLevel", &UnlockableUpgradableData::StartingLevel)};
    }
  };

  // By the id of the unlockable content definition (troops and other units).
  tsl::ordered_map<std::string, UnlockableUpgradableData> UnlockableUpgradablesData;

  UnlockableUpgradableData& GetOrCreateUnlockableUpgradableData(const std::string& id);

  static constexpr auto Fields() {
    return std::tuple{
        engine::json::Field("UnlockableUpgradablesData", &UnlockableUpgradables::UnlockableUpgradablesData)};
  }
};

namespace SaveData {

// The saved state of one blessing. `Timer` is kept in the timer's own saved form.
struct BlessingSave {
  int32_t Level = 0;
  int32_t SubLevel = 0;
  std::string TimerId;
  engine::json::Json Timer;
  bool operator==(const BlessingSave&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Level", &BlessingSave::Level), Field("SubLevel", &BlessingSave::SubLevel),
                      Field("TimerId", &BlessingSave::TimerId), Field("Timer", &BlessingSave::Timer)};
  }
};

// Stored under "BlessingsData": the blessings feature has a runtime class of
// the same name that is not stored.
struct BlessingsData final : SavedRecord<BlessingsData> {
  static constexpr std::string_view kKey = "BlessingsData";
  static constexpr size_t kBlessingCount = 3;
  // Exactly three, one per blessing.
  std::vector<BlessingSave> Blessings = std::vector<BlessingSave>(kBlessingCount);

  static constexpr auto Fields() { return std::tuple{engine::json::Field("Blessings", &BlessingsData::Blessings)}; }

 protected:
  // A stored array of another length is brought back to three (logged).
  void AfterRead() override;
};

}  // namespace SaveData

struct BulkOfferingsSave final : SavedRecord<BulkOfferingsSave> {
  static constexpr std::string_view kKey = "BulkOfferingsSave";
  int32_t ActiveOfferIndex = 0;
  tsl::ordered_map<std::string, bool> BulkOfferingSave;

  // True adds the id, false removes it; saves in both cases.
  void SetBulkOfferingBool(const std::string& id, bool value);
  bool GetBulkOfferingBool(const std::string& id) const;
  // Removes every id and saves.
  void ClearBulkOffering();

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ActiveOfferIndex", &BulkOfferingsSave::ActiveOfferIndex),
                      Field("BulkOfferingSave", &BulkOfferingsSave::BulkOfferingSave)};
  }
};

struct FirstTopOpOfferSave final : SavedRecord<FirstTopOpOfferSave> {
  static constexpr std::string_view kKey = "FirstTopOpOfferSave";
  std::vector<std::string> AlreadyClaimedOffers;

  bool IsAlreadyClaimed(const std::string& offerId) const;
  void RegisterOffer(const std::string& productId);

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("AlreadyClaimedOffers", &FirstTopOpOfferSave::AlreadyClaimedOffers)};
  }
};

// Where a store transaction stands in its grant: `Granted` is written
// together with what the grant changed; `Received` (a receipt stored before
// its grant) is found only in files of earlier builds, and is granted at start.
enum class IapReceiptState : int32_t { Received = 0, Granted = 1 };

struct IapReceipt {
  std::string ProductId;
  IapReceiptState State = IapReceiptState::Received;
  int64_t Time = 0;  // trusted-clock Unix seconds of the first delivery
  bool operator==(const IapReceipt&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProductId", &IapReceipt::ProductId), Field("State", &IapReceipt::State),
                      Field("Time", &IapReceipt::Time)};
  }
};

// Every store transaction this account has seen, by transaction id: a second
// delivery of an id found here grants nothing.
struct IapReceiptsSave final : SavedRecord<IapReceiptsSave> {
  static constexpr std::string_view kKey = "IapReceiptsSave";
  tsl::ordered_map<std::string, IapReceipt> Receipts;

  // Null for an id never seen.
  const IapReceipt* Find(const std::string& transactionId) const;
  bool IsGranted(const std::string& transactionId) const;
  // Every id of the other copy stays known, `Granted` winning over `Received`:
  // a copy that forgot a granted id would grant it again.
  bool KeepFrom(const ServerBaseData& other) override;

  static constexpr auto Fields() { return std::tuple{engine::json::Field("Receipts", &IapReceiptsSave::Receipts)}; }
};

// The live-ops offer states by offer id, each in its own saved form with its
// "$type" (the live-ops integration reads and writes them).
struct LiveOpsSave final : SavedRecord<LiveOpsSave> {
  static constexpr std::string_view kKey = "LiveOpsSave";
  tsl::ordered_map<std::string, engine::json::Json> Offers;

  static constexpr auto Fields() { return std::tuple{engine::json::Field("Offers", &LiveOpsSave::Offers)}; }
};
