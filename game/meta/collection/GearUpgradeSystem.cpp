/*
 * Holds the gear collection's upgrade state changes and the prices and badges that go with them.
 * The price methods only build transactions, and the changing methods assume that payment is done:
 * they write the gear's record, refresh its power, queue the save, update badges and then raise
 * the events. Badges are flags in each gear's NotifTag, kept current by subscriptions to currency
 * amounts and to deck equips. FeedGear spends other gears as experience, LevelUpGear applies
 * levels bought with currency, and Break turns a gear into GXP. Both the price curves and the
 * inventory are read afresh at each call, so the order of removal, writing and notification
 * matters.
 */
#include "game/meta/collection/GearUpgradeSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/text/Guid.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/data/WorldMetaLockManager.h"

namespace {

// Any quest goal entity: the level-up events count every gear.
constexpr int32_t kAnyGoalEntity = -1;

// An absent service or unknown currency counts as a balance of 0, so a badge check then fails for
// any price above zero instead of throwing.
double Balance(ItemNames currency) {
  const auto* currencies = ContextLookup::Find<Items::CurrencyService>();
  return currencies && currencies->Get(currency) ? currencies->GetAmount(currency) : 0;
}

// Unlike Balance, this throws without a catalogue, since a transaction cannot be built without the
// currency's definition.
const CurrencySO& Currency(ItemNames id) {
  const auto* catalogue = ContextLookup::Find<ItemService>();
  if (!catalogue) throw engine::InvalidOperation("No item catalogue to price a gear upgrade.");
  return catalogue->Get<CurrencySO>(id);
}

void Notify(const NotificationEvent& event, NotificationEventData payload = {}) {
  if (auto* notifications = NotificationEventExtensions::GetNotificationService())
    notifications->Notify(event, std::move(payload));
}

void NotifyLevelUp() {
  NotificationEventData payload;
  payload.SetValue("type", kAnyGoalEntity);
  Notify(NotificationMeta::GearLevelUp, std::move(payload));
}

void UnlockRankOffers() {
  if (WorldMetaLockManager* locks = WorldMetaLockManager::Instance()) locks->Unlock(WorldMetaLockManager::RankOffers);
}

// Gates the level-up badge on currency changes and equips; the rank-up badge does not depend on
// it.
bool GxpFrontEnd() { return RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate; }

}  // namespace

// The subscriptions capture `this`, so they are kept in `_subscriptions` and must not outlive the
// object.
GearUpgradeSystem::GearUpgradeSystem(GearService& service, DeckbuildingInfos infos,
                                     std::vector<DummiesExpValue> dummiesExpValues)
    : GearCurves(std::move(infos)), _dummiesExpByRarity(std::move(dummiesExpValues)), _service(service) {
  if (auto* currencies = ContextLookup::Find<Items::CurrencyService>())
    for (ItemNames id : {ItemNames::BlueCoins, ItemNames::RankToken, ItemNames::Gxp})
      if (currencies->Get(id))
        _subscriptions.push_back(currencies->GetOnAmountChanged(id).Subscribe([this](double change) { OnCurrencyChanged(change); }));
  GearDeckbuilding& deck = _service.Deckbuilding();
  _subscriptions.push_back(deck.onEquip.Subscribe([this](EquipEvent event) { OnEquip(event); }));
  _subscriptions.push_back(deck.onUnequip.Subscribe([this](EquipEvent event) { OnUnequip(event); }));
  // A change of 0 lets badges both light and go out. It covers the gears and deck the service
  // holds at this moment; this class does not listen for inventory additions, so a gear added
  // later waits for a currency change, an equip or an upgrade.
  OnCurrencyChanged(0);
}

// Sums a geometric price curve, rounding each level separately before adding. With a start cost of
// 100, a final cost of 800 and a maximum level of 5, q is 8^(1/3) = 2, so two levels from
// effective level 1 cost 100 + 200 = 300. `levelGain` is not limited to the levels left in the
// rank; LevelUpGear does that limiting when the levels are applied.
double GearUpgradeSystem::GetExpToLevelUp(const Gear& gear, int32_t levelGain) const {
  const UpgradeInfos& infos = RarityInfos(gear.Rarity());
  const int32_t m = GetMaxLevel(gear);
  if (gear.Level() >= m) return 0;
  // The current rank's length, unlike the sacrifice curve.
  const float q = ::powf(infos.FinalUpgradeXPCost / infos.StartUpgradeXPCost, 1.0f / static_cast<float>(m - 2));
  // The exponent starts from the effective level, not the level inside the rank, so prices carry
  // on rising after a rank-up resets the level to 1.
  const int32_t e = GetELevel(*gear.Data, gear.Rarity());
  double sum = 0;
  for (int32_t k = 0; k < levelGain; ++k)
    sum += engine::Mathf::Round(infos.StartUpgradeXPCost * ::powf(q, static_cast<float>(e - 1 + k)));
  return sum;
}

// Rebuilds the experience put into a gear by replaying the sacrifice curve on a scratch record,
// since the gear stores only what it has gathered towards its next level.
float GearUpgradeSystem::InvestedExp(const Gear& sacrifice) const {
  const UpgradeInfos& infos = RarityInfos(sacrifice.Rarity());
  const int32_t rank = ClampedRank(*sacrifice.Data, infos);
  GearSerializer work;
  float invested = sacrifice.Exp();
  auto climb = [&](int32_t atRank, int32_t lastLevel) {
    work.Rank = static_cast<int16_t>(atRank);
    for (int32_t level = 1; level <= lastLevel; ++level) {
      work.Level = static_cast<int16_t>(level);
      invested += GetExpToLevelUp(work, sacrifice.Rarity());
    }
  };
  // The levels climbed inside the sacrifice's current rank count only through its stored experience.
  if (rank == 1) {
    climb(1, sacrifice.Level() - 1);
    return invested;
  }
  // RankInfos is indexed from 0, so rank i is entry i - 1. For a rank 3 gear whose first two ranks
  // end at levels 10 and 20, this adds the costs at levels 1 to 9 of rank 1, and the loop below
  // adds those at levels 1 to 20 of rank 2.
  climb(1, infos.RankInfos[0].MaxLevel - 1);
  for (int32_t i = 2; i < rank; ++i) climb(i, infos.RankInfos[static_cast<size_t>(i - 1)].MaxLevel);
  return invested;
}

// Dummies take a fixed value from the table by rarity and rank, all of it multiplied by the bonus.
// For other gears the bonus multiplies only the invested part: a selling value of 50, 100 invested
// and a bonus of 1.5 give 50 + 150 = 200.
float GearUpgradeSystem::GetSacrificeExp(const Gear& sacrifice, bool sameFaction) const {
  float x = 0;
  if (sacrifice.IsDummy()) {
    // A dummy without a faction suits any gear, so it earns the bonus even when the caller passes
    // false.
    const float bonus = sameFaction || !sacrifice.Faction() ? Infos().SameFactionXPBonus : 1.0f;
    // An empty table must leave here, because the index below is capped at size() - 1, which would
    // wrap around for a size of 0.
    if (_dummiesExpByRarity.empty()) return 0;
    // Short tables read their last entry.
    const DummiesExpValue& byRank =
        _dummiesExpByRarity[std::min<size_t>(static_cast<size_t>(std::max(sacrifice.RarityOrder(), 0)), _dummiesExpByRarity.size() - 1)];
    if (byRank.Exp.empty()) return 0;
    const size_t rank = std::min<size_t>(static_cast<size_t>(std::max(sacrifice.Rank(), 1) - 1), byRank.Exp.size() - 1);
    x = bonus * static_cast<float>(byRank.Exp[rank]);
  } else {
    x = RarityInfos(sacrifice.Rarity()).StartSellingXPValue +
        InvestedExp(sacrifice) * (sameFaction ? Infos().SameFactionXPBonus : 1.0f);
  }
  return engine::Mathf::Round(x);
}

float GearUpgradeSystem::GetSacrificeExp(const Gear& gear, const Gear& sacrifice) const {
  return GetSacrificeExp(sacrifice, gear.Faction() == sacrifice.Faction());
}

// The gear is valued as a sacrifice to another faction, then scaled by the configured percentage:
// a value of 80 at 50 percent gives 40 GXP.
double GearUpgradeSystem::GetGxpBreakAmount(const Gear& gear) const {
  const auto pct = static_cast<float>(RemoteConfigOrDefaults<GearGxpUpgradeSystem>().BreakValuePct);
  return engine::Mathf::Round(pct / 100.0f * GetSacrificeExp(gear, false));
}

// A gear still flagged New is kept. Rare, epic and legendary gears each have their own switch,
// while the lower orders break as soon as the feature is active.
bool GearUpgradeSystem::ShouldBreakGear(const Gear& gear) const {
  if (HasFlag(gear.NotifTag, GearNotifTag::New)) return false;
  const GearGxpUpgradeSystem& config = RemoteConfigOrDefaults<GearGxpUpgradeSystem>();
  if (!config.Activate) return false;
  const int32_t order = gear.RarityOrder();
  if ((order == 2 && !config.ConvertGxpRare) || (order == 3 && !config.ConvertGxpEpic) ||
      (order == 4 && !config.ConvertGxpLegendary))
    return false;
  // Another copy must stay: the gear itself does not count, or feeding away a
  // gear's last copy would break every later copy on arrival.
  return std::any_of(_service.Inventory().begin(), _service.Inventory().end(),
                     [&](const GearPtr& owned) { return owned->Id() == gear.Id() && !(*owned == gear); });
}

std::vector<GearUpgradeSystem::GearPtr> GearUpgradeSystem::GetFeedableGear() const {
  return _service.Unequipped();
}

// Charges the experience itself in GXP plus coins in proportion to it. CanAffordOneLevel repeats
// this formula and rounding, so change both together or the badge will disagree with the price.
std::unique_ptr<ITransaction> GearUpgradeSystem::GetLevelupTransaction(const Gear& gear, int32_t levelGain) const {
  const double xp = GetExpToLevelUp(gear, levelGain);
  const double coins = engine::Mathf::RoundHalfEven(xp * RankInfos(*gear.Data, gear.Rarity()).LevelupPrice);
  return std::make_unique<MultiCurrencyTransaction>(std::vector<CurrencyPrice>{
      CurrencyPrice(Currency(ItemNames::Gxp), xp), CurrencyPrice(Currency(ItemNames::BlueCoins), coins)});
}

// Here the sacrificed gears supply the experience, so only the coins are charged. Half amounts
// round to the even number: 5 experience at a price of 0.5 is 2.5, which becomes 2 coins.
std::unique_ptr<ITransaction> GearUpgradeSystem::GetLevelupTransaction(const Gear& gear, double xp) const {
  const double coins = engine::Mathf::RoundHalfEven(RankInfos(*gear.Data, gear.Rarity()).LevelupPrice * xp);
  return std::make_unique<CurrencyTransaction>(Currency(ItemNames::BlueCoins), coins);
}

std::unique_ptr<ITransaction> GearUpgradeSystem::GetRankupTransaction(const Gear& gear) const {
  // The price lookup uses the current rank as a 0-based index, which names the next rank: a rank 2
  // gear reads RankInfos[2], the entry of rank 3. At the highest rank there is no such entry,
  // hence the check first.
  if (!CanRankUp(gear)) throw engine::InvalidOperation("Gear " + gear.GearSettings->ID + " is at its highest rank.");
  // The prices of the rank being reached.
  const RankUpgradeInfos& next = RarityInfos(gear.Rarity()).RankInfos[static_cast<size_t>(std::max(gear.Rank(), 1))];
  return std::make_unique<MultiCurrencyTransaction>(
      std::vector<CurrencyPrice>{CurrencyPrice(Currency(ItemNames::BlueCoins), next.RankupBlueCoinsPrice),
                                 CurrencyPrice(Currency(ItemNames::RankToken), next.RankupCharmPrice)});
}

// Previews FeedGear's climb on a copy with its own Guid, leaving the gear untouched. With 30
// stored, 200 added and level costs of 100 and then 120, the copy gains two levels and keeps 10.
// Experience left over at the maximum level is dropped, as it is in FeedGear.
GearSerializer GearUpgradeSystem::CreateGearSerializerWithExp(const Gear& gear, double totalExp) const {
  GearSerializer copy = *gear.Data;
  copy.Guid = engine::Guid::NewGuid().ToString();
  const int32_t maxLevel = GetMaxLevel(gear);
  double available = gear.Exp() + totalExp;
  while (copy.Level < maxLevel) {
    const float cost = GetExpToLevelUp(copy, gear.Rarity());
    if (available < cost) break;
    ++copy.Level;
    available -= cost;
  }
  copy.Exp = copy.Level < maxLevel ? static_cast<float>(available) : 0;
  return copy;
}

// Power is a stored result, so every change of rank or level has to come through here before
// listeners read it.
void GearUpgradeSystem::UpdateGearStats(Gear& gear) const { gear.Power = GetPower(*gear.Data, gear.Rarity(), gear.ELevel); }

void GearUpgradeSystem::SaveGears() const {
  if (GearData* record = CairnManager::Find<GearData>()) record->Save();
}

int32_t GearUpgradeSystem::IndexOf(const GearPtr& gear) const { return _service.Inventory().IndexOf(gear); }

// Filters the food, adds its experience one gear at a time, then removes what was eaten. Nothing
// happens when the gear is null or already at its rank's maximum level. Coins must have been
// charged beforehand.
void GearUpgradeSystem::FeedGear(const GearPtr& gear, std::vector<GearPtr> food) {
  if (!gear || !CanLevelUp(*gear)) return;
  // A gear cannot eat itself, a copy twice, or a gear of the deck.
  std::vector<GearPtr> meal;
  for (const GearPtr& sacrifice : food) {
    if (!sacrifice) continue;
    if (*sacrifice == *gear || std::any_of(meal.begin(), meal.end(), [&](const GearPtr& g) { return *g == *sacrifice; })) {
      engine::Log::Error("FeedGear: gear " + sacrifice->GearSettings->ID + " is the fed gear or listed twice; left out.");
      continue;
    }
    if (sacrifice->IsEquipped()) {
      engine::Log::Error("FeedGear: gear " + sacrifice->GearSettings->ID + " is in the deck; left out.");
      continue;
    }
    meal.push_back(sacrifice);
  }
  // A reference, not a copy: each write below is seen at once by `gear`, which is why the cost can
  // be recomputed from it after every level.
  GearSerializer& record = *gear->Data;
  float cost = GetExpToLevelUp(*gear);
  const int32_t maxLevel = GetMaxLevel(*gear);
  for (const GearPtr& sacrifice : meal) {
    record.Exp += GetSacrificeExp(*gear, *sacrifice);
    // Experience keeps accumulating once the maximum is reached.
    while (cost <= record.Exp && record.Level < maxLevel) {
      // Sent once per level, since listeners count the events; one large sacrifice may climb
      // several levels.
      NotifyLevelUp();
      ++record.Level;
      record.Exp -= cost;
      cost = GetExpToLevelUp(*gear);
    }
  }
  NotificationEventData payload;
  payload.SetValue("gearsFed", meal);
  Notify(NotificationMeta::GearSacrifice, std::move(payload));
  // `meal` still holds shared handles, so the eaten gears stay alive for onFeedGear and the
  // analytics report after they have left the inventory.
  _service.Remove(meal);
  if (record.Level >= maxLevel) {
    UnlockRankOffers();
    record.Exp = 0;  // surplus experience is lost
  }
  UpdateGearStats(*gear);
  UpdateCanRankup(*gear, 0);
  SaveGears();
  onFeedGear.Invoke(*gear, meal);
  // The index is looked up only now because removing the meal may have shifted the gear's
  // position.
  onUpgrade.Invoke(IndexOf(gear));
  ReportDummiesSpent(meal);
}

// Groups the eaten dummies by rarity order, using the first of each order as its representative.
// Three common dummies and one rare give two reports, of -3 and -1; gears that are not dummies are
// ignored.
void GearUpgradeSystem::ReportDummiesSpent(const std::vector<GearPtr>& meal) const {
  IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>();
  if (!analytics) return;
  // One item transaction per rarity of the dummies eaten, as a spend of that many.
  std::vector<const Gear*> reported;
  for (const GearPtr& dummy : meal) {
    if (!dummy->IsDummy() || std::any_of(reported.begin(), reported.end(), [&](const Gear* other) {
          return other->RarityOrder() == dummy->RarityOrder();
        }))
      continue;
    reported.push_back(dummy.get());
    const auto count = std::count_if(meal.begin(), meal.end(), [&](const GearPtr& other) {
      return other->IsDummy() && other->RarityOrder() == dummy->RarityOrder();
    });
    if (const RaritySO* rarity = dummy->Rarity())
      analytics->DummyTransaction(*rarity, -static_cast<double>(count), TransactionLocation::UpgradesCards);
  }
}

// Applies levels already paid for in GXP. Stored sacrifice experience is reset to 0 rather than
// counted towards the new level.
void GearUpgradeSystem::LevelUpGear(const GearPtr& gear, int32_t levelGain) {
  if (!gear) return;
  GearSerializer& record = *gear->Data;
  const int32_t maxLevel = GetMaxLevel(*gear);
  // A gear at level 8 of 10 asked for 5 levels gets 2, and a negative request gets 0. The inner
  // max keeps the upper bound from falling below the lower one when a saved level lies above the
  // maximum, which std::clamp does not allow.
  const int32_t gain = std::clamp(levelGain, 0, std::max(maxLevel - record.Level, 0));
  if (gain != levelGain)
    engine::Log::Error("LevelUpGear: " + std::to_string(levelGain) + " levels asked of gear " + gear->GearSettings->ID +
                       ", " + std::to_string(gain) + " given (its rank ends at level " + std::to_string(maxLevel) + ").");
  record.Exp = 0;
  record.Level = static_cast<int16_t>(record.Level + gain);
  UpdateGearStats(*gear);
  SaveGears();
  for (int32_t i = 0; i < gain; ++i) NotifyLevelUp();
  if (record.Level >= maxLevel) UnlockRankOffers();
  UpdateCanRankup(*gear, 0);
  UpdateCanLevelup(*gear, 0);
  onUpgrade.Invoke(IndexOf(gear));
}

// A new rank starts again at level 1 with no stored experience. The maximum level is not checked
// here, only that a higher rank exists.
void GearUpgradeSystem::RankUpGear(const GearPtr& gear) {
  if (!gear) return;
  if (!CanRankUp(*gear)) {
    engine::Log::Error("RankUpGear: gear " + gear->GearSettings->ID + " is at its highest rank.");
    return;
  }
  gear->Data->Exp = 0;
  gear->Data->Level = 1;
  ++gear->Data->Rank;
  AfterRankChange(gear);
}

// Writes the rank and level as given, without comparing them with the table, so the caller must
// pass values that fit the gear's rarity and a 16-bit field.
void GearUpgradeSystem::SetGearRankAndLevel(const GearPtr& gear, int32_t rank, int32_t level) {
  if (!gear) return;
  gear->Data->Exp = 0;
  gear->Data->Rank = static_cast<int16_t>(rank);
  gear->Data->Level = static_cast<int16_t>(level);
  AfterRankChange(gear);
}

// Shared ending of both rank changes: power and badge are brought up to date before the
// notification and onUpgrade, so listeners see the finished gear.
void GearUpgradeSystem::AfterRankChange(const GearPtr& gear) {
  UpdateGearStats(*gear);
  SaveGears();
  UpdateCanRankup(*gear, 0);
  Notify(NotificationMeta::GearRankUp);
  onUpgrade.Invoke(IndexOf(gear));
}

std::vector<RewardData> GearUpgradeSystem::Break(const GearPtr& gear, TransactionLocation location) {
  const double amount = GetGxpBreakAmount(*gear);
  _service.Remove(gear);
  const auto* catalogue = ContextLookup::Find<ItemService>();
  if (!catalogue) return {};
  return catalogue->Reward().Claim(ItemNames::Gxp, std::floor(amount), location);
}

// Rewards that are not gears are passed over. Each break removes its copy before the next reward
// is judged, so of two copies that are the only ones owned, neither flagged New, the first breaks
// and the second stays.
std::vector<BrokenDuplicate> GearUpgradeSystem::BreakDuplicate(const std::vector<RewardData>& rewards) {
  std::vector<BrokenDuplicate> broken;
  for (const RewardData& reward : rewards) {
    auto gear = std::dynamic_pointer_cast<Gear>(reward.Item);
    if (!gear || !ShouldBreakGear(*gear)) continue;
    std::vector<RewardData> gxp = Break(gear, TransactionLocation::DuplicateCards);
    broken.push_back({gear, gxp.empty() ? RewardData{} : gxp.front()});
  }
  return broken;
}

// Call only when CanRankUp holds, since it reads the entry of the next rank just as
// GetRankupTransaction does.
bool GearUpgradeSystem::CanAffordRankup(const Gear& gear) const {
  const RankUpgradeInfos& next = RarityInfos(gear.Rarity()).RankInfos[static_cast<size_t>(std::max(gear.Rank(), 1))];
  return Balance(ItemNames::BlueCoins) >= next.RankupBlueCoinsPrice && Balance(ItemNames::RankToken) >= next.RankupCharmPrice;
}

bool GearUpgradeSystem::CanAffordOneLevel(const Gear& gear) const {
  // The prices of GetLevelupTransaction(gear, 1), without building it: this runs for every gear at every currency change.
  const double xp = GetExpToLevelUp(gear, 1);
  const double coins = engine::Mathf::RoundHalfEven(xp * RankInfos(*gear.Data, gear.Rarity()).LevelupPrice);
  return Balance(ItemNames::Gxp) >= xp && Balance(ItemNames::BlueCoins) >= coins;
}

// The sign of `change` limits the work: a rise can only light the badge, a fall can only put it
// out, and 0 allows either. A lit badge is therefore not re-evaluated when money comes in. Dummies
// never get this badge.
bool GearUpgradeSystem::UpdateCanRankup(Gear& gear, double change) const {
  if (gear.IsDummy()) return false;
  const bool had = HasFlag(gear.NotifTag, GearNotifTag::CanRankup);
  // The order of the tests matters: CanRankUp guards the table lookup inside CanAffordRankup.
  auto qualifies = [&] { return gear.Level() >= GetMaxLevel(gear) && CanRankUp(gear) && CanAffordRankup(gear); };
  if (change <= 0 && had && !qualifies()) {
    gear.NotifTag = gear.NotifTag & ~GearNotifTag::CanRankup;
    return true;
  }
  if (change >= 0 && !had && qualifies()) {
    gear.NotifTag = gear.NotifTag | GearNotifTag::CanRankup;
    return true;
  }
  return false;
}

// Follows the same sign rule as UpdateCanRankup. An unlit badge that stays unaffordable falls
// through both blocks and reports no change; a lit one goes out when either the balance or the
// room for another level is gone.
bool GearUpgradeSystem::UpdateCanLevelup(Gear& gear, double change) const {
  const bool had = HasFlag(gear.NotifTag, GearNotifTag::CanLevelup);
  if (change >= 0 && !had) {
    if (!CanLevelUp(gear)) return false;
    if (CanAffordOneLevel(gear)) {
      gear.NotifTag = gear.NotifTag | GearNotifTag::CanLevelup;
      return true;
    }
  }
  if (change <= 0 && had) {
    if (CanLevelUp(gear) && CanAffordOneLevel(gear)) return false;
    gear.NotifTag = gear.NotifTag & ~GearNotifTag::CanLevelup;
    return true;
  }
  return false;
}

// Rank-up badges are checked for the whole inventory, level-up badges only for gears in the
// current deck. Results are joined with |=, which still runs every update after one has returned
// true, and listeners are told at most once per call.
void GearUpgradeSystem::OnCurrencyChanged(double change) {
  bool changed = false;
  for (const GearPtr& gear : _service.Inventory()) changed |= UpdateCanRankup(*gear, change);
  if (GxpFrontEnd())
    if (const Deck<Gear>* deck = _service.Deckbuilding().CurrentDeck())
      for (const Slot<Gear>& slot : deck->Slots)
        if (slot.Content()) changed |= UpdateCanLevelup(*slot.Content(), change);
  if (changed) _service.onNotifUpdate.Invoke();
}

// `Source` is the gear's inventory index. Entering the deck makes the gear eligible for the
// level-up badge, so both badges are re-checked without waiting for a currency change.
void GearUpgradeSystem::OnEquip(const EquipEvent& event) {
  if (event.Source < 0 || event.Source >= _service.Inventory().Count()) return;
  Gear& gear = *_service.Inventory()[event.Source];
  bool changed = UpdateCanRankup(gear, 0);
  if (GxpFrontEnd()) changed |= UpdateCanLevelup(gear, 0);
  if (changed) _service.onNotifUpdate.Invoke();
}

void GearUpgradeSystem::OnUnequip(const EquipEvent& event) {
  // -1: an empty slot was emptied.
  if (event.Source < 0 || event.Source >= _service.Inventory().Count()) return;
  // Clears the whole tag, including New and the rank-up flag, not just the level-up badge that
  // belongs to deck gears.
  _service.Inventory()[event.Source]->NotifTag = GearNotifTag::None;
  _service.onNotifUpdate.Invoke();
}
