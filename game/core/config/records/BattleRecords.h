/*
 * Declares plain data records whose member initialisers are the defaults and whose static Fields()
 * lists pair text keys with members, so JSON code can reach the values without knowing each class.
 * A default-constructed record is therefore complete on its own. A new setting needs both a member
 * and an entry in Fields(), since a member missing from the list has no key. The difficulty
 * records fill their tables by calling static builders, and GameplayConfig also offers an accessor
 * to the record in force.
 */
#pragma once
// Remote-configuration records of the battle flow, the boss mode and the
// troops: difficulty tables, small balancing switches, revives and tickets.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/kernel/UtilityServiceLocator.h"
#include "game/core/config/IRemoteConfig.h"

// Chapter-mode difficulty by progression level (levels won so far, from 0).
// The three JSON texts hold arrays of wave multipliers; empty means built-in.
class ABDifficultyByLevel : public IRemoteConfig {
 public:
  // Number of entries, so the built-in indices run from 0 to 677. The gear tables take their
  // length from the required-power table, so a larger value lengthens all three, with the last
  // step of 30 continuing.
  static constexpr int32_t kBuiltInLevels = 678;

  // These texts start out empty, unlike those of BossModeDifficultyByLevel, whose defaults already
  // carry the JSON. Code reading them has to handle the empty text before parsing.
  std::string WavePowerMultiplerJson;
  std::string LevelSpecificWavePowerMultiplerJson;
  std::string EnemySpawnModifierJson;
  // Every default construction builds the tables afresh. The required-power table is computed
  // three times, once here and once each beneath the minimum and maximum builders, so reuse a
  // record instead of creating one per lookup.
  std::vector<int32_t> RequiredPlayerPower = BuiltInRequiredPlayerPower();
  // Derived from the built-in required power, not from the RequiredPlayerPower member. Replacing
  // that member's values leaves both gear tables as they were, so a configuration that changes one
  // table should supply matching values for the others.
  std::vector<int32_t> MinimumGearPower = BuiltInMinimumGearPower();
  std::vector<int32_t> MaximumGearPower = BuiltInMaximumGearPower();
  // Three entries here but four in the boss-mode record, so an index that is valid for one list
  // may be out of range for the other.
  std::vector<int32_t> StartingCoin{15, 34, 22};
  double PowerThreshold = 100;

  static std::vector<int32_t> BuiltInRequiredPlayerPower();
  static std::vector<int32_t> BuiltInMinimumGearPower();
  static std::vector<int32_t> BuiltInMaximumGearPower();

  // Holds pointers to members, not values, so the list can be built at compile time and without a
  // record object.
  static constexpr auto Fields() {
    using R = ABDifficultyByLevel;
    using engine::json::Field;
    // The key is a separate text from the member name. Renaming a member leaves the key as it is,
    // while changing the spelling of a key stops it from matching configurations written with the
    // present one.
    return std::tuple{Field("WavePowerMultiplerJson", &R::WavePowerMultiplerJson),
                      Field("LevelSpecificWavePowerMultiplerJson", &R::LevelSpecificWavePowerMultiplerJson),
                      Field("EnemySpawnModifierJson", &R::EnemySpawnModifierJson),
                      Field("RequiredPlayerPower", &R::RequiredPlayerPower),
                      Field("MinimumGearPower", &R::MinimumGearPower),
                      Field("MaximumGearPower", &R::MaximumGearPower),
                      Field("StartingCoin", &R::StartingCoin),
                      Field("PowerThreshold", &R::PowerThreshold)};
  }
};

// The two switches start with opposite values, so a default record is not the same as one with
// everything off.
class BalancingProcessConfig : public IRemoteConfig {
 public:
  bool SendDelayedHealthOnSpawn = true;
  bool EvaluateProgressOnStart = false;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("SendDelayedHealthOnSpawn", &BalancingProcessConfig::SendDelayedHealthOnSpawn),
                      Field("EvaluateProgressOnStart", &BalancingProcessConfig::EvaluateProgressOnStart)};
  }
};

class ABTestingMiniBossesConfig : public IRemoteConfig {
 public:
  bool useMiniBosses = true;
  int32_t miniBossStartingLevel = 6;
  // A count per fifty levels, not a percentage: 20 corresponds to two levels in five on average.
  int32_t numberOfBossesPerFiftyLevels = 20;
  // Explicit level numbers, kept apart from the count above. The first entry equals the default
  // starting level, so moving miniBossStartingLevel does not move it along.
  std::vector<int32_t> forcedMiniBossLevels{6, 10, 15};
  static constexpr auto Fields() {
    using R = ABTestingMiniBossesConfig;
    using engine::json::Field;
    return std::tuple{Field("useMiniBosses", &R::useMiniBosses),
                      Field("miniBossStartingLevel", &R::miniBossStartingLevel),
                      Field("numberOfBossesPerFiftyLevels", &R::numberOfBossesPerFiftyLevels),
                      Field("forcedMiniBossLevels", &R::forcedMiniBossLevels)};
  }
};

class ABTestingIAPGemsConfig : public IRemoteConfig {
 public:
  std::vector<int32_t> gemsPerChapter{10, 10, 10};
  int32_t gemsPerLevelAfterChapterDrops = 1;
  bool adTicketsEnabled = false;
  int32_t startingLevelToShowDiamondOffersInPremiumShop = 10;
  // A fraction from 0 to 1, so 0.4 means 40 percent. Writing 40 here would not express the same
  // chance.
  float chanceOfDiamondOfferInPremiumShop = 0.4f;
  static constexpr auto Fields() {
    using R = ABTestingIAPGemsConfig;
    using engine::json::Field;
    return std::tuple{
        Field("gemsPerChapter", &R::gemsPerChapter),
        Field("gemsPerLevelAfterChapterDrops", &R::gemsPerLevelAfterChapterDrops),
        Field("adTicketsEnabled", &R::adTicketsEnabled),
        Field("startingLevelToShowDiamondOffersInPremiumShop", &R::startingLevelToShowDiamondOffersInPremiumShop),
        Field("chanceOfDiamondOfferInPremiumShop", &R::chanceOfDiamondOfferInPremiumShop)};
  }
};

// No field of this switch is used by the game; it is registered so that a
// remote configuration carrying it is accepted.
class ABTestingDoubleSpeedConfig : public IRemoteConfig {
 public:
  static constexpr auto Fields() { return std::tuple{}; }
};

// Serves both as a configuration record and as a service type, hence the two base classes. Callers
// should go through GetConfig(), because a locally constructed object holds just the defaults and
// ignores remote values.
class GameplayConfig : public IRemoteConfig, public Utility::IService {
 public:
  bool ShowHealthBarText = true;
  // The record in force: the remote one, or the defaults without the service.
  static const GameplayConfig& GetConfig();
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("ShowHealthBarText", &GameplayConfig::ShowHealthBarText)};
  }
};

class ABTesting_DiamondSinksAlternative : public IRemoteConfig {
 public:
  // Off by default, though the prices below are filled in all the same. Non-empty prices therefore
  // do not show that the feature is on.
  bool Enable = false;
  int32_t PurchaseShopPrice = 10;
  int32_t ClaimAllPrice = 25;
  // Has the same default amounts as BossModeReviveConfig::ReviveGemsCosts but is a separate list,
  // so changing one leaves the other unchanged.
  std::vector<int32_t> RevivePrices{25, 50, 75};
  static constexpr auto Fields() {
    using R = ABTesting_DiamondSinksAlternative;
    using engine::json::Field;
    return std::tuple{Field("Enable", &R::Enable), Field("PurchaseShopPrice", &R::PurchaseShopPrice),
                      Field("ClaimAllPrice", &R::ClaimAllPrice), Field("RevivePrices", &R::RevivePrices)};
  }
};

// The numbers are written out so that inserting an enumerator does not renumber the others. Keep
// existing values when extending the list.
enum class ReviveOption : int32_t { NO_REVIVE = 0, REVIVE_RV = 1, REVIVE_GEMS = 2 };

// One member has the same name as its enum type, which is why the type is written with a leading
// `::`. Without it, the name inside the class would be ambiguous between member and type.
class BossModeReviveConfig : public IRemoteConfig {
 public:
  ::ReviveOption ReviveOption = ::ReviveOption::NO_REVIVE;
  bool HasLimitedRevive = false;
  bool FirstReviveIsRVThenGems = false;
  // Ordered by position, rising from 25 to 75. The record sets no rule for a revive beyond the
  // last entry, so check the size before indexing.
  std::vector<int32_t> ReviveGemsCosts{25, 50, 75};
  // Both reward settings below keep their values whichever way this flag is set, so read the flag
  // before using either of them.
  bool IsRevivingGiveGearsOrGold = false;
  int32_t ExtraGold = 50;
  std::string ExtraProductionGearName = "GearMultiplierFour";
  static constexpr auto Fields() {
    using R = BossModeReviveConfig;
    using engine::json::Field;
    return std::tuple{Field("ReviveOption", &R::ReviveOption),
                      Field("HasLimitedRevive", &R::HasLimitedRevive),
                      Field("FirstReviveIsRVThenGems", &R::FirstReviveIsRVThenGems),
                      Field("ReviveGemsCosts", &R::ReviveGemsCosts),
                      Field("IsRevivingGiveGearsOrGold", &R::IsRevivingGiveGearsOrGold),
                      Field("ExtraGold", &R::ExtraGold),
                      Field("ExtraProductionGearName", &R::ExtraProductionGearName)};
  }
};

class BossLevelConfigurationData : public IRemoteConfig {
 public:
  std::string BossesJson;
  int32_t MaxTicketCapping = 35;
  // The interval is split over three fields, and the defaults amount to 0 h 15 min 0 s, or 900
  // seconds. Lengthening it to one hour means setting the hours to 1 and also clearing the
  // minutes, otherwise the parts read as 1 h 15 min.
  int32_t FreeTicketIntervalHours = 0;
  int32_t FreeTicketIntervalMinutes = 15;
  int32_t FreeTicketIntervalSeconds = 0;
  // Equals MaxTicketCapping by default but is not computed from it. Lowering the cap alone leaves
  // a starting amount above the cap.
  int32_t InitialAmountOfTickets = 35;
  int32_t MaxHardModeLevel = 4;
  static constexpr auto Fields() {
    using R = BossLevelConfigurationData;
    using engine::json::Field;
    return std::tuple{Field("BossesJson", &R::BossesJson),
                      Field("MaxTicketCapping", &R::MaxTicketCapping),
                      Field("FreeTicketIntervalHours", &R::FreeTicketIntervalHours),
                      Field("FreeTicketIntervalMinutes", &R::FreeTicketIntervalMinutes),
                      Field("FreeTicketIntervalSeconds", &R::FreeTicketIntervalSeconds),
                      Field("InitialAmountOfTickets", &R::InitialAmountOfTickets),
                      Field("MaxHardModeLevel", &R::MaxHardModeLevel)};
  }
};

// Four independent switches, all on by default. The record does not tie them together, so any
// combination can arrive from a configuration.
class ABTesting_BossModeImprovement : public IRemoteConfig {
 public:
  bool NewBossBehaviours = true;
  bool NewBossTicketSystem = true;
  bool NewBossReviveSystem = true;
  bool NewBossUI = true;
  static constexpr auto Fields() {
    using R = ABTesting_BossModeImprovement;
    using engine::json::Field;
    return std::tuple{Field("NewBossBehaviours", &R::NewBossBehaviours),
                      Field("NewBossTicketSystem", &R::NewBossTicketSystem),
                      Field("NewBossReviveSystem", &R::NewBossReviveSystem), Field("NewBossUI", &R::NewBossUI)};
  }
};

// Entry i of the two arrays forms ticket pack i.
class BossTicketShopConfig : public IRemoteConfig {
 public:
  // Pack 1, for example, is 30 tickets for 100. The price per ticket falls from 5 in pack 0 to 2.5
  // in pack 2. Both arrays have to keep the same length and order, so add or remove a pack in
  // both.
  std::vector<int32_t> TicketPrices{50, 100, 150};
  std::vector<int32_t> TicketsTransactions{10, 30, 60};
  int32_t TicketsAvailableToday = 150;
  static constexpr auto Fields() {
    using R = BossTicketShopConfig;
    using engine::json::Field;
    return std::tuple{Field("TicketPrices", &R::TicketPrices),
                      Field("TicketsTransactions", &R::TicketsTransactions),
                      Field("TicketsAvailableToday", &R::TicketsAvailableToday)};
  }
};

// Boss-mode difficulty, indexed by the boss's level equivalent.
class BossModeDifficultyByLevel : public IRemoteConfig {
 public:
  // The defaults are complete JSON texts, so a default record can be parsed directly. The
  // level-specific text has a single row, for level 12, with ten values, while the rows of the
  // general text have twelve.
  std::string LevelSpecificWavePowerMultiplerJson = BuiltInLevelSpecificWavePowerMultiplers();
  std::string WavePowerMultiplerJson = BuiltInWavePowerMultiplers();
  std::vector<int32_t> StartingCoin{15, 40, 40, 22};
  // The three power tables have fifty built-in entries each and share one index, so replacement
  // tables need equal lengths. At index 0 they give a minimum of 469, a maximum of 563 and a
  // required power of 10800.
  std::vector<int32_t> MinimumGearPower = BuiltInMinimumGearPower();
  std::vector<int32_t> MaximumGearPower = BuiltInMaximumGearPower();
  std::vector<int32_t> RequiredPlayerPower = BuiltInRequiredPlayerPower();

  static std::string BuiltInLevelSpecificWavePowerMultiplers();
  static std::string BuiltInWavePowerMultiplers();
  static std::vector<int32_t> BuiltInMinimumGearPower();
  static std::vector<int32_t> BuiltInMaximumGearPower();
  static std::vector<int32_t> BuiltInRequiredPlayerPower();

  static constexpr auto Fields() {
    using R = BossModeDifficultyByLevel;
    using engine::json::Field;
    return std::tuple{Field("LevelSpecificWavePowerMultiplerJson", &R::LevelSpecificWavePowerMultiplerJson),
                      Field("WavePowerMultiplerJson", &R::WavePowerMultiplerJson),
                      Field("StartingCoin", &R::StartingCoin),
                      Field("MinimumGearPower", &R::MinimumGearPower),
                      Field("MaximumGearPower", &R::MaximumGearPower),
                      Field("RequiredPlayerPower", &R::RequiredPlayerPower)};
  }
};

class TroopBehavioursABTest : public IRemoteConfig {
 public:
  // A constant of the class that has no entry in Fields(), so it cannot be changed by
  // configuration.
  static constexpr const char* VURUR = "Vurur";
  // Empty by default, so a lookup in it finds no troop until a configuration supplies names.
  std::vector<std::string> NewTroops;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("NewTroops", &TroopBehavioursABTest::NewTroops)};
  }
};
