/*
 * Answers what a banner drops, what it costs and how far its counters are, and lets a remote
 * modifier change those values in place. `OnSummoned` adds to the linked features' counters in the
 * save; `ClaimReward` takes the target off again and then calls the feature's own payout.
 * `ApplyModifier` rewrites the transactions, drop weights, pity target and cooldowns of the banner
 * object itself, so queries made afterwards return the modified values. The helpers at the end
 * combine these queries with tutorial progress and the timers to decide on the badge and the video
 * offer.
 */
#include "game/meta/progression/summon/BannerSO.h"

#include <algorithm>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/Rarity.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/data/tutorial/TutorialHelpers.h"

float SummonCategory::GetPercentageForDrop(const ItemDrop& drop) const {
  if (Drops.empty()) return 0;
  // Both values are percentages: a drop of 20 in a category of 30 has an overall chance of 6.
  return drop.Percentage * Percentage / 100;
}

std::string BannerSO::GetLocalizedName() const {
  return _nameLocKey.empty() ? std::string() : Orvane::Distribution::Localization::GetTranslation(_nameLocKey);
}

std::string BannerSO::GetDescription() const {
  // The rarities of the gear tables the banner can drop, in their colours.
  std::string rarities;
  if (BannerReward)
    for (const auto& drop : BannerReward->Drops) {
      // A drop whose weight is zero, for instance after a modifier, is left out of the text.
      const RewardSO* table = drop->Weight > 0 ? drop->NestedTable() : nullptr;
      // The first drop alone decides whether a table counts as gear, so a table should not mix
      // gear with other items.
      if (!table || table->Drops.empty() || !dynamic_cast<const ScriptableGear*>(table->Drops.front()->Item)) continue;
      const RaritySO* rarity = table->Rarity;
      if (!rarity) continue;
      if (!rarities.empty()) rarities += ", ";
      rarities += rarity->ColoredLocalizedName();
    }
  return engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("guaranteedGear"), rarities);
}

std::string BannerLinkedFeatureMetadata::GetLocalizedTitle() const {
  if (_titleLocKey.empty()) return {};
  return Orvane::Distribution::Localization::GetTranslation(_titleLocKey);
}

int32_t BannerLinkedFeature::GetSummonsAmount(const SummonSave& save) const { return save.GetSummonsFromSave(_id); }

float BannerLinkedFeature::Progress(const SummonSave& save) const {
  // Guards the division. The ratio below is not capped, so 12 summons of 10 give 1.2.
  if (_targetAmount <= 0) return 0;
  return static_cast<float>(GetSummonsAmount(save)) / static_cast<float>(_targetAmount);
}

void BannerLinkedFeature::IncrementSummonsAmount(SummonSave& save, int32_t amount) const {
  save.AddSummonsToSave(_id, amount);
}

bool BannerLinkedFeature::IsCompleted(const SummonSave& save) const { return GetSummonsAmount(save) >= _targetAmount; }

void BannerLinkedFeature::ClaimReward(SummonSave& save) {
  if (!IsCompleted(save)) return;
  // Subtracting the target keeps the surplus: 12 of 10 leaves 2, and 25 of 10 leaves 15, which is
  // enough for another claim.
  save.AddSummonsToSave(_id, -_targetAmount);
  // Queued with the payout's records, so that one commit holds both: a
  // counter left full on disk would pay the reward again after a restart.
  save.Save();
  OnClaimReward();
  // Runs after the payout hook has returned, so subscribers already read the lowered counter.
  _onClaimed.Invoke();
}

void BannerSO::OnSummoned(SummonSave& save, int32_t amount) const {
  // Every counter moves by the full amount, past its target if need be; nothing is paid here, only
  // in `ClaimReward`.
  for (const auto& feature : _bannerLinkedFeatures) feature->IncrementSummonsAmount(save, amount);
}

bool BannerSO::HasSummonPurchasable() const {
  for (const auto* actions : {&_summonX1Transactions, &_summonX10Transactions})
    for (const auto& action : *actions)
      if (action->PurchasableChecker().IsPurchasable()) return true;
  return false;
}

bool BannerSO::HasFreeSummonPurchasable() const {
  if (_summonX1Transactions.empty()) return false;
  // Looks at the first single-summon offer alone; a free one further down the list does not count.
  ITransaction* first = _summonX1Transactions.front().get();
  return first->PurchasableChecker().IsPurchasable() &&
         TransactionsExtensions::Unwrap<FreeTransaction>(first) != nullptr;
}

std::shared_ptr<ITransaction> BannerSO::GetFirstPurchasableTransaction(SummonType type) const {
  const auto& actions = type == SummonType::X1 ? _summonX1Transactions : _summonX10Transactions;
  if (actions.empty()) return nullptr;
  // The list order is the priority. When nothing can be bought the last offer is returned, so the
  // result is null only for an empty list, and a caller must not take it as proof that the offer
  // is purchasable.
  for (const auto& action : actions)
    if (action->PurchasableChecker().IsPurchasable()) return action;
  return actions.back();
}

ITimedFeature* BannerSO::GetFirstX1TimedFeature() const {
  for (const auto& action : _summonX1Transactions)
    if (auto* timed = dynamic_cast<ITimedFeature*>(action.get())) return timed;
  return nullptr;
}

std::vector<SummonCategory> BannerSO::GetDropCategories() const {
  std::vector<SummonCategory> categories;
  if (!BannerReward) return categories;
  bool anyFixed = false;
  for (const auto& drop : BannerReward->Drops) {
    if (!dynamic_cast<const SimpleDrop*>(drop.get())) continue;
    // Set before the table is looked up, so a simple drop without a table still allows the
    // fallback category below.
    anyFixed = true;
    const RewardSO* table = drop->NestedTable();
    if (!table) continue;
    SummonCategory category;
    RarityOption rarity;
    // A rarity set on the drop itself wins over the rarity of its table.
    category.Rarity = RewardOptionsExtension::TryGetOption(drop->Options, rarity) ? rarity.Rarity : table->Rarity;
    category.Percentage = drop->Percentage;
    category.Drops = table->GetPossibleRewards(1, 100);
    category.IsGXP = ItemNamesHelper::IsGXP(table->Id);
    category.Reward = table;
    categories.push_back(std::move(category));
  }
  // The fallback, the whole reward as one category of 100 percent, is for banners whose simple
  // drops all lack a table. Without any simple drop the list stays empty.
  if (!anyFixed || !categories.empty()) return categories;
  SummonCategory fallback;
  fallback.Rarity = BannerReward->Rarity;
  fallback.Percentage = 100;
  fallback.Drops = BannerReward->GetPossibleRewards(1, 100);
  categories.push_back(std::move(fallback));
  return categories;
}

// Each part can be left alone: empty rate lists, a pity target below 1 and intervals of 0 hours
// change nothing. The steps write to the banner directly and keep no copy of the earlier values.
void BannerSO::ApplyModifier(const GachaBannerModifier& modifier, const ABGachaTimers& timers) {
  ModifyX1Cost(modifier);
  ModifyX10Cost(modifier);
  ModifyRarities(modifier.RarityProbabilityModifiers);
  ModifyPity(modifier.PitySystemNbSummons);
  ModifyGxpCardRate(modifier.GxpCardProbabilityModifiers);
  ModifyTimers(modifier, timers);
}

void BannerSO::ModifySummonCost(std::vector<std::shared_ptr<ITransaction>>& actions, int32_t price) {
  if (price < 1) return;
  for (auto& action : actions) {
    // Exactly a gem price: a decorated or derived action is some other offer.
    if (!action) continue;
    const ITransaction& bound = *action;
    if (typeid(bound) != typeid(CurrencyTransaction)) continue;
    const auto& gems = static_cast<const CurrencyTransaction&>(bound);
    if (gems.Currency().Id != ItemNames::Diamonds) continue;
    // The slot gets a new object, so a transaction fetched earlier keeps its old price. Only the
    // first gem price in the list is replaced.
    action = std::make_shared<CurrencyTransaction>(gems.Currency(), price, std::vector<GetMoreOption>{});
    return;
  }
  engine::Log::Warning("BannerSO: ApplyModifier - No transaction found in banner " + ID);
}

void BannerSO::ModifyRarities(const std::vector<float>& rates) {
  // Rates go by position: `rates[i]` belongs to the rarity `RaritiesID[i]`.
  SetWeights(rates, [](const ItemSO& item, size_t i) { return item.Rarity && item.Rarity->Id == RaritiesID[i]; });
}

void BannerSO::ModifyPity(int32_t target) {
  if (target < 1) return;
  if (_bannerLinkedFeatures.empty()) {
    engine::Log::Warning("BannerSO: ApplyModifier - No Linked Feature found to apply pity system");
    return;
  }
  // Pity is by convention the first linked feature. Saved counters are untouched, so with 8
  // summons saved a target lowered from 10 to 5 is complete at once.
  _bannerLinkedFeatures.front()->_targetAmount = target;
}

void BannerSO::ModifyGxpCardRate(const std::vector<float>& rates) {
  SetWeights(rates, [](const ItemSO& item, size_t i) { return item.Id == GxpRaritiesID[i]; });
}

void BannerSO::SetWeights(const std::vector<float>& rates, const std::function<bool(const ItemSO&, size_t)>& matches) {
  if (rates.empty() || !BannerReward) return;
  for (size_t i = 0; i < rates.size() && i < RaritiesID.size(); ++i) {
    // Only the first matching drop takes the rate; drops that no rate matches keep their weight.
    auto found = std::find_if(BannerReward->Drops.begin(), BannerReward->Drops.end(),
                              [&](const auto& drop) { return drop->Item && matches(*drop->Item, i); });
    // Rates are scaled to weights, so 0.25 becomes 25.
    if (found != BannerReward->Drops.end()) (*found)->Weight = rates[i] * 100;
    else
      engine::Log::Warning("BannerSO " + std::string(engine::json::EnumToString(BannerReward->Id)) +
                           ": ApplyModifier - No drop found for rarity: " + RaritiesID[i]);
  }
  // Percentages follow from the weights. Without this `GetDropCategories` would go on showing the
  // old chances.
  BannerReward->RefreshPercentage();
}

void BannerSO::ModifyTimers(const GachaBannerModifier& modifier, const ABGachaTimers& timers) {
  for (const auto& action : _summonX1Transactions) {
    // Only actions whose outermost object is the cooldown are adjusted; what it wraps then decides
    // between the free and the video interval.
    auto* cooldown = dynamic_cast<AnchoredCooldownTransactionDecorator*>(action.get());
    if (!cooldown) continue;
    if (modifier.FreeSummonIntervalHours > 0 && TransactionsExtensions::Unwrap<FreeTransaction>(cooldown))
      cooldown->ModifyCooldown(timers.FreeTimerAnchorHour, modifier.FreeSummonIntervalHours);
    else if (modifier.RVSummonIntervalHours > 0 && TransactionsExtensions::Unwrap<AdTransaction>(cooldown))
      cooldown->ModifyCooldown(timers.RVTimerAnchorHour, modifier.RVSummonIntervalHours);
  }
  if (modifier.RVSummonIntervalHours > 0) {
    _hasLimitedRV = true;
    _limitedRVIntervalHours = modifier.RVSummonIntervalHours;
    // Needed for an object that already existed; one created by this call has taken the interval
    // from the field set above.
    LimitedRV(timers).ModifyInterval(static_cast<float>(_limitedRVIntervalHours));
  }
}

TimeLimitedRV& BannerSO::LimitedRV(const ABGachaTimers& timers) {
  // Created on first use, and only then are the timers read; later calls return the same object
  // whatever timers they pass.
  if (!_limitedRV) {
    _limitedRV = std::make_unique<TimeLimitedRV>(ID, timers);
    if (_limitedRVIntervalHours > 0) _limitedRV->ModifyInterval(static_cast<float>(_limitedRVIntervalHours));
  }
  return *_limitedRV;
}

namespace BannerUtility {

bool ShouldShowNotifForBanner(BannerSO& banner) {
  if (!TutorialHelpers::AreMainTutorialsCompleted()) return false;
  auto* price = TransactionsExtensions::Unwrap<CurrencyTransaction>(banner.GetFirstPurchasableTransaction(SummonType::X1).get());
  // Compares addresses, so the price must use the very currency object the banner holds as its
  // token, not just one with an equal id.
  if (price && banner.Token() && &price->Currency() == banner.Token()) return true;
  return CanTryToShowRV(banner);
}

bool CanTryToShowRV(BannerSO& banner) {
  if (!banner.HasLimitedRV()) return false;
  const ABGachaTimers& timers = Timers();
  TimeLimitedRV& videos = banner.LimitedRV(timers);
  // The status is brought up to date before `IsAvailable` is asked below.
  videos.RefreshStatus();
  const GameParams* params = CairnManager::Find<GameParams>();
  // Without saved parameters the level is 0, so the offer then shows only if the required level is
  // 0 or less.
  const int32_t level = params ? params->AnalyticsTracking : 0;
  return videos.IsAvailable() && level >= timers.RVApparitionLevel && !banner.HasFreeSummonPurchasable() &&
         !TutorialHelpers::IsInTutorial(TutorialId::Summon);
}

const ABGachaTimers& Timers() { return RemoteConfigOrDefaults<ABGachaTimers>(); }

}  // namespace BannerUtility
