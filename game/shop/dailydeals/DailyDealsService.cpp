/*
 * Finds the deals of the local weekday in a JSON text from the remote configuration, turns them
 * into grantable items and keeps a saved record of what was bought. PostInitializeAsync loads that
 * text; until it has run, Enabled is false and GetDealByDay finds nothing. From there a deal
 * passes through GetDealByDay, Resolve and Grant, with MarkPurchased last. The get-all deal has
 * two ways in: BuyAll takes the gems itself, while GetAllDailyDealTransactionResult acts on a
 * payment already completed. Both go through GrantAll.
 */
#include "game/shop/dailydeals/DailyDealsService.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/text/Parse.h"
#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/OfferRecords.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/RewardOptions.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardSources.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/offers/IOfferService.h"

namespace {

constexpr int32_t kMostFlyingIcons = 25;

}  // namespace

// Each unset source gets a default here, so the other methods call these functions without testing
// them. What a function returns may still be null and is tested where it is used.
DailyDealsService::DailyDealsService(Sources sources) : _sources(std::move(sources)) {
  if (!_sources.data) _sources.data = &CairnManager::LiveData;
  if (!_sources.config)
    _sources.config = []() -> const DailyDealsRemoteConfig* {
      auto* remote = ContextLookup::Find<RemoteConfigService>();
      return remote ? &remote->GetRemoteConfiguration<DailyDealsRemoteConfig>() : nullptr;
    };
  if (!_sources.items) _sources.items = [] { return ContextLookup::Find<ItemService>(); };
  if (!_sources.currencies) _sources.currencies = [] { return ContextLookup::Find<Items::CurrencyService>(); };
  if (!_sources.now) _sources.now = Realtime::UtcNow;
}

// Only raises the flag; the deals are not loaded before PostInitializeAsync.
engine::Task<> DailyDealsService::InitializeAsync(IInitializeData*) {
  _initialized = true;
  co_return;
}

engine::Task<> DailyDealsService::PostInitializeAsync() {
  const DailyDealsRemoteConfig* config = _sources.config();
  _configured = config != nullptr;
  // Dropped first, so a second run with a missing or broken text does not keep the earlier deals.
  _deals.reset();
  if (config && config->JsonConfig && !config->JsonConfig->empty()) {
    std::string error;
    std::optional<engine::json::Json> parsed = engine::json::Parse(*config->JsonConfig, &error);
    if (!parsed)
      engine::Log::Exception(engine::FormatException("The daily deals text does not parse: " + error));
    else if (parsed->is_object() && parsed->contains("deals"))
      _deals = std::move(parsed);
  }
  // Runs with or without a configuration, and with the real day rather than the debug one.
  EnsureCorrectDay(Record(), GetTodayAndRemaining().first);
  co_return;
}

// Whether a configuration exists is remembered from PostInitializeAsync, but its Enabled flag is
// read afresh, so a change of the flag shows at the next call.
bool DailyDealsService::Enabled() const {
  const DailyDealsRemoteConfig* config = _configured ? _sources.config() : nullptr;
  return config && config->Enabled && _deals.has_value();
}

std::string DailyDealsService::ToDayKey(int32_t day) { return IOfferService::ToDayKey(day); }

std::pair<std::string, engine::TimeSpan> DailyDealsService::GetTodayAndRemaining() const {
  // SpecifyKind only labels the clock's value as UTC; ToLocalTime does the shift. At 22:30 UTC on
  // a Monday, in a zone two hours ahead, it is Tuesday 00:30 here, so the key is Tuesday's and 23
  // h 30 min are left.
  const engine::DateTime now =
      engine::DateTime::SpecifyKind(_sources.now(), engine::DateTimeKind::Utc).ToLocalTime();
  const engine::TimeSpan left = now.Date().AddDays(1) - now;
  return {ToDayKey(static_cast<int32_t>(now.GetDayOfWeek())), left.Ticks() > 0 ? left : engine::TimeSpan{}};
}

#if BRASSMOOR_DEBUG_TOOLS
std::pair<std::string, engine::TimeSpan> DailyDealsService::Cheat_GetTodayAndRemaining() const {
  return {ToDayKey(engine::Preferences::GetInt(kCheatDayKey, 0)), engine::TimeSpan::FromSeconds(30)};
}
#endif

std::pair<std::string, engine::TimeSpan> DailyDealsService::GetShownDayAndRemaining() const {
#if BRASSMOOR_DEBUG_TOOLS
  // -1 stands for no debug day, which keeps day 0 usable as a debug choice.
  if (engine::Preferences::GetInt(kCheatDayKey, -1) != -1) return Cheat_GetTodayAndRemaining();
#endif
  // A release build never shortens the day: the debug key is a tester's power.
  return GetTodayAndRemaining();
}

// The day key must match exactly, the pack id in any case. A wrong shape on the way down gives
// none, while a malformed entry in the day's list is skipped so that a later one can still match.
std::optional<DailyDeal> DailyDealsService::GetDealByDay(const std::string& day, const std::string& packId) const {
  if (!_deals || day.empty() || packId.empty()) return std::nullopt;
  const auto deals = _deals->find("deals");
  if (deals == _deals->end() || !deals->is_object()) return std::nullopt;
  const auto entries = deals->find(day);
  if (entries == deals->end() || !entries->is_array() || entries->empty()) return std::nullopt;
  for (const engine::json::Json& entry : *entries) {
    if (!entry.is_object()) continue;
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string()) continue;
    const std::string text = id->get<std::string>();
    if (!engine::Strings::EqualsIgnoreCase(text, packId)) continue;
    DailyDeal deal{text, std::nullopt};
    const auto rewards = entry.find("rewards");
    if (rewards != entry.end() && rewards->is_array()) {
      // Keeps an empty list distinct from a missing one, though Resolve gives none for both.
      deal.Rewards.emplace();
      for (const engine::json::Json& reward : *rewards) {
        DailyDealReward read;
        engine::json::ReadOptions options;
        options.log = true;
        options.context = "Daily deal " + text;
        // The result is ignored: a reward that is no object, or reads badly, still joins the list
        // with whatever was filled in, and Resolve decides whether it counts.
        if (reward.is_object()) (void)engine::json::Populate(reward, read, options);
        deal.Rewards->push_back(std::move(read));
      }
    }
    return deal;
  }
  return std::nullopt;
}

// Walks the rewards in order and stops at the first usable one. A dummy gear without rarity
// followed by 20 Diamonds resolves to the 20 Diamonds; rewards after that are not looked at.
std::optional<ResolvedDailyDeal> DailyDealsService::Resolve(const DailyDeal& deal) const {
  ItemService* items = _sources.items();
  if (!items || !deal.Rewards) return std::nullopt;
  for (const DailyDealReward& reward : *deal.Rewards) {
    const ItemNames id = ItemNamesHelper::ToEnum<ItemNames>(reward.Type, ItemNames::UNDEFINED);
    if (id == ItemNames::UNDEFINED) continue;
    if (id == ItemNames::GearDummy) {
      if (!reward.Rarity) continue;
      const auto* dummies = ContextLookup::Find<IDummyDrops>();
      const RaritySO* rarity = items->GetRarity(*reward.Rarity);
      const RewardSO* table = dummies && rarity ? dummies->GetDummyDropByRarity(rarity) : nullptr;
      if (!table) continue;
      return ResolvedDailyDeal{id, table, reward.Amount};
    }
    try {
      // If the lookup throws, the catch below logs a warning and the loop tries the next reward.
      // The address points into the catalogue; the resolved deal does not own it.
      return ResolvedDailyDeal{id, &items->Get<CurrencySO>(id), reward.Amount};
    } catch (const std::exception& e) {
      engine::Log::Warning("The daily deal " + deal.Id + " names " + reward.Type + ", no currency: " + e.what());
    }
  }
  return std::nullopt;
}

DailyDealsSaveData* DailyDealsService::Record() const {
  DataManager* data = _sources.data();
  return data ? data->GetData<DailyDealsSaveData>() : nullptr;
}

// The key's presence is enough, since MarkPurchased writes nothing but true.
bool DailyDealsService::IsPurchased(const std::string& packId) const {
  const DailyDealsSaveData* record = Record();
  return record && record->PurchasedPacks.contains(packId);
}

void DailyDealsService::MarkPurchased(const std::string& packId) {
  DailyDealsSaveData* record = Record();
  if (!record) return;
  record->PurchasedPacks[packId] = true;
  // Saved before the event is raised, so a listener that asks IsPurchased already gets true.
  record->Save();
  OnPurchased.Invoke(packId);
}

// Clears whatever day the record holds, unlike EnsureCorrectDay, and stamps the real day even
// while a debug day is shown.
void DailyDealsService::ClearPurchases() {
  DailyDealsSaveData* record = Record();
  if (!record) return;
  record->PurchasedPacks.clear();
  record->Day = GetTodayAndRemaining().first;
  record->Save();
}

// Does nothing when the record already carries today's key, so repeated calls neither wipe
// purchases nor save again.
void DailyDealsService::EnsureCorrectDay(DailyDealsSaveData* record, const std::string& today) {
  if (!record || record->Day == today) return;
  engine::Log::Info("[DailyDealsService] Resetting daily deals data");
  record->Day = today;
  record->PurchasedPacks.clear();
  record->Save();
}

void DailyDealsService::Grant(const ResolvedDailyDeal& deal, TransactionLocation location,
                              engine::Vector2 position) const {
  ItemService* items = _sources.items();
  if (!items || !deal.Definition) return;
  RewardOptionList options;
  if (deal.Item == ItemNames::GearDummy) options.push_back(RewardOptions::Icon(deal.Definition->OfferIcon()));
  // The full amount is claimed and only the icons are capped: a deal of 200 grants 200 but asks
  // for 25 icons for each granted reward that has an item.
  for (const RewardData& granted : items->Reward().Claim(*deal.Definition, deal.Amount, location))
    if (granted.Item) granted.Item->Animate(std::min(deal.Amount, kMostFlyingIcons), position, options);
  engine::Log::Info("[DailyDeal] Claiming daily deal reward: " + std::string(engine::json::EnumToString(deal.Item)) +
                    " = " + std::to_string(deal.Amount));
}

std::optional<std::vector<ResolvedDailyDeal>> DailyDealsService::ResolveDay(const std::string& day) const {
  std::vector<ResolvedDailyDeal> deals;
  for (const char* pack : {PACK_50, PACK_100, PACK_200}) {
    std::optional<DailyDeal> deal = GetDealByDay(day, pack);
    std::optional<ResolvedDailyDeal> resolved = deal ? Resolve(*deal) : std::nullopt;
    if (!resolved) return std::nullopt;  // the panel is hidden on such a day
    deals.push_back(*resolved);
  }
  return deals;
}

bool DailyDealsService::GrantAll(const std::string& day, const std::vector<TransactionLocation>& grants,
                                 engine::Vector2 position) {
  // All three are resolved before the first is granted, so one bad deal cannot leave the day half
  // given.
  std::optional<std::vector<ResolvedDailyDeal>> deals = ResolveDay(day);
  if (!deals) {
    engine::Log::Error("The get-all daily deal of " + day + " was paid but its deals do not resolve.");
    return false;
  }
  // Locations pair with the deals by position. Given a list of two, the third deal falls back to
  // the general DailyDeals location.
  for (size_t i = 0; i < deals->size(); ++i)
    Grant((*deals)[i], i < grants.size() ? grants[i] : TransactionLocation::DailyDeals, position);
  MarkPurchased(PACK_250);
  return true;
}

bool DailyDealsService::BuyAll(const std::string& day, double gemPrice, TransactionLocation payment,
                               const std::vector<TransactionLocation>& grants) {
  // Checked before the payment, so no gems are taken for a day that GrantAll would refuse.
  if (!ResolveDay(day)) return false;
  Items::CurrencyService* currencies = _sources.currencies();
  // Nothing is granted for a price that was not taken.
  if (!currencies || !currencies->Consume(ItemNames::Diamonds, gemPrice, payment)) return false;
  (void)GrantAll(day, grants, engine::Vector2{});
  // One commit follows the price, the rewards and the mark. A failure is logged but the answer
  // stays true, because the purchase has already been carried out.
  DataManager* data = _sources.data();
  if (data && !data->CommitNow())
    engine::Log::Error("The get-all daily deal could not be committed; the regular save writes it.");
  return true;
}

// Takes no price itself. The mark comes last, so listeners of OnPurchased run after the grant.
void DailyDealTransactionResult::OnTransactionCompleted(engine::Vector2 position, TransactionLocation location) {
  _service->Grant(_deal, location, position);
  _service->MarkPurchased(_packId);
}

// The location passed in is unused, as each deal has its own in _grants; GrantAll logs its own
// failure.
void GetAllDailyDealTransactionResult::OnTransactionCompleted(engine::Vector2 position, TransactionLocation) {
  (void)_service->GrantAll(_day, _grants, position);
}
