/*
 * Turns the value lists of the remote configuration into win, lose and chapter tables and answers
 * what a level, chapter, elite enemy, quest or freebie pays. Load has to run first, because the
 * claim and preview methods walk the lists it fills. Level rewards are registered as pending,
 * while chapter rewards are claimed on the spot. Daily chests are looked up in the game context at
 * each use and left out when absent.
 */
#include "game/items/rewards/RewardProvider.h"

#include <algorithm>

#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSources.h"
#include "game/items/rewards/RewardSystem.h"

namespace {

template <class Record>
const std::vector<int32_t>& ValuesOf(const RemoteConfigService& configs) {
  return configs.GetRemoteConfiguration<Record>().Values;
}

}  // namespace

// An empty source falls back to the data session lookup. Only the function is stored, so the
// record need not be loaded when the provider is built.
RewardProvider::RewardProvider(RewardLinks links, GameParamsSource gameParams)
    : _links(std::move(links)),
      _gameParams(gameParams ? std::move(gameParams) : GameParamsSource(CairnManager::Find<GameParams>)) {}

void RewardProvider::Load(const RemoteConfigService& configs) {
  // Pointers into the registry are kept here and in the two members below, so the registry has to
  // outlive this provider.
  _configs = &configs;
  _win.clear();
  _lose.clear();
  _chapters.clear();
  _losingRatios = &configs.GetRemoteConfiguration<LosingPayoutRatioPerLevel>();
  _mystery = &configs.GetRemoteConfiguration<MysteryTokenLevelWinningRewards>();
  // A switch supplied with the links wins. Otherwise the lambda reads the configuration at each
  // call instead of fixing the value now.
  if (!_links.limitedRewards)
    _links.limitedRewards = [&configs] {
      return configs.GetRemoteConfiguration<ABTestingSkillTreeImprovement>().EnableLimitedRewards;
    };

  // The item is looked up when a table asks for it, not during Load. The lambda captures this, one
  // more reason the provider cannot be copied.
  auto catalogueItem = [this](ItemNames id) { return [this, id] { return _links.Find(id); }; };
  auto level = [&](const std::vector<int32_t>& values, auto item, PastTheEnd pastTheEnd) {
    return std::make_unique<LevelTable>(_links, values, std::move(item), pastTheEnd,
                                        LEVEL_HARD_CURRENCY_REWARDS_CYCLE);
  };
  auto chapter = [&](const std::vector<int32_t>& values, ItemNames id) {
    return std::make_unique<ChapterTable>(_links, values, catalogueItem(id), PastTheEnd::Cycle, CHAPTER_REWARDS_CYCLE);
  };
  auto dummy = [this](bool common) {
    // `common` is captured by value because this lambda outlives the call that makes it. Without a
    // source of dummy drops the table gets a null item.
    return [this, common]() -> const ItemSO* {
      const IDummyDrops* drops = _links.DummyDrops();
      if (!drops) return nullptr;
      return common ? drops->CommonDummyDrop() : drops->UncommonDummyDrop();
    };
  };
  _win.push_back(level(ValuesOf<BlueCoinsLevelWinningRewards>(configs), catalogueItem(ItemNames::BlueCoins),
                       PastTheEnd::Last));
  _win.push_back(level(ValuesOf<GreenCoinsLevelWinningRewards>(configs), catalogueItem(ItemNames::GreenCoins),
                       PastTheEnd::Last));
  _win.push_back(level(_mystery->Values, catalogueItem(ItemNames::MysterySummonToken), PastTheEnd::Cycle));
  // Both branches add two tables at the same positions, so the win list holds six tables either
  // way.
  if (configs.GetRemoteConfiguration<GearGxpUpgradeSystem>().Activate) {
    _win.push_back(level(ValuesOf<CommonGxpLevelWinningRewards>(configs), catalogueItem(ItemNames::GxpCardCommon),
                         PastTheEnd::Cycle));
    _win.push_back(level(ValuesOf<UncommonGxpLevelWinningRewards>(configs),
                         catalogueItem(ItemNames::GxpCardUncommon), PastTheEnd::Cycle));
  } else {
    _win.push_back(level(ValuesOf<CommonDummyLevelWinningRewards>(configs), dummy(true), PastTheEnd::Cycle));
    _win.push_back(level(ValuesOf<UncommonDummyLevelWinningRewards>(configs), dummy(false), PastTheEnd::Cycle));
  }
  _win.push_back(level(ValuesOf<SpecialTokenLevelWinningRewards>(configs),
                       catalogueItem(ItemNames::SpecialSummonToken), PastTheEnd::Cycle));

  // A loss pays coins only, from the same values as a win; the losing share is applied later as
  // the multiplier in GivePendingLevelReward.
  _lose.push_back(level(ValuesOf<BlueCoinsLevelWinningRewards>(configs), catalogueItem(ItemNames::BlueCoins),
                        PastTheEnd::Last));
  _lose.push_back(level(ValuesOf<GreenCoinsLevelWinningRewards>(configs), catalogueItem(ItemNames::GreenCoins),
                        PastTheEnd::Last));

  _chapters.push_back(chapter(ValuesOf<GemsChapterRewards>(configs), ItemNames::Diamonds));
  _chapters.push_back(chapter(ValuesOf<MysteryTokenChapterRewards>(configs), ItemNames::MysterySummonToken));
  _chapters.push_back(chapter(ValuesOf<SpecialTokenChapterRewards>(configs), ItemNames::SpecialSummonToken));
  _chapters.push_back(chapter(ValuesOf<RankUpCharmChapterRewards>(configs), ItemNames::RankToken));
  _chapters.push_back(
      std::make_unique<GearChapterReward>(_links, configs.GetRemoteConfiguration<GearLevelWinningRewards>()));
}

float RewardProvider::GetRatio(const LosingPayoutRatioPerLevel& ratios, int32_t level) {
  if (ratios.Values.empty()) return 0;
  auto last = static_cast<int32_t>(ratios.Values.size()) - 1;
  // With three ratios, level 7 uses index 2 and level -1 uses index 0.
  return static_cast<float>(ratios.Values[static_cast<size_t>(std::clamp(level, 0, last))]);
}

void RewardProvider::GivePendingLevelReward(int32_t level, bool win, TransactionLocation location) {
  if (!_configs) return;
  level = std::max(level, 0);
  // The ratio pointer is set by Load, which the check on _configs above guarantees.
  float multiplier = win ? 1.0f : GetRatio(*_losingRatios, level);
  for (const auto& table : win ? _win : _lose) table->RegisterPendingReward(level, location, multiplier, win);

  auto* chests = ContextLookup::Find<IDailyChestRewards>();
  if (win) {
    if (chests) chests->RegisterLevelChest(TransactionLocation::LevelWinningRewards);
    return;
  }
  if (chests) chests->OnLevelLost();
  // A rate of 0 or below means no pity token (it would divide by zero).
  GameParams* params = _gameParams();
  int32_t rate = _mystery->PityRewardDropRate;
  ItemService* catalogue = _links.Catalogue();
  // The loss counter is only read here, never advanced. With a rate of 5, counts of 5 and 10 give
  // a token and 7 does not; a count of 0 passes the test too.
  if (params && rate > 0 && params->Loses % rate == 0 && catalogue &&
      catalogue->Contains(ItemNames::MysterySummonToken))
    catalogue->Reward().AddPending(ItemNames::MysterySummonToken, 1, location);
}

std::vector<std::unique_ptr<ItemDrop>> RewardProvider::DropsAbove0(const auto& tables, int32_t index) {
  std::vector<std::unique_ptr<ItemDrop>> drops;
  for (const auto& table : tables) {
    auto drop = table->GetDropInfos(index);
    // The upper end decides, so a range from 0 to 3 stays in the preview while one whose maximum
    // is 0 is hidden. Each table has to return a drop object, even for nothing, since it is
    // dereferenced unchecked.
    if (drop->GetDropRange().Max > 0) drops.push_back(std::move(drop));
  }
  return drops;
}

std::vector<std::unique_ptr<ItemDrop>> RewardProvider::GetLevelPossibleDrops(int32_t level) const {
  // Only the win tables pass the above-zero filter; chest drops are appended after them as the
  // chest feature returns them.
  auto drops = DropsAbove0(_win, std::max(level, 0));
  if (auto* chests = ContextLookup::Find<IDailyChestRewards>())
    for (auto& drop : chests->GetLevelDrops(level)) drops.push_back(std::move(drop));
  return drops;
}

std::vector<std::unique_ptr<ItemDrop>> RewardProvider::GetChapterDropInfos(int32_t chapter) const {
  return DropsAbove0(_chapters, std::max(chapter, 0));
}

std::vector<RewardData> RewardProvider::ClaimChapterRewards(int32_t chapter, TransactionLocation location) const {
  std::vector<RewardData> claimed;
  for (const auto& table : _chapters)
    for (RewardData& reward : table->ClaimReward(std::max(chapter, 0), location)) claimed.push_back(std::move(reward));
  return claimed;
}

int32_t RewardProvider::GetChapterAmount(ItemNames item, int32_t chapter) const {
  int32_t amount = 0;
  // Amounts add up if several tables grant the same item. A table whose item cannot be found at
  // the moment counts as nothing.
  for (const auto& table : _chapters)
    if (const ItemSO* granted = table->Item(); granted && granted->Id == item)
      amount += table->GetRewardAmount(std::max(chapter, 0));
  return amount;
}

std::vector<RewardAmountPair> RewardProvider::GetEliteRewards() const {
  std::vector<RewardAmountPair> pairs;
  if (!_configs) return pairs;
  // Skips a reward whose definition is missing as well as one configured to 0, which also covers
  // the chest feature's answer for no currency.
  auto add = [&](RewardAmountPair pair) {
    if (pair.Reward && pair.Amount > 0) pairs.push_back(pair);
  };
  add({_links.Find(ItemNames::Diamonds), _configs->GetRemoteConfiguration<GemsEliteEnnemiesRewards>().Value});
  add({_links.Find(ItemNames::MysterySummonToken),
       _configs->GetRemoteConfiguration<MysteryTokenEliteEnnemiesRewards>().Value});
  if (auto* chests = ContextLookup::Find<IDailyChestRewards>()) add(chests->GetUpgradeCurrencyReward());
  return pairs;
}

int32_t RewardProvider::GetDailyQuestReward() const {
  // Before Load the built-in default answers, so a quest screen gets a number at any time.
  return _configs ? _configs->GetRemoteConfiguration<GemsDailyQuestRewards>().Value : GemsDailyQuestRewards::kDefault;
}

int32_t RewardProvider::GetWeeklyQuestReward() const {
  return _configs ? _configs->GetRemoteConfiguration<GemsWeeklyQuestRewards>().Value
                  : GemsWeeklyQuestRewards::kDefault;
}

// Being static, this reads the registry of the game context, not the one given to Load, and works
// without a provider.
int32_t RewardProvider::GetFreebiesAmount(ItemNames item, int32_t defaultValue) {
  using RemoteConfigServiceExtension::GetRemoteConfiguration;
  switch (item) {
    case ItemNames::BlueCoins: return GetRemoteConfiguration<BlueCoinsFreebies>().Value;
    case ItemNames::GreenCoins: return GetRemoteConfiguration<GreenCoinsFreebies>().Value;
    case ItemNames::Diamonds: return GetRemoteConfiguration<GemsFreebies>().Value;
    default: return defaultValue;
  }
}
