#pragma once
// Three small deals a day, chosen by the weekday of the trusted time in the
// device's zone, plus a get-all deal that buys the three together. Each can be
// bought once a day; the day's purchases live in `DailyDealsSaveData` and are
// forgotten when the day changes.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/kernel/Interfaces.h"
#include "game/shop/purchase/TransactionSO.h"

class DataManager;
class DailyDealsRemoteConfig;
class ItemService;
class RewardSystem;
struct DailyDealsSaveData;
namespace Items {
class CurrencyService;
}

// One reward entry of a deal; `Type` is an item name, read ignoring case.
struct DailyDealReward {
  std::string Type;
  int32_t Amount = 0;
  std::optional<int32_t> Rarity;  // the dummy gear's rarity index
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("type", &DailyDealReward::Type), Field("amount", &DailyDealReward::Amount),
                      Field("rarity", &DailyDealReward::Rarity)};
  }
};

struct DailyDeal {
  std::string Id;  // as the configuration writes it
  std::optional<std::vector<DailyDealReward>> Rewards;
};

// What a deal gives: the first of its rewards that names something grantable.
struct ResolvedDailyDeal {
  ItemNames Item = ItemNames::UNDEFINED;
  const ItemSO* Definition = nullptr;  // the currency, or the dummy gear's table of that rarity
  int32_t Amount = 0;
};

class DailyDealsService final : public Interfaces::IService, public IPostInitialization {
 public:
  static constexpr const char* PACK_50 = "pack_50";
  static constexpr const char* PACK_100 = "pack_100";
  static constexpr const char* PACK_200 = "pack_200";
  static constexpr const char* PACK_250 = "pack_250";  // the get-all deal
  static constexpr const char* kCheatDayKey = "daily_deals_cheat_day";

  struct Sources {
    std::function<DataManager*()> data;
    std::function<const DailyDealsRemoteConfig*()> config;
    std::function<ItemService*()> items;
    std::function<Items::CurrencyService*()> currencies;
    std::function<engine::DateTime()> now;  // the trusted clock
  };
  // Unset sources read the game context.
  explicit DailyDealsService(Sources sources = {});

  std::string Name() const override { return "DailyDealsService"; }
  bool IsInitialized() const override { return _initialized; }
  engine::Task<> InitializeAsync(IInitializeData*) override;
  // Reads the configuration and forgets the purchases of another day.
  engine::Task<> PostInitializeAsync() override;

  // Configured, switched on, and its deals text readable.
  bool Enabled() const;
  // Today's key and the time to the next local midnight.
  std::pair<std::string, engine::TimeSpan> GetTodayAndRemaining() const;
#if BRASSMOOR_DEBUG_TOOLS
  // The debug day (the preference above) with a 30-second day.
  std::pair<std::string, engine::TimeSpan> Cheat_GetTodayAndRemaining() const;
#endif
  // The day the panel shows: the real one, or in debug builds the debug day when set.
  std::pair<std::string, engine::TimeSpan> GetShownDayAndRemaining() const;
  // The first deal of that day whose id matches ignoring case; none for
  // missing or malformed data.
  std::optional<DailyDeal> GetDealByDay(const std::string& day, const std::string& packId) const;
  // The first reward that resolves; a type naming no item, or a dummy gear
  // without rarity, is skipped.
  std::optional<ResolvedDailyDeal> Resolve(const DailyDeal& deal) const;

  bool IsPurchased(const std::string& packId) const;
  // Raised with the pack id once it is recorded; the panel rebuilds on it.
  engine::Event<const std::string&> OnPurchased;
  void MarkPurchased(const std::string& packId);
  // A new day: nothing bought, and the record knows the day it belongs to,
  // so the next start does not clear again what is bought from now on.
  void ClearPurchases();
  void EnsureCorrectDay(DailyDealsSaveData* record, const std::string& today);
  // The loaded record checked against the real day.
  void EnsureToday() { EnsureCorrectDay(Record(), GetTodayAndRemaining().first); }
  static std::string ToDayKey(int32_t day);

  // The get-all deal of `day`: the price is taken first, and only when it was
  // taken are the three deals granted, each at its own location, and
  // "pack_250" (alone) marked bought. Committed in one step.
  bool BuyAll(const std::string& day, double gemPrice, TransactionLocation payment,
              const std::vector<TransactionLocation>& grants);
  // The three deals of `day` once their price is paid: granted, flown from
  // `position`, and "pack_250" marked. False (nothing granted) when one of
  // them does not resolve.
  bool GrantAll(const std::string& day, const std::vector<TransactionLocation>& grants, engine::Vector2 position);
  // The three single deals of `day` in the order 50, 100, 200; none when one
  // is missing or names nothing grantable.
  std::optional<std::vector<ResolvedDailyDeal>> ResolveDay(const std::string& day) const;

 private:
  DailyDealsSaveData* Record() const;
  // Grants the deal and flies at most 25 of its icons from `position`.
  void Grant(const ResolvedDailyDeal& deal, TransactionLocation location, engine::Vector2 position) const;

  Sources _sources;
  std::optional<engine::json::Json> _deals;
  bool _configured = false;
  bool _initialized = false;
  friend class DailyDealTransactionResult;
};

// The result of a deal's product: grants the deal and marks its pack bought,
// whichever buy button completed the payment.
class DailyDealTransactionResult final : public ITransactionResult {
 public:
  DailyDealTransactionResult(DailyDealsService& service, std::string packId, ResolvedDailyDeal deal)
      : _service(&service), _packId(std::move(packId)), _deal(deal) {}
  std::vector<std::unique_ptr<ItemDrop>> GetDrops() const override { return {}; }
  void OnTransactionCompleted(engine::Vector2 position, TransactionLocation location) override;

 private:
  DailyDealsService* _service;
  std::string _packId;
  ResolvedDailyDeal _deal;
};

// The result of the get-all product: the day's three deals, each granted at
// its own location, and "pack_250" marked bought.
class GetAllDailyDealTransactionResult final : public ITransactionResult {
 public:
  GetAllDailyDealTransactionResult(DailyDealsService& service, std::string day, std::vector<TransactionLocation> grants)
      : _service(&service), _day(std::move(day)), _grants(std::move(grants)) {}
  std::vector<std::unique_ptr<ItemDrop>> GetDrops() const override { return {}; }
  void OnTransactionCompleted(engine::Vector2 position, TransactionLocation location) override;

 private:
  DailyDealsService* _service;
  std::string _day;
  std::vector<TransactionLocation> _grants;
};
