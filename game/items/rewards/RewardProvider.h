#pragma once
// What the player earns for a won or lost level, a completed chapter, an
// elite enemy, a quest and a freebie. The level and chapter tables are
// captured from the remote configuration once at start-up; end-of-level
// rewards wait as pending rewards until the menu claims them, chapter
// rewards are claimed at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/items/rewards/RewardTables.h"

class RemoteConfigService;
class LosingPayoutRatioPerLevel;
class MysteryTokenLevelWinningRewards;
struct GameParams;

class RewardProvider {
 public:
  static constexpr int32_t LEVEL_HARD_CURRENCY_REWARDS_CYCLE = 545;
  static constexpr int32_t CHAPTER_REWARDS_CYCLE = 35;

  // The saved level counters; the data session's record by default.
  using GameParamsSource = std::function<GameParams*()>;

  explicit RewardProvider(RewardLinks links = {}, GameParamsSource gameParams = {});
  // The tables point back at the links.
  RewardProvider(const RewardProvider&) = delete;
  RewardProvider& operator=(const RewardProvider&) = delete;

  // Builds the win, lose and chapter lists over the registry's records; the
  // choice between experience cards and dummy gears is fixed here.
  void Load(const RemoteConfigService& configs);

  // End of a level. `level` is the counter of the finished level (a negative
  // one counts as 0). A loss pays the level's losing share of the coin tables
  // and, every `PityRewardDropRate` losses, one mystery token.
  void GivePendingLevelReward(int32_t level, bool win, TransactionLocation location);
  // What a win of the level can give, for the preview.
  std::vector<std::unique_ptr<ItemDrop>> GetLevelPossibleDrops(int32_t level) const;
  // What completing the chapter gives.
  std::vector<std::unique_ptr<ItemDrop>> GetChapterDropInfos(int32_t chapter) const;
  // Every chapter table's reward, in list order, reported at `ChapterReward`.
  std::vector<RewardData> ClaimChapterRewards(int32_t chapter, TransactionLocation location) const;
  // What the chapter tables of the item give for the chapter.
  int32_t GetChapterAmount(ItemNames item, int32_t chapter) const;
  // Gems, mystery tokens and the chest-upgrade currency, those above 0.
  std::vector<RewardAmountPair> GetEliteRewards() const;
  int32_t GetDailyQuestReward() const;
  int32_t GetWeeklyQuestReward() const;
  // The freebie of coins or gems from the context's registry; `defaultValue`
  // for any other item.
  static int32_t GetFreebiesAmount(ItemNames item, int32_t defaultValue);
  // The losing share at the level (clamped to the list); 0 for an empty list.
  static float GetRatio(const LosingPayoutRatioPerLevel& ratios, int32_t level);

  const std::vector<std::unique_ptr<ALevelReward>>& WinTables() const { return _win; }
  const std::vector<std::unique_ptr<ALevelReward>>& LoseTables() const { return _lose; }
  const std::vector<std::unique_ptr<AChapterReward>>& ChapterTables() const { return _chapters; }
  const RewardLinks& Links() const { return _links; }

 private:
  static std::vector<std::unique_ptr<ItemDrop>> DropsAbove0(const auto& tables, int32_t index);

  RewardLinks _links;
  GameParamsSource _gameParams;
  const RemoteConfigService* _configs = nullptr;
  const LosingPayoutRatioPerLevel* _losingRatios = nullptr;
  const MysteryTokenLevelWinningRewards* _mystery = nullptr;
  std::vector<std::unique_ptr<ALevelReward>> _win;
  std::vector<std::unique_ptr<ALevelReward>> _lose;
  std::vector<std::unique_ptr<AChapterReward>> _chapters;
};
