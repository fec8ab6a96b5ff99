/*
 * Turns the configuration of a chained offer into what the game can show, sell and gate.
 * StepRewards is the base: it translates a step's rewards or refuses the step, and both the
 * displayed rewards and the buy action are built on it. ToITransaction adds the price and returns
 * null for a step that cannot be sold. ShouldShowButton tries it on the whole chain before a
 * button appears, and CurrentStoreStep uses it to find which offer a store product belongs to.
 */
#include "game/liveops/game/ChainedOfferUtility.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/DataManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/ItemNames.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/Rarity.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/liveops/features/CustomConditions.h"
#include "game/liveops/game/ChainedOfferStepTransaction.h"
#include "game/liveops/game/LiveOpsManager.h"

namespace ChainedOfferUtility {

std::optional<std::string> GetTagValueByPrefix(const std::vector<std::string>& tags, std::string_view prefix) {
  // Every text starts with the empty prefix, so without this check the first tag would be returned
  // whole.
  if (prefix.empty()) return std::nullopt;
  // The first match wins: "AB:Upgrade_true" with the prefix "AB:" gives "Upgrade_true". A tag
  // equal to the prefix gives empty text, not none.
  for (const std::string& tag : tags)
    if (tag.starts_with(prefix)) return tag.substr(prefix.size());
  return std::nullopt;
}

std::string GetTagValueByPrefix(const IFeature* feature, std::string_view prefix) {
  if (!feature) {
    engine::Log::Error("feature is null");
    return "";
  }
  const auto* custom = feature->GetCondition<CustomConditions>();
  if (!custom) return "";
  // Here a missing tag and a tag with nothing after the prefix look the same to the caller.
  return GetTagValueByPrefix(custom->tags, prefix).value_or("");
}

bool HasTag(const IFeature& feature, std::string_view tag) {
  return std::find(feature.tags.begin(), feature.tags.end(), tag) != feature.tags.end();
}

// Both the class and the type text must match; the result points into the feature and lives no
// longer than it does.
const NPO* AsChainedOffer(const IFeature& feature) {
  const auto* chain = dynamic_cast<const NPO*>(&feature);
  return chain && feature.type == "NPO" ? chain : nullptr;
}

std::optional<std::vector<PendingStepReward>> StepRewards(const IFeature& step) {
  const Offers::Reward* reward = step.GetReward();
  if (!reward) return std::nullopt;
  std::vector<PendingStepReward> rewards;
  for (const ItemToQuantity& entry : reward->items) {
    const std::string& name = entry.item ? entry.item->name : entry.itemName;
    std::optional<ItemNames> item = engine::json::EnumFromString<ItemNames>(name);
    // Tried only after the exact name failed, so a real item whose name holds "Dummy" keeps its
    // own identity.
    if (!item && name.find("Dummy") != std::string::npos) item = ItemNames::GearDummy;
    // One bad entry refuses the whole step rather than selling it with less than it promises. A
    // quantity of 0 is accepted.
    if (!item || entry.quantity < 0) {
      engine::Log::Error("The chained offer's step " + step.id + " grants " + std::to_string(entry.quantity) +
                         " of \"" + name + "\", which the game cannot grant; the offer is not sold.");
      return std::nullopt;
    }
    // The name is written back from the enum, so a placeholder is stored under the dummy gear's
    // own name and can be read again later.
    rewards.push_back({std::string(engine::json::EnumToString(*item)), entry.quantity});
  }
  return rewards;
}

std::vector<LiveOpsReward> ToLiveOpsRewards(const IFeature& step, const ItemService& items) {
  std::vector<LiveOpsReward> rewards;
  for (const PendingStepReward& reward : StepRewards(step).value_or(std::vector<PendingStepReward>())) {
    const std::optional<ItemNames> id = engine::json::EnumFromString<ItemNames>(reward.Item);
    try {
      // The reward keeps a pointer into the catalogue, so the list must not outlive the item
      // service. An item whose lookup throws is logged and left out, and the others still show.
      if (id) rewards.push_back({&items.Get(*id), static_cast<double>(reward.Amount)});
    } catch (const std::exception& e) {
      engine::Log::Error("The chained offer's step " + step.id + " shows no " + reward.Item + ": " + e.what());
    }
  }
  return rewards;
}

std::vector<LiveOpsReward> SquashRewards(const std::vector<LiveOpsReward>& rewards) {
  std::vector<LiveOpsReward> squashed;
  for (const LiveOpsReward& reward : rewards) {
    // Items are compared by pointer, which works because they come from one catalogue. Amounts of
    // 5 of A, 1 of B and 3 of A become 8 of A and 1 of B.
    auto same = std::find_if(squashed.begin(), squashed.end(),
                             [&](const LiveOpsReward& kept) { return kept.Reward == reward.Reward; });
    if (same == squashed.end()) squashed.push_back(reward);
    else same->Amount += reward.Amount;
  }
  return squashed;
}

std::vector<LiveOpsReward> ShopPreview(const NPO& chain, const ItemService& items, size_t limit) {
  std::vector<LiveOpsReward> rewards;
  for (const auto& step : chain.Features) {
    std::vector<LiveOpsReward> ofStep = ToLiveOpsRewards(*step, items);
    rewards.insert(rewards.end(), ofStep.begin(), ofStep.end());
  }
  // Merging comes before the cut, so the limit counts different items and each one shown carries
  // its total over the chain.
  rewards = SquashRewards(rewards);
  // An item without a rarity is ordered as -1. The sort has to be stable to keep equal items in
  // the order of the steps.
  auto order = [](const LiveOpsReward& reward) { return reward.Reward->Rarity ? reward.Reward->Rarity->Order() : -1; };
  std::stable_sort(rewards.begin(), rewards.end(),
                   [&](const LiveOpsReward& a, const LiveOpsReward& b) { return order(a) > order(b); });
  if (rewards.size() > limit) rewards.resize(limit);
  return rewards;
}

std::string ToRoundedDisplay(int32_t amount) {
  if (amount < 1000) return std::to_string(amount);
  // Rounds down to a whole hundred, so the "+" holds: 1234 gives "1200+". 10050 becomes 10000 and
  // is still written plain, while 12345 becomes 12300 and goes through the number format.
  const int32_t hundreds = amount - amount % 100;
  if (hundreds <= 10000) return std::to_string(hundreds) + "+";
  return NumberExtension::Format(hundreds, 1) + "+";
}

std::shared_ptr<ChainedOfferStepTransaction> ToITransaction(const IFeature& step, const std::string& offerKey,
                                                            int32_t index, int32_t count,
                                                            const Items::CurrencyService* currencies) {
  std::optional<std::vector<PendingStepReward>> rewards = StepRewards(step);
  // Only a missing list refuses the step. A list that is empty, or is emptied by the filter below,
  // can still be sold.
  if (!rewards) return nullptr;
  // Under the limited rewards test the steps sell without green coins.
  if (RemoteConfigOrDefaults<ABTestingSkillTreeImprovement>().EnableLimitedRewards)
    std::erase_if(*rewards, [](const PendingStepReward& reward) {
      return reward.Item == engine::json::EnumToString(ItemNames::GreenCoins);
    });
  const std::shared_ptr<IPrice> price = step.GetPrice();
  // The product id stays empty unless the store branch fills it in.
  PendingStep pending{"", index, count, std::move(*rewards)};
  std::shared_ptr<ITransaction> paid;
  using Payment = ChainedOfferStepTransaction::Payment;
  Payment payment = Payment::AtOnce;
  // A price that satisfies no branch, a null one included, leaves `paid` null and is refused
  // below.
  if (dynamic_cast<const FreePrice*>(price.get())) {
    paid = std::make_shared<FreeTransaction>();
  } else if (const auto* store = dynamic_cast<const RealCurrencyPrice*>(price.get()); store && store->IsValid()) {
    pending.ProductId = store->productId;
    paid = std::make_shared<IAPTransaction>(store->productId, OfferType::ChainedOffer, false);
    payment = Payment::Store;
  } else if (const auto* video = dynamic_cast<const RewardedVideoPrice*>(price.get()); video && video->IsValid()) {
    if (video->amount > 1)
      engine::Log::Warning("The chained offer's step " + step.id + " asks for " + std::to_string(video->amount) +
                           " videos; it is sold for one.");
    paid = std::make_shared<AdTransaction>(ChainedOfferPurchases::kVideoPlacement);
    payment = Payment::Video;
  } else if (const auto* currency = dynamic_cast<const VirtualCurrencyPrice*>(price.get());
             currency && currency->IsValid()) {
    // Without the currency service, or when it does not know the currency, `paid` stays null and
    // the step is refused.
    const CurrencySO* spent = currencies ? currencies->Get(currency->currencyType) : nullptr;
    if (spent) paid = std::make_shared<CurrencyTransaction>(*spent, currency->amount);
  }
  if (!paid) {
    engine::Log::Error("The chained offer's step " + step.id + " has no price the game can take (" +
                       (price ? price->ToString() : std::string("none")) + "); the offer is not sold.");
    return nullptr;
  }
  return std::make_shared<ChainedOfferStepTransaction>(std::move(paid), payment, offerKey, std::move(pending));
}

std::optional<ChainedOfferPurchases::StoreStep> CurrentStoreStep(LiveOpsManager& manager,
                                                                 const std::string& productId) {
  const Items::CurrencyService* currencies =
      manager.GetCommerce().currencies ? manager.GetCommerce().currencies() : nullptr;
  for (const LiveOps::OfferDefinition& offer : manager.CurrentOffers()) {
    IFeature* feature = manager.ActiveFeature(offer.ID);
    const NPO* chain = feature ? AsChainedOffer(*feature) : nullptr;
    const std::optional<ChainedOfferSave> state = chain ? manager.GetOfferSave(offer) : std::nullopt;
    const auto count = chain ? static_cast<int32_t>(chain->Features.size()) : 0;
    // Checked before the chain is indexed: a saved index can lie outside the chain, for example 3
    // in a chain of three steps.
    if (!state || state->IsCompleted || state->CurrentStepIndex < 0 || state->CurrentStepIndex >= count) continue;
    const int32_t index = state->CurrentStepIndex;
    // Built the same way as the buy action, so the returned step carries the same product, rewards
    // and chain length that a purchase would record.
    auto transaction = ToITransaction(*chain->Features[static_cast<size_t>(index)], offer.DictionaryID(), index, count,
                                      currencies);
    if (transaction && transaction->IsStorePaid() && transaction->Step().ProductId == productId)
      return ChainedOfferPurchases::StoreStep{offer.DictionaryID(), transaction->Step()};
  }
  return std::nullopt;
}

bool CheckAB(const IFeature& feature) {
  const std::string value = GetTagValueByPrefix(&feature, "AB:");
  if (value.empty()) return true;
  const size_t bar = value.find('_');
  // Only a value with exactly one "_" is judged: "Upgrade" and "Upgrade_true_x" both pass, while
  // "Other_true" fails on the next line.
  if (bar == std::string::npos || value.find('_', bar + 1) != std::string::npos) return true;
  if (std::string_view(value).substr(0, bar) != "Upgrade") return false;
  const bool wantsUpgrade = std::string_view(value).substr(bar + 1) == "true";
  // "Upgrade_false" makes wantsUpgrade false, so the offer passes only while the upgrade system is
  // not active.
  return wantsUpgrade == RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate;
}

bool CheckChapterAndLevel(const IFeature& feature, const DataManager* data) {
  const GameParams* params = data ? data->GetData<GameParams>() : nullptr;
  const GameVariables* variables = data ? data->GetData<GameVariables>() : nullptr;
  if (!params || !variables) return false;
  // The sum is made in 64 bits so that it cannot overflow. With SceneOn 2 and OverScene 0 the
  // chapter is 3: an offer with MinChapter 2 passes at any level, one with MinChapter 3 also needs
  // MinLevel, and one with MinChapter 4 fails.
  const int64_t chapter = int64_t{params->SceneOn} + params->OverScene + 1;
  return feature.MinChapter < chapter || (feature.MinChapter == chapter && variables->Level >= feature.MinLevel);
}

bool IsEnabled(const IFeature& feature, const DataManager* data) {
  return CheckAB(feature) && CheckChapterAndLevel(feature, data);
}

namespace {

// Every step grants what the game knows and has a price the game can take.
bool CanBeSold(const NPO& chain, const std::string& offerKey, const Items::CurrencyService* currencies) {
  // Each transaction is built only to see whether it can be and is then dropped; nothing is paid.
  // The first refused step ends the search, and a chain without steps cannot be sold.
  const auto count = static_cast<int32_t>(chain.Features.size());
  for (int32_t i = 0; i < count; ++i)
    if (!ToITransaction(*chain.Features[static_cast<size_t>(i)], offerKey, i, count, currencies)) return false;
  return count > 0;
}

}  // namespace

bool ShouldShowButton(IFeature& feature, LiveOpsManager& manager) {
  const NPO* chain = AsChainedOffer(feature);
  if (!chain) return false;
  // Every gate runs, as each may log why it refuses.
  const bool badges = feature.ShouldDisplayBadges();
  const bool enabled = IsEnabled(feature, manager.Data());
  const std::optional<LiveOps::OfferDefinition> offer = manager.DefinitionOf(feature);
  // A state that does not read (another kind, or no records) cannot be bought from until it does.
  const std::optional<ChainedOfferSave> state = offer ? manager.GetOfferSave(*offer) : std::nullopt;
  const bool open = state && !state->IsCompleted;
  const auto& currencies = manager.GetCommerce().currencies;
  // CanBeSold comes last because it builds an action for each step. It also relies on `open`,
  // which is true only when `offer` holds a value, so the key can be read.
  return badges && enabled && open &&
         CanBeSold(*chain, offer->DictionaryID(), currencies ? currencies() : nullptr);
}

}  // namespace ChainedOfferUtility
