/*
 * Holds defaults and key lists for the board records, and the one piece of logic here, the pacing
 * of two rewarded shop offers. Both offer classes inherit RewardedShopOfferPacing, ask it through
 * IsDue() whether enough waves have passed, and store the wave of the last showing in their own
 * copy of lastFight. The caller first asks, then shows the offer, then calls the update method,
 * and resets the state for a new battle. The remaining records are plain data with no behaviour.
 */
#pragma once
// Remote-configuration records of the battle board: puzzle grids, gem gears,
// the in-battle shop and its rewarded-video offers, production display.
//
// `lastFight` of the two rewarded-gear offers is run-time state kept on the
// record object (the battle resets it), not configuration: it is not read
// from the remote configuration.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/config/IRemoteConfig.h"

class ABTestingPuzzlesConfig : public IRemoteConfig {
 public:
  enum class PuzzleConfigs : int32_t { Control = 0, More = 1, Many = 2 };
  // The default must stay the control variant, so that a record without remote values selects
  // neither of the altered puzzle settings.
  PuzzleConfigs PuzzleConfigValue = PuzzleConfigs::Control;
  std::vector<int32_t> LevelIndicesToIgnore;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("PuzzleConfigValue", &ABTestingPuzzlesConfig::PuzzleConfigValue),
                      Field("LevelIndicesToIgnore", &ABTestingPuzzlesConfig::LevelIndicesToIgnore)};
  }
};

class ABTestingGemGears : public IRemoteConfig {
 public:
  bool useGemGears = true;
  int32_t gemGearStartingLevel = 8;
  // Twenty per fifty levels is two in five on average. It is a count, unlike chanceOfPremiumGear
  // below, which is a fraction from 0 to 1.
  int32_t numberOfGemGearsPerFiftyLevels = 20;
  std::vector<int32_t> forcedGemGearLevels{6, 10, 15};
  // One entry by default, so a choice from this list has a single possible outcome until a
  // configuration adds more.
  std::vector<std::string> potentialGearGUIDS{"f825c341b450da242b3a0cd3032a08a3"};
  int32_t fightsBetweenShowingPremiumIncomeGear = 30;
  int32_t thresholdForPremiumIncomeGear = 30;
  int32_t numberOfGearsThatWeCanAffordThreshold = 1;
  float chanceOfPremiumGear = 0.4f;
  static constexpr auto Fields() {
    using R = ABTestingGemGears;
    using engine::json::Field;
    return std::tuple{Field("useGemGears", &R::useGemGears),
                      Field("gemGearStartingLevel", &R::gemGearStartingLevel),
                      Field("numberOfGemGearsPerFiftyLevels", &R::numberOfGemGearsPerFiftyLevels),
                      Field("forcedGemGearLevels", &R::forcedGemGearLevels),
                      Field("potentialGearGUIDS", &R::potentialGearGUIDS),
                      Field("fightsBetweenShowingPremiumIncomeGear", &R::fightsBetweenShowingPremiumIncomeGear),
                      Field("thresholdForPremiumIncomeGear", &R::thresholdForPremiumIncomeGear),
                      Field("numberOfGearsThatWeCanAffordThreshold", &R::numberOfGearsThatWeCanAffordThreshold),
                      Field("chanceOfPremiumGear", &R::chanceOfPremiumGear)};
  }
};

// How often a rewarded offer of the in-battle shop may show: the best-gear slot
// and the collect-all deal pace themselves alike.
struct RewardedShopOfferPacing {
  float lowHPFactor = 60;          // percent added at zero base health
  // This and the two percentages around it are not read by IsDue(). They concern how likely an
  // offer is, while IsDue() decides only whether one is allowed at all.
  float troopsGotPastFactor = 5;
  float baselinePercentChance = 10;
  int32_t minTurnToShow = 3;
  int32_t minLevelToShow = 3;
  // Counted in waves, because IsDue() adds it to the wave stored in lastFight. It also holds back
  // the first offer: with lastFight 0, a value of 5 delays it to wave 5 even though minTurnToShow
  // is 3.
  int32_t minFightsBetweenShowing = 3;
  int32_t lastFight = 0;

  // Needed when wave counting starts again. If 12 were left over from an earlier battle, the
  // default gap of 3 would block the offer until wave 15.
  void Reset() { lastFight = 0; }
  // All limits are inclusive. With the defaults, level 3 and wave 3 after a reset are due, and an
  // offer stored at wave 5 is due again at wave 8. The check changes nothing, so it keeps
  // returning true until the caller records a showing.
  bool IsDue(int32_t level, int32_t currentWave) const {
    return currentWave >= minTurnToShow && level >= minLevelToShow && currentWave >= lastFight + minFightsBetweenShowing;
  }

  static constexpr auto Fields() {
    using R = RewardedShopOfferPacing;
    using engine::json::Field;
    return std::tuple{Field("lowHPFactor", &R::lowHPFactor),
                      Field("troopsGotPastFactor", &R::troopsGotPastFactor),
                      Field("baselinePercentChance", &R::baselinePercentChance),
                      Field("minTurnToShow", &R::minTurnToShow),
                      Field("minLevelToShow", &R::minLevelToShow),
                      Field("minFightsBetweenShowing", &R::minFightsBetweenShowing)};
  }
};

// The rewarded best-gear slot of the in-battle shop.
class ABTestingGetBestGearRVConfig : public IRemoteConfig, public RewardedShopOfferPacing {
 public:
  bool EnableNewSystem = false;
  // Shares that add up to 1, indexed by rarity. The first two are 0, so the defaults give those
  // rarities no weight.
  std::vector<float> RatesByGearRarity{0, 0, 0.5f, 0.3f, 0.2f};
  float CoreGearRate = 0.5f;
  float GearRate = 0.5f;

  bool CanSpawnPremiumGearOnWave(int32_t level, int32_t currentWave) const { return IsDue(level, currentWave); }
  // Call this once the slot has really been shown, since it starts the waiting gap. It affects
  // this record alone: the collect-all deal has its own lastFight and is not delayed.
  void UpdateLastShownPremiumGear(int32_t currentWave) { lastFight = currentWave; }

  static constexpr auto Fields() {
    using R = ABTestingGetBestGearRVConfig;
    using engine::json::Field;
    // This Fields() hides the one inherited from the pacing base, so the base list has to be
    // joined in by name. Without it the pacing limits would have no keys in this record.
    return std::tuple_cat(RewardedShopOfferPacing::Fields(),
                          std::tuple{Field("EnableNewSystem", &R::EnableNewSystem),
                                     Field("RatesByGearRarity", &R::RatesByGearRarity),
                                     Field("CoreGearRate", &R::CoreGearRate), Field("GearRate", &R::GearRate)});
  }
};

// The collect-all deal of the in-battle shop.
class ABTestingGetAllGearsRVConfig : public IRemoteConfig, public RewardedShopOfferPacing {
 public:
  bool showInAllPremiumShopsAlso = false;
  // Despite the name, this and the two values below are fractions: 0.8 stands for 80 percent,
  // leaving 0.2 for the other kind.
  float ProductionToNonProductionGearPercentage = 0.8f;
  float CoreToDeckGearPercentage = 0.5f;
  float NormalToMultiplierGearPercentage = 0.8f;

  bool CanHaveCollectAllGears(int32_t level, int32_t currentWave) const { return IsDue(level, currentWave); }
  // Stores the current wave and not a count, so a showing at wave 4 makes wave 7 the next due one
  // with the default gap.
  void UpdateLastCollectAll(int32_t currentWave) { lastFight = currentWave; }

  static constexpr auto Fields() {
    using R = ABTestingGetAllGearsRVConfig;
    using engine::json::Field;
    // The pacing entries stand between this record's own ones, unlike in the best-gear record, so
    // code must not rely on a shared position in the two lists.
    return std::tuple_cat(
        std::tuple{Field("showInAllPremiumShopsAlso", &R::showInAllPremiumShopsAlso)}, RewardedShopOfferPacing::Fields(),
        std::tuple{Field("ProductionToNonProductionGearPercentage", &R::ProductionToNonProductionGearPercentage),
                   Field("CoreToDeckGearPercentage", &R::CoreToDeckGearPercentage),
                   Field("NormalToMultiplierGearPercentage", &R::NormalToMultiplierGearPercentage)});
  }
};

class InGameShopConfig : public IRemoteConfig {
 public:
  // Written on a scale of 0 to 100, here adding up to 100, whereas RatesByGearRarity adds up to 1.
  // Convert before moving values between the two records.
  std::vector<float> CoreRates{85, 15, 0, 0};
  float OnlyCoreRates = 0;
  float ProducerRates = 80;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("CoreRates", &InGameShopConfig::CoreRates),
                      Field("OnlyCoreRates", &InGameShopConfig::OnlyCoreRates),
                      Field("ProducerRates", &InGameShopConfig::ProducerRates)};
  }
};

class ABTestingProductionGearDisplay : public IRemoteConfig {
 public:
  bool Enable = false;
  bool IncludeCooldown = false;
  // Factors below 1 that fall as the index rises. The list has four entries, so an index from 4 on
  // needs handling by the reader.
  std::vector<float> TimeInSlowdowns{0.71f, 0.55f, 0.46f, 0.39f};
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Enable", &ABTestingProductionGearDisplay::Enable),
                      Field("IncludeCooldown", &ABTestingProductionGearDisplay::IncludeCooldown),
                      Field("TimeInSlowdowns", &ABTestingProductionGearDisplay::TimeInSlowdowns)};
  }
};
