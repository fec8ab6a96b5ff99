/*
 * Gathers the registered record types into one compile-time list that holds no objects. Code that
 * handles all the records can unpack the list's template arguments instead of naming the types
 * again, and the check at the end pins their number. A record takes part by being named in the
 * list; including its header is not enough.
 */
#pragma once
// Every record type the registry fetches from the SDK, in registration order.
#include "game/core/config/records/AdsRecords.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/core/config/records/SummonRecords.h"

// An empty type whose template arguments are its content: a function template that takes
// RecordList<Records...> can deduce the pack and expand it in the written order.
template <class... Records>
struct RecordList {
  // Counts arguments, not distinct types, so a record listed twice counts twice.
  static constexpr size_t size = sizeof...(Records);
};

using RegisteredRecords = RecordList<
    ABOfferPacks, BalancingProcessConfig, ABQuestConfig, ABDifficultyByLevel, ABTestingIAPGemsConfig,
    ABTestingDoubleSpeedConfig, ABTestingStructureChestConfig, ABTestingPuzzlesConfig, ABTestingMiniBossesConfig,
    ABTestingGetAllGearsRVConfig, ABTestingGetBestGearRVConfig, ABTestingGemGears, ABTestingChapterRewardsConfig,
    ABTestingMultiplyRewardRVDaily, ABTesting_DiamondSinksAlternative, InGameShopConfig, DeckbuildingConfig,
    BlueCoinsLevelWinningRewards, GreenCoinsLevelWinningRewards, LosingPayoutRatioPerLevel,
    MysteryTokenLevelWinningRewards, SpecialTokenLevelWinningRewards, CommonDummyLevelWinningRewards,
    UncommonDummyLevelWinningRewards, GemsChapterRewards, MysteryTokenChapterRewards, SpecialTokenChapterRewards,
    RankUpCharmChapterRewards, GemsEliteEnnemiesRewards, GemsDailyQuestRewards, GemsWeeklyQuestRewards,
    DummySacrificeExpConfig, BossLevelConfigurationData, GreenCoinsPerGemValue, BlueCoinsPerGemValue,
    GameVersionConfig, EnemyBalancingConfig, GearBalancingConfig, LowDeckPopupConfig,
    MysteryTokenEliteEnnemiesRewards, BlueCoinsFreebies, GreenCoinsFreebies, GemsFreebies, ABTestingOfferRewards,
    ABTestingFTUE, GearGxpUpgradeSystem, CommonGxpLevelWinningRewards, UncommonGxpLevelWinningRewards,
    DailyChestConfig, GearLevelWinningRewards, BlueCoinsDailyChestRewards, GreenCoinsDailyChestRewards,
    GameplayConfig, ABTesting_BossModeImprovement, BossModeDifficultyByLevel, BossModeReviveConfig,
    BossTicketShopConfig, ProductRemoteConfig, BundleRemoteConfig, OfferRemoteConfig, SlotsUnlockConfig, RvPlacementRemoteConfig,
    ABTesting_SmallPackPriceChange, FullScreenInterstitialRemoteConfig, ABTestingProductionGearDisplay,
    ConfirmationPopUpRemoteConfig, PyramidOfferRewardConfig, DailyDealsRemoteConfig, ABTestingStarterPackPricing,
    ABTestingSkillTreeImprovement, TroopBehavioursABTest, ABLeaderboard, ABGachaTimers, ABSkillTree>;

// Adding or removing a record stops the build until this number is changed too. Swapping one
// record for another, or reordering them, still passes, so such edits need a look by eye.
static_assert(RegisteredRecords::size == 74, "the registry fetches 74 record types from the SDK");
