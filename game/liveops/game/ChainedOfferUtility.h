#pragma once
// The rules the chained offer's popup and event buttons share: the game data
// carried in live-ops tags ("AppearAt:", "AB:", "Important"), a step's
// rewards in the game's items, and the gates that decide whether an offer's
// button shows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/liveops/features/Feature.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/game/ChainedOfferSave.h"

class ChainedOfferStepTransaction;
class DataManager;
class ItemService;
struct LiveOpsReward;
class LiveOpsManager;
namespace Items {
class CurrencyService;
}

namespace ChainedOfferUtility {

// The rest of the first tag that starts with `prefix`; none when no tag does.
std::optional<std::string> GetTagValueByPrefix(const std::vector<std::string>& tags, std::string_view prefix);
// The same over the feature's custom conditions' tags: the empty text when it
// has none or no tag matches ("feature is null" logged for a null feature).
std::string GetTagValueByPrefix(const IFeature* feature, std::string_view prefix);
// The feature's own tags hold `tag` exactly.
bool HasTag(const IFeature& feature, std::string_view tag);

// The chained offer of a feature: its type is "NPO" and it is a chain of steps.
const NPO* AsChainedOffer(const IFeature& feature);

// The step's rewards as the game grants them: each entry's item by its name
// (a placeholder gear, a name holding "Dummy", is the game's dummy gear).
// None, logged, when an entry names nothing the game grants or a whole
// amount below zero: such a step must not be sold.
std::optional<std::vector<PendingStepReward>> StepRewards(const IFeature& step);

// The step's rewards as the catalogue's items, in order (see StepRewards);
// empty when the step cannot be sold, an item the catalogue lacks skipped.
std::vector<LiveOpsReward> ToLiveOpsRewards(const IFeature& step, const ItemService& items);
// Rewards of one item merged into its first, the amounts added, in the order
// each item first appears.
std::vector<LiveOpsReward> SquashRewards(const std::vector<LiveOpsReward>& rewards);
// What the shop's button of a chain previews: the rewards of all its steps,
// merged, the rarest first (items of one rarity, and those without, in the
// order they first appear; those without last), at most `limit`.
std::vector<LiveOpsReward> ShopPreview(const NPO& chain, const ItemService& items, size_t limit);
// A large amount in short: below 1000 as it is; else its hundreds with "+",
// plain up to 10000 ("1200+"), then in the number format ("12.3K+").
std::string ToRoundedDisplay(int32_t amount);

// The buy action of step `index` of a chain of `count` steps (see
// ChainedOfferStepTransaction): a free step's, the store product's, one
// video's ("chained_offer"), or an amount of one of the game's currencies.
// None, logged, for a step without a price the game takes or whose rewards it
// cannot grant.
std::shared_ptr<ChainedOfferStepTransaction> ToITransaction(const IFeature& step, const std::string& offerKey,
                                                            int32_t index, int32_t count,
                                                            const Items::CurrencyService* currencies);

// The current step of an active chained offer of the manager whose store
// price is that product; none when no offer's current step is.
std::optional<ChainedOfferPurchases::StoreStep> CurrentStoreStep(LiveOpsManager& manager,
                                                                 const std::string& productId);

// "AB:Upgrade_true" / "AB:Upgrade_false": shown only with the gear
// experience upgrades on / off; no tag, or not two parts, passes; another
// first part fails. Any second part but "true" reads as false.
bool CheckAB(const IFeature& feature);
// The player's chapter is past the offer's, or is it and the level has come.
// Without the progress records nothing passes.
bool CheckChapterAndLevel(const IFeature& feature, const DataManager* data);
bool IsEnabled(const IFeature& feature, const DataManager* data);
// A chained offer that asks for badges, passes both gates, is not completed,
// has an end (a time window) and whose every step can be granted and paid.
bool ShouldShowButton(IFeature& feature, LiveOpsManager& manager);

}  // namespace ChainedOfferUtility
