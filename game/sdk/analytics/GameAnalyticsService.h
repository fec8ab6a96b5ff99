#pragma once
// Turns the game's facts into the publisher SDK's analytics records: the
// game-started record of every fight, the game-finished record of its end,
// "mission_finish" and "level_outcome" at the end of a level, and the funnel
// steps of the first missions. It reads the battle scene's singletons when
// asked and keeps only the per-fight counters the records need; nothing of
// it is saved. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "game/battle/flow/IBattleAnalytics.h"
#include "game/data/IBattleOutcomeAnalytics.h"
#include "game/items/IItemAnalytics.h"
#include "game/data/records/ItemNames.h"
#include "game/kernel/Interfaces.h"
#include "game/meta/collection/IGearAnalytics.h"
#include "game/meta/progression/quests/IQuestAnalytics.h"
#include "game/meta/progression/summon/ISummonAnalytics.h"
#include "game/shop/IShopAnalytics.h"
#include "game/shop/dailychest/IChestAnalytics.h"
#include "game/sdk/analytics/AnalyticsRecords.h"

class GearController;
class GearPeg;
class Gear;
struct PendingReward;

class GameAnalyticsService final : public Interfaces::IService,
                                   public IBattleAnalytics,
                                   public IItemAnalytics,
                                   public IGearAnalytics,
                                   public ISummonAnalytics,
                                   public IQuestAnalytics,
                                   public IChestAnalytics,
                                   public IShopAnalytics,
                                   public IBattleOutcomeAnalytics {
 public:
  std::string Name() const override { return "GameAnalyticsService"; }
  bool IsInitialized() const override { return _isInitialized; }
  engine::Task<> InitializeAsync(IInitializeData*) override {
    _isInitialized = true;
    co_return;
  }

  // The current battle's mode ("normal" or "boss"), set when Play is pressed;
  // none until the first battle.
  std::optional<std::string> GameMode;
  // Times a stone gear was mined in the current fight.
  int32_t PickaxeCycleCounter = 0;
  void CountPickaxeCycle() override { PickaxeCycleCounter += 1; }

  // The board at the end of its set-up: the gears standing on it, spinners excluded.
  void RegisterStaticGears(const std::vector<GearPeg*>& pegs) override;
  // A gold gear paid extra coins.
  void RegisterExtraCoinGenerated(int32_t coins, ItemNames from) override;

  // The game-started record; resets the per-fight counters.
  void StartWave(int32_t wave, bool isLastWave) override;
  // The game-finished record of a won fight; the mini-boss is reported once.
  void WinWave(int32_t wave, bool isLastWave, bool wasMiniBoss, bool didDefeatMiniBoss) override;
  // The game-finished record of a lost fight; counts one more fail in a row
  // (GameParams::NumFails, queued for saving).
  void LoseWave(int32_t wave, bool isLastWave, bool wasMiniBoss) override;
  // "mission_finish" with the current deck.
  void OnMissionFinish(bool status) override;
  // "level_outcome", then the mission's funnel step.
  void ReportNIV(bool didWin, int32_t analyticsTrackingValue, float netInvestment) override;
  // The rewards-collected funnel step of the first four won levels.
  void EndMissionRewardClaimed(const std::vector<PendingReward>& rewards) override;

  // Meta and economy (GameAnalyticsServiceItems.cpp). Amounts of 0 and the
  // location None send nothing.
  void ItemTransaction(const Items::Item& item, double nbUnit, TransactionLocation placement) override;
  void ItemTransaction(const std::vector<RewardData>& rewards, TransactionLocation placement) override;
  void ItemTransaction(const RewardData& reward, TransactionLocation placement);
  // An item by its definition (a chest tier), its balance the definition's.
  void ItemTransaction(const ItemSO& item, double nbUnit, TransactionLocation placement);
  void DummyTransaction(const RaritySO& rarity, double nbUnit, TransactionLocation placement) override;
  // A summon token gained and spent at once: an In and an Out record of
  // `amount`. Nothing without an item or a placement text.
  void FakeItemTransaction(const ItemSO* item, int32_t amount, const std::string& placement) override;
  void IAPOpportunityShown(const std::string& productId, OfferType offerType, TransactionLocation placement,
                           bool isRepeatOffer) override;
  void IAPPurchased(const std::string& productId, OfferType offerType, TransactionLocation placement,
                    bool isRepeatOffer) override;
  // The store screen, each time it opens: "shop_open", with no properties.
  void OnIAPShopOpened() override;
  // A bought pack's reward claimed: claimDay = earlier claims + 1, the delay in
  // whole days since the purchase less the earlier claims.
  void IAPClaimed(const std::string& productId, OfferType offerType, int32_t claimDay, int32_t claimDayDelay) override;
  // "level_up": levels bought for a gear, how many the slider offered and
  // whether the player moved it.
  void OnLevelUp(ItemNames id, bool sliderUsed, int32_t levelupAvailable, int32_t levelDone) override;
  // A rewarded-video offer shown to the player, and one watched to its reward.
  void RewardedADShown(const std::string& id);
  void RewardedADCompleted(const std::string& id, const std::string& details);

  // Quests (GameAnalyticsServiceQuests.cpp), looked up in the quest manager;
  // an id no quest has sends nothing.
  void QuestCompleted(const std::string& questId, QuestGroupType type) override;
  void QuestRewardClaimed(const std::string& questId) override;
  void QuestFeatureUnlocked() override;
  // One event per quest of the group's active list; a weekly group brings its
  // remaining time up to date first.
  void QuestInitialized(QuestGroup& group) override;
  // "chest": the slot's chest, its level, attempts made, whether it is opened
  // and the time left of the slots' reset (GameAnalyticsServiceChests.cpp).
  void TrackChest(const Timer* resetTimer, int32_t slotIndex, const SlotSave& slot) override;

  // The records as built, for the calls above and their tests.
  GameStartedParameters GenerateGameStartedParameters(int32_t wave, bool isLastWave);
  GameFinishedParameters GenerateGameFinishedParameters(int32_t wave, bool isLastWave, bool wasMiniBoss,
                                                        bool didDefeatMiniBoss, bool didWin);
  // The context of "mission_finish" for a deck's slots (null: an empty slot,
  // which keeps its index).
  engine::json::Json MissionFinishContext(bool status, const std::vector<const Gear*>& deckSlots) const;

 private:
  void RefreshStaticGears();
  std::string StaticGearsConnected() const;

  bool _isInitialized = false;
  int32_t _extraGoldcoinGenerated = 0;
  std::vector<ItemNames> _coinGenerator;  // in the order first seen
  // Handles: merging or selling destroys board gears long before the level ends.
  std::vector<engine::Ref<GearController>> _staticGears;
  std::vector<ItemNames> _staticGearNames;
  std::string _puzzle = "none";
  int32_t _upgradedGearsCount = 0;
};

namespace GameAnalyticsServiceManagerExtensions {
// The context's registered service; null without a context or without the
// service (a headless battle), where nothing is sent.
GameAnalyticsService* GetGameAnalyticsService();
}  // namespace GameAnalyticsServiceManagerExtensions
