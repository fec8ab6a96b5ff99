/*
 * Decides whether an offer pack can be seen, bought or claimed, and books what a purchase or claim
 * changes in the saved record. Queries go from the pack's configuration to its saved entry through
 * `GetSave`, which can create, seed or reset that entry, so even plain getters may write.
 * `IsActive` combines rotation, tab unlock, timed end and remote switches, and `GetOfferState`
 * turns the result into one state for the views. `Purchase` stamps the date first; `PaySet` then
 * pays, at once for a consumable pack and through `Claim` for a multi-day one, whose claimed count
 * doubles as the index of its next set.
 */
#include "game/shop/offers/IOfferService.h"

#include <algorithm>
#include <climits>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/OfferRecords.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/IShopAnalytics.h"
#include "game/data/WorldMetaLockManager.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"
#include "game/shop/purchase/PurchaseService.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// Indexed by the numeric weekday with Sunday as 0, the number `GetDayOfWeek` is cast to below. The
// order must stay, since both the calendar check and the streak look days up by index.
constexpr std::array<const char*, 7> kDayKeys{"sunday",   "monday", "tuesday", "wednesday",
                                              "thursday", "friday", "saturday"};

// These range checks rely on the members of a pack family standing next to each other in
// `OfferType`; a value inserted between them would join the family.
bool IsPyramidRank(OfferType type) { return type >= OfferType::RANK_PYRAMID_1 && type <= OfferType::RANK_PYRAMID_3; }
bool IsPyramidSummon(OfferType type) {
  return type >= OfferType::SUMMON_PYRAMID_1 && type <= OfferType::SUMMON_PYRAMID_3;
}
bool IsRankPack(OfferType type) { return type >= OfferType::RankPack1 && type <= OfferType::RankPack3; }
bool IsSummonPack(OfferType type) { return type >= OfferType::SummonPack1 && type <= OfferType::SummonPack3; }

std::string Lower(std::string text) {
  // The parameter is unsigned because `std::tolower` is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Rounds towards minus infinity, while C++ division rounds towards zero. With a cycle of 144, a
// moment 1 before the start gives -1 / 144 = 0 in plain division but -1 here, so a time before the
// start is not counted as cycle 0. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Callers may replace single sources and leave the others unset. The defaults that look up a
// service do so on each call instead of keeping a pointer, so the object can be built before those
// services exist; until then they yield null or false.
IOfferService::IOfferService(Sources sources) : _sources(std::move(sources)) {
  if (!_sources.data) _sources.data = &CairnManager::LiveData;
  if (!_sources.config)
    _sources.config = [](OfferType type) -> const OfferPackConfig* {
      auto* packs = ContextLookup::Find<OfferPackConfigService>();
      return packs ? packs->GetOfferConfig(type) : nullptr;
    };
  if (!_sources.switches)
    _sources.switches = []() -> const ABOfferPacks* {
      auto* remote = ContextLookup::Find<RemoteConfigService>();
      return remote ? &remote->GetRemoteConfiguration<ABOfferPacks>() : nullptr;
    };
  if (!_sources.catalogue)
    _sources.catalogue = []() -> const PurchaseConfigSO* {
      auto* purchases = ContextLookup::Find<PurchaseService>();
      return purchases ? &purchases->Catalogue() : nullptr;
    };
  // Without a lock manager, or without a detail for this lock, the rank offers count as locked.
  if (!_sources.rankOffersUnlocked)
    _sources.rankOffersUnlocked = [] {
      WorldMetaLockManager* locks = WorldMetaLockManager::Instance();
      UnlockDetail detail;
      return locks && locks->TryGetUnlockDetail(WorldMetaLockManager::RankOffers, detail) && detail.IsUnlocked;
    };
  if (!_sources.rewards)
    _sources.rewards = &ItemService::FindReward;
  if (!_sources.now) _sources.now = Realtime::UtcNow;
  if (!_sources.storeOnline)
    _sources.storeOnline = [] {
      return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable &&
             IAPPurchaseHandler::IsReady();
    };
}

// The kind is set to UTC explicitly because `ToLocalTime` depends on it: a value marked as local
// would come back unshifted.
engine::DateTime IOfferService::Now() const { return engine::DateTime::SpecifyKind(_sources.now(), engine::DateTimeKind::Utc); }
engine::DateTime IOfferService::LocalNow() const { return Now().ToLocalTime(); }

const ABOfferPacks& IOfferService::Switches() const {
  // Stands in while no remote configuration is available. It is static because the function
  // returns a reference that must outlive the call.
  static const ABOfferPacks defaults;
  const ABOfferPacks* switches = _sources.switches();
  return switches ? *switches : defaults;
}

const IOfferRotationService& IOfferService::Rotation() const {
  // The first call fixes which switches object the rotation is built from; later calls reuse the
  // result and do not look at the switches again.
  if (!_rotation) _rotation.emplace(Switches());
  return *_rotation;
}

IapOfferSave* IOfferService::Record() const {
  DataManager* data = _sources.data();
  return data ? data->GetData<IapOfferSave>() : nullptr;
}

// --- saved state ---

OfferPackSave* IOfferService::GetSave(OfferType type) {
  // Both the lazy creation and the cycle reset live here, so code that needs a pack's saved state
  // has to come through this method. Reading the record's map directly could show a purchase from
  // a cycle that is over.
  IapOfferSave* record = Record();
  if (!record) return nullptr;
  auto [it, made] = record->Offers.try_emplace(type);
  OfferPackSave& save = it->second;
  // The legacy values are copied only when the entry is made. Copying them on later queries would
  // overwrite the progress made since.
  if (made) {
    if (type == OfferType::GearPack2) {
      save.ClaimedAmount = record->PremiumOfferClaimCount;
      save.PurchaseDate = record->PremiumOfferPurchaseDateUtc;
    } else if (type == OfferType::GearPack1) {
      save.ClaimedAmount = record->StandardOfferClaimCount;
      save.PurchaseDate = record->StandardOfferPurchaseDateUtc;
    }
    record->Save();
  }
  int32_t duration = 0, cooldown = 0;
  // Cycles are counted from `StartDate`, so a pack that was never started is not reset, nor is one
  // outside the pyramid families, for which `TryGetCycleConfig` returns false.
  if (save.StartDate && TryGetCycleConfig(type, duration, cooldown)) {
    const int64_t cycle = engine::TimeSpan::FromHours(duration + cooldown).Ticks();
    // With 96 hours of duration and 48 of cooldown a cycle is 144 hours. At 300 hours after the
    // start the current cycle is 2, and a purchase made at 100 hours belongs to cycle 0, so it is
    // old enough to be forgotten.
    const int64_t current = FloorDiv((Now() - *save.StartDate).Ticks(), cycle);
    // Without a purchase the value is -1, which lies before cycle 0, so a claimed count that has
    // no purchase date is cleared as well.
    const int64_t purchased = save.PurchaseDate ? FloorDiv((*save.PurchaseDate - *save.StartDate).Ticks(), cycle) : -1;
    const OfferPackConfig* config = GetConfig(type);
    // Paid days not yet taken outlive the cycle: forgetting the purchase would lose them.
    const bool paidDaysLeft = save.PurchaseDate && config && !IsConsumable(type) &&
                              save.ClaimedAmount < static_cast<int32_t>(config->Rewards.size());
    // The middle condition keeps an already empty entry from being saved again on each query in a
    // later cycle.
    if (purchased < current && (save.ClaimedAmount > 0 || save.PurchaseDate) && !paidDaysLeft) {
      save.ClaimedAmount = 0;
      save.PurchaseDate.reset();
      record->Save();
    }
  }
  return &save;
}

int32_t IOfferService::GetClaimedAmount(OfferType type) {
  const OfferPackSave* save = GetSave(type);
  return save ? save->ClaimedAmount : 0;
}

std::optional<engine::DateTime> IOfferService::TryGetPurchaseDate(OfferType type) {
  const OfferPackSave* save = GetSave(type);
  return save ? save->PurchaseDate : std::nullopt;
}

void IOfferService::StartOffer(OfferType type) {
  OfferPackSave* save = GetSave(type);
  // Only the first start counts. Moving `StartDate` later would shift the cycle borders and
  // restart the countdown of the timed starter packs.
  if (!save || save->StartDate) return;
  save->StartDate = Now();
  // `Record()` needs no check here or in the similar places below, because `GetSave` returns null
  // when there is no record.
  Record()->Save();
}

void IOfferService::MarkAsShown(OfferType type) {
  OfferPackSave* save = GetSave(type);
  if (!save) return;
  save->WasShownThisSession = true;
  Record()->Save();
}

// --- configuration ---

const OfferPackConfig* IOfferService::GetConfig(OfferType type) const {
  const OfferPackConfig* config = _sources.config(type);
  // `insert` reports true in `second` only the first time a type is added, which keeps a query
  // repeated by the views from flooding the log.
  if (!config && _unconfiguredLogged.insert(type).second)
    engine::Log::Error("The offer packs configure no " + std::string(engine::json::EnumToString(type)) +
                       "; it stays inactive.");
  return config;
}

bool IOfferService::IsConsumable(OfferType type) const {
  const OfferPackConfig* config = GetConfig(type);
  const PurchaseConfigSO* catalogue = _sources.catalogue();
  // An unknown pack is treated as multi-day. A purchase handled in that state is dated but pays
  // nothing by itself.
  if (!config || !catalogue) return false;
  // The first catalogue entry with the pack's product id decides, even if a later one carries the
  // same id.
  for (const PurchaseDefinition& definition : catalogue->Config.Purchases)
    if (definition.IapProductId == config->ProductKey) return definition.Type == PurchaseType::CONSUMABLE;
  return false;
}

TransactionLocation IOfferService::GetTransactionLocation(OfferType type) {
  if (type == OfferType::GearPack1 || type == OfferType::GearPack2) return TransactionLocation::IAPGearPack;
  if (type == OfferType::StarterPack) return TransactionLocation::IAPStarterPack;
  if (IsRankPack(type)) return TransactionLocation::IAPRankUpOffers;
  if (IsSummonPack(type)) return TransactionLocation::IAPSummonOffers;
  // The pyramid packs and the two revamped starter packs are booked without a location of their
  // own.
  return TransactionLocation::None;
}

// On false the two output values are left untouched, so callers must not read them then.
bool IOfferService::TryGetCycleConfig(OfferType type, int32_t& duration, int32_t& cooldown) const {
  const ABOfferPacks& switches = Switches();
  if (IsPyramidRank(type)) {
    duration = switches.PyramidRankHourDuration;
    cooldown = switches.PyramidRankHourCooldown;
  } else if (IsPyramidSummon(type)) {
    duration = switches.PyramidSummonHourDuration;
    cooldown = switches.PyramidSummonHourCooldown;
  } else {
    return false;
  }
  // A cycle shorter than an hour is a configuration fault (zero would divide by zero).
  if (duration + cooldown < 1) {
    duration = 96;
    cooldown = 48;
  }
  return true;
}

// --- calendar ---

std::string IOfferService::ToDayKey(int32_t day) { return day >= 0 && day <= 6 ? kDayKeys[day] : "monday"; }

bool IOfferService::IsCalendarBased(OfferType type) { return IsPyramidRank(type) || IsPyramidSummon(type); }

bool IOfferService::IsOfferAvailableForDay(const std::string& dayKey, OfferType type) const {
  const bool rank = IsPyramidRank(type);
  if (!rank && !IsPyramidSummon(type)) return false;
  const auto& calendar = rank ? Switches().PyramidRankCalendar : Switches().PyramidSummonCalendar;
  // An absent calendar offers the pack on no day at all.
  const bool available = calendar && std::find(calendar->begin(), calendar->end(), dayKey) != calendar->end();
  engine::Log::Info(std::string("[OfferService] ") + (rank ? "Rank" : "Summon") +
                    " offer available: " + (available ? "True" : "False") + " -> day: " + dayKey);
  return available;
}

bool IOfferService::IsOfferAvailableForToday(OfferType type) const {
  return IsOfferAvailableForDay(ToDayKey(static_cast<int32_t>(LocalNow().GetDayOfWeek())), type);
}

engine::TimeSpan IOfferService::GetRemainingUntilEndOfStreak(OfferType type) const {
  const ABOfferPacks& switches = Switches();
  // One branch is a temporary, so the whole expression yields a copy, and binding it to a const
  // reference keeps that copy alive to the end of the method.
  const auto& calendar = IsPyramidRank(type)     ? switches.PyramidRankCalendar
                         : IsPyramidSummon(type) ? switches.PyramidSummonCalendar
                                                 : std::optional<std::vector<std::string>>{};
  if (!calendar) return {};
  std::set<std::string> days;
  for (const std::string& day : *calendar) days.insert(Lower(day));
  const engine::DateTime now = LocalNow();
  const int32_t today = static_cast<int32_t>(now.GetDayOfWeek());
  // Zero time is returned when today is not a calendar day; the next streak is not searched for.
  if (!days.contains(kDayKeys[today])) return {};
  // A calendar of every weekday would never end: the streak stops a week on.
  int32_t k = 1;
  while (k < 7 && days.contains(kDayKeys[(today + k) % 7])) ++k;
  const engine::TimeSpan left = now.Date().AddDays(k) - now;
  return left.Ticks() > 0 ? left : engine::TimeSpan{};
}

engine::TimeSpan IOfferService::GetRemainingToday() const {
  const engine::DateTime now = LocalNow();
  // The day ends at midnight of the device's zone, not of UTC, to agree with the weekday the
  // calendar check uses.
  const engine::TimeSpan left = now.Date().AddDays(1) - now;
  return left.Ticks() > 0 ? left : engine::TimeSpan{};
}

// --- decisions ---

bool IOfferService::TryGetTimedOfferEnd(OfferType type, engine::DateTime& end) {
  // A true result means that `end` was set. Calendar packs take their end from the streak, while
  // the two starter packs count hours from `StartDate` and have no end until `StartOffer` has run.
  if (IsCalendarBased(type)) {
    end = Now() + GetRemainingUntilEndOfStreak(type);
    return true;
  }
  if (type != OfferType::STARTER_SHADE && type != OfferType::STARTER_JIRO) return false;
  const OfferPackSave* save = GetSave(type);
  if (!save || !save->StartDate) return false;
  end = save->StartDate->AddHours(Switches().StarterRevampHourDuration);
  return true;
}

// The order of the checks matters: missing data, rotation and tab lock rule a pack out first, then
// its own progress is weighed, and the remote switches are asked last.
bool IOfferService::IsActive(OfferType type) {
  const OfferPackConfig* config = GetConfig(type);
  OfferPackSave* save = config ? GetSave(type) : nullptr;
  if (!save) return false;
  const engine::DateTime now = Now();
  const bool consumable = IsConsumable(type);
  const auto sets = static_cast<int32_t>(config->Rewards.size());
  const bool paidDaysLeft = !consumable && save->PurchaseDate && save->ClaimedAmount < sets;
  // A bought multi-day pack stays while days are due: the rotation would
  // hide paid days for up to a whole cycle.
  if (!paidDaysLeft && !Rotation().IsActive(type, now, save->PurchaseDate)) return false;
  DataManager* data = _sources.data();
  const UIUnlockSave* unlocks = data ? data->GetData<UIUnlockSave>() : nullptr;
  // The tab lock applies to bought packs too, and a missing unlock record counts as locked.
  if (!unlocks || !unlocks->IsUnlocked(config->UnlockTabId)) return false;
  engine::DateTime end;
  const bool timedOut = TryGetTimedOfferEnd(type, end) && end <= now;
  if (!consumable) {
    // The timed end closes only the sale of a multi-day pack. Once bought, it stays for its
    // remaining days.
    if (!save->PurchaseDate && timedOut) return false;
    if (save->ClaimedAmount >= sets) return false;
    // Returning before the switches are read keeps a paid pack claimable after its family is
    // switched off remotely or the rank offers are locked.
    if (save->PurchaseDate) return true;
  } else if (timedOut) {
    return false;
  }
  const ABOfferPacks& switches = Switches();
  if (IsPyramidRank(type)) return switches.PyramidRankEnabled;
  if (IsPyramidSummon(type)) return switches.PyramidSummonEnabled;
  if (type == OfferType::STARTER_SHADE || type == OfferType::STARTER_JIRO) return switches.RevampStarterPackEnabled;
  if (IsSummonPack(type)) return switches.SummonPacksEnabled;
  if (IsRankPack(type)) return _sources.rankOffersUnlocked() && switches.RankPacksEnabled;
  if (type == OfferType::GearPack1 || type == OfferType::GearPack2) return switches.GearPacksEnabled;
  if (type == OfferType::StarterPack) return switches.StarterPackEnabled;
  return false;
}

// Says nothing about whether the pack is on offer; `IsActive` answers that separately. A multi-day
// pack can be bought again only after `GetSave` has cleared its purchase date.
bool IOfferService::CanPurchase(OfferType type) {
  if (IsConsumable(type)) return true;
  const OfferPackSave* save = GetSave(type);
  return save && !save->PurchaseDate;
}

bool IOfferService::CanClaim(OfferType type) {
  const OfferPackConfig* config = GetConfig(type);
  const OfferPackSave* save = config ? GetSave(type) : nullptr;
  return save && CanClaim(type, *config, *save, IsConsumable(type));
}

// Taking the config, the entry and the consumable flag as arguments spares callers that already
// hold them a second lookup.
bool IOfferService::CanClaim(OfferType type, const OfferPackConfig& config, const OfferPackSave& save,
                             bool consumable) const {
  const PurchaseConfigSO* catalogue = _sources.catalogue();
  const bool sold = catalogue && std::any_of(catalogue->Config.Purchases.begin(), catalogue->Config.Purchases.end(),
                                             [&](const PurchaseDefinition& d) { return d.IapProductId == config.ProductKey; });
  if (!sold) {
    // Logged once per type, as views may ask again on each refresh.
    if (_unsoldLogged.insert(type).second)
      engine::Log::Warning("Product is null for " + std::string(engine::json::EnumToString(type)));
    return false;
  }
  if (consumable) return true;
  // The first set does not depend on the clock, so it can be taken even if the current time reads
  // earlier than the purchase date.
  if (save.ClaimedAmount == 0 && save.PurchaseDate) return true;
  if (save.ClaimedAmount >= static_cast<int32_t>(config.Rewards.size())) return false;
  const engine::DateTime now = Now();
  // The claimed count is the number of days to wait. A pack bought on Monday at 10:00 with two
  // sets taken is due on Wednesday at 10:00. With no purchase date the wait starts from now, so an
  // unbought pack with nothing claimed also passes; `Claim` therefore tests the date itself.
  return now >= save.PurchaseDate.value_or(now).AddDays(save.ClaimedAmount);
}

int32_t IOfferService::GetRemainingStock(OfferType type) {
  const OfferPackConfig* config = GetConfig(type);
  const OfferPackSave* save = config ? GetSave(type) : nullptr;
  if (!save) return 0;
  // A configured amount below 1 means unlimited stock, expressed as the largest int so that
  // comparisons with zero still work.
  if (config->StockAmount < 1) return INT32_MAX;
  if (!save->PurchaseDate) return config->StockAmount;
  // The claimed count serves as the number of units used. With a stock of 3 and one set paid, 2
  // remain.
  return std::max(0, config->StockAmount - save->ClaimedAmount);
}

OfferState IOfferService::GetOfferState(OfferType type) {
  if (!IsActive(type)) return OfferState::Inactive;
  // Dereferencing is allowed here because `IsActive` has just returned true, which it does only
  // after finding both the config and the entry.
  const OfferPackConfig& config = *GetConfig(type);
  const OfferPackSave& save = *GetSave(type);
  const bool consumable = IsConsumable(type);
  const bool canPurchase = consumable || !save.PurchaseDate;
  const bool canClaim = CanClaim(type, config, save, consumable);
  // Buying wins over claiming when both are possible, so a consumable pack with stock left is
  // reported as purchasable.
  if (GetRemainingStock(type) > 0 && (canPurchase || canClaim))
    return canPurchase ? OfferState::Purchasable : OfferState::Claimable;
  // An active multi-day pack still has sets to pay, so here it is locked until the next day.
  // Completed is reached by a consumable pack out of stock: one set, a stock of 3 and three
  // purchases give a count of 3, which is not below 1.
  return save.ClaimedAmount < static_cast<int32_t>(config.Rewards.size()) ? OfferState::Locked
                                                                          : OfferState::Completed;
}

std::optional<engine::DateTime> IOfferService::GetCooldownEndTime(OfferType type) {
  const OfferPackSave* save = GetSave(type);
  if (!save) return std::nullopt;
  const engine::DateTime now = Now();
  // Uses the same due time as `CanClaim`, so the countdown ends at the moment the next set opens.
  // An unbought pack with no claims is due now and has no cooldown.
  const engine::DateTime due = save->PurchaseDate.value_or(now).AddDays(save->ClaimedAmount);
  if (due <= now) return std::nullopt;
  return due;
}

bool IOfferService::CanAutoShow(OfferType type) {
  if (!_sources.storeOnline() || !IsActive(type)) return false;
  const OfferPackSave* save = GetSave(type);
  return save && !save->WasShownThisSession && (CanPurchase(type) || CanClaim(type));
}

OfferType IOfferService::GetPreferredOffer(const std::vector<OfferType>& types) {
  // Two passes, so that a pack for sale anywhere in the list goes before one that can only be
  // claimed. If neither is found, the first entry is returned for the caller to show.
  for (OfferType type : types)
    if (CanPurchase(type)) return type;
  for (OfferType type : types)
    if (CanClaim(type)) return type;
  return types.empty() ? OfferType::None : types.front();
}

std::optional<engine::DateTime> IOfferService::GetOfferRotationEndTime(OfferType type) {
  return Rotation().GetOfferRotationEndTime(type, Now());
}

// --- actions ---

namespace {

// Requests the popup of type P, opened at once, calling `onClose` when it closes.
template <class P>
OfferPackTabPopup* OpenPopup(const std::function<void()>& onClose) {
  return Popup::New<P>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnClose([onClose](P*) {
        if (onClose) onClose();
      })
      .Build();
}

}  // namespace

OfferPackTabPopup* IOfferService::Open(OfferType type, std::function<void()> onClose) {
  OfferPackTabPopup* popup = nullptr;
  // A template lambda, because the popup type cannot be deduced from any argument; the pyramid
  // cases below name it in the explicit `operator()` call.
  auto onCalendar = [&]<class P>() -> OfferPackTabPopup* {
    if (IsOfferAvailableForToday(type)) return OpenPopup<P>(onClose);
    if (onClose) onClose();
    return nullptr;
  };
  switch (type) {
    case OfferType::GearPack1:
    case OfferType::GearPack2: popup = OpenPopup<GearsPackPopup>(onClose); break;
    case OfferType::StarterPack: popup = OpenPopup<StarterPackPopup>(onClose); break;
    case OfferType::STARTER_SHADE:
    case OfferType::STARTER_JIRO:
      popup = OpenPopup<RevampStarterPackPopup>(onClose);
      // Both starter packs share one popup and differ only in the tab opened first.
      if (popup) popup->OpenTab(type == OfferType::STARTER_SHADE ? 0 : 1);
      break;
    case OfferType::RankPack1: popup = OpenPopup<Rank1PackPopup>(onClose); break;
    case OfferType::RankPack2: popup = OpenPopup<Rank2PackPopup>(onClose); break;
    case OfferType::RankPack3: popup = OpenPopup<Rank3PackPopup>(onClose); break;
    case OfferType::SummonPack1:
    case OfferType::SummonPack2:
    case OfferType::SummonPack3: popup = OpenPopup<SummonPackPopup>(onClose); break;
    case OfferType::RANK_PYRAMID_1:
    case OfferType::RANK_PYRAMID_2:
    case OfferType::RANK_PYRAMID_3: popup = onCalendar.template operator()<RankPyramidPopup>(); break;
    case OfferType::SUMMON_PYRAMID_1:
    case OfferType::SUMMON_PYRAMID_2:
    case OfferType::SUMMON_PYRAMID_3: popup = onCalendar.template operator()<SummonPyramidPopup>(); break;
    default: throw engine::ArgumentOutOfRange("offerType");
  }
  // Reached also when a pyramid pack opened no popup, so that attempt counts as shown too. The
  // throw for an unknown type comes earlier and leaves the entry unmarked.
  MarkAsShown(type);
  return popup;
}

std::vector<RewardData> IOfferService::Purchase(OfferType type) {
  const OfferPackConfig* config = GetConfig(type);
  OfferPackSave* save = config ? GetSave(type) : nullptr;
  if (!save) {
    engine::Log::Error("A purchase of " + std::string(engine::json::EnumToString(type)) +
                       " found no pack or no record; nothing was recorded.");
    return {};
  }
  // The date has to be set before `PaySet`, which reads it for the analytics delay. For a
  // multi-day pack it is all that changes here: its first set waits for `Claim`.
  save->PurchaseDate = Now();
  Record()->Save();
  const bool consumable = IsConsumable(type);
  return consumable ? PaySet(type, *config, *save, consumable) : std::vector<RewardData>{};
}

std::vector<RewardData> IOfferService::GrantPurchase(const PurchaseDefinition& definition) {
  return Purchase(definition.Offer);
}

std::vector<RewardData> IOfferService::Claim(OfferType type) {
  const OfferPackConfig* config = GetConfig(type);
  OfferPackSave* save = config ? GetSave(type) : nullptr;
  if (!save) return {};
  const bool consumable = IsConsumable(type);
  // A consumable pack pays only through its purchase, and a day is due only
  // after one: two quick presses never take two days.
  if (consumable || !save->PurchaseDate || !CanClaim(type, *config, *save, consumable)) return {};
  std::vector<RewardData> granted = PaySet(type, *config, *save, consumable);
  DataManager* data = _sources.data();
  // A failed commit takes nothing back. The rewards are already granted and counted in memory, so
  // they are still returned to the caller.
  if (data && !data->CommitNow())
    engine::Log::Error("The claim of " + std::string(engine::json::EnumToString(type)) +
                       " could not be committed; the regular save writes it.");
  return granted;
}

std::vector<RewardData> IOfferService::PaySet(OfferType type, const OfferPackConfig& config, OfferPackSave& save,
                                              bool consumable) {
  // A consumable pack pays set 0 each time and its count only tracks units sold. For a multi-day
  // pack with two sets taken the index is 2, the third set.
  const size_t index = consumable ? 0 : static_cast<size_t>(save.ClaimedAmount);
  if (index >= config.Rewards.size()) {
    engine::Log::Error("The offer pack " + std::string(engine::json::EnumToString(type)) + " has no reward set " +
                       std::to_string(index) + "; nothing was paid.");
    return {};
  }
  RewardSystem* rewards = _sources.rewards();
  std::vector<RewardData> granted;
  if (rewards) {
    for (const PurchaseReward& reward : config.Rewards[index]) {
      std::vector<RewardData> claimed = rewards->Claim(reward.Item, reward.Amount, GetTransactionLocation(type));
      granted.insert(granted.end(), claimed.begin(), claimed.end());
    }
  } else {
    engine::Log::Error("No reward system pays the offer pack " + std::string(engine::json::EnumToString(type)) + ".");
  }
  // Raised after `index` was read and before saving, so the stored count already points to the
  // next set.
  ++save.ClaimedAmount;
  Record()->Save();
  if (auto* analytics = ContextLookup::Find<IShopAnalytics>()) {
    const int32_t delay =
        save.PurchaseDate ? static_cast<int32_t>((Now() - *save.PurchaseDate).Ticks() / engine::TimeSpan::TicksPerDay)
                          : 0;
    // The set is reported counting from 1, and the delay is the number of whole days it was taken
    // late. Set index 2 claimed three and a half days after the purchase gives 3 - 2 = 1.
    analytics->IAPClaimed(config.ProductKey, type, static_cast<int32_t>(index) + 1, delay - static_cast<int32_t>(index));
  }
  return granted;
}
