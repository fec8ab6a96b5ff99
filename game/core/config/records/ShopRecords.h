/*
 * Each record is a set of public members whose initializers are the defaults, plus a static
 * Fields() that pairs JSON keys with pointers to those members. A member missing from Fields() is
 * not described to the JSON code. The records hold no logic and check nothing, so code that uses
 * one must test ranges and list lengths itself. Optional members tell a value that was never set
 * from one that is set but empty.
 */
#pragma once
// Remote-configuration records of the shop: offer packs and their pricing
// variants, the catalogue documents, confirmation popups, the daily chest and
// the daily deals.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/kernel/UtilityServiceLocator.h"
#include "game/core/config/IRemoteConfig.h"

// Besides being a record this class is an IService, unlike the other records here, so the same
// object can also be handed out as a service.
class ABOfferPacks : public IRemoteConfig, public Utility::IService {
 public:
  bool StarterPackEnabled = true;
  bool GearPacksEnabled = true;
  bool RankPacksEnabled = true;
  bool SummonPacksEnabled = true;
  bool RevampStarterPackEnabled = true;
  int32_t RankPackHourlyRotation = 14;
  // By default this is three times the rank pack rotation, 42 against 14.
  int32_t SummonPacksHourlyRotation = 42;
  int32_t StarterRevampHourDuration = 96;
  bool PyramidRankEnabled = true;
  // 96 hours are four days, and the 48 of the cooldown are two. The summon pair below starts from
  // the same numbers but is set separately.
  int32_t PyramidRankHourDuration = 96;
  int32_t PyramidRankHourCooldown = 48;
  bool PyramidSummonEnabled = true;
  int32_t PyramidSummonHourDuration = 96;
  int32_t PyramidSummonHourCooldown = 48;
  // Weekday keys on which pyramid packs are offered; none by default.
  std::optional<std::vector<std::string>> PyramidRankCalendar;
  // An unset calendar is not the same as an empty list; test for a value before reading the days.
  std::optional<std::vector<std::string>> PyramidSummonCalendar;

  static constexpr auto Fields() {
    using R = ABOfferPacks;
    using engine::json::Field;
    // The quoted keys are the contract with the remote document: a member can be renamed as long
    // as its key stays, while a changed key no longer matches documents already in use. A new
    // setting needs both a member above and an entry here.
    return std::tuple{Field("StarterPackEnabled", &R::StarterPackEnabled),
                      Field("GearPacksEnabled", &R::GearPacksEnabled),
                      Field("RankPacksEnabled", &R::RankPacksEnabled),
                      Field("SummonPacksEnabled", &R::SummonPacksEnabled),
                      Field("RevampStarterPackEnabled", &R::RevampStarterPackEnabled),
                      Field("RankPackHourlyRotation", &R::RankPackHourlyRotation),
                      Field("SummonPacksHourlyRotation", &R::SummonPacksHourlyRotation),
                      Field("StarterRevampHourDuration", &R::StarterRevampHourDuration),
                      Field("PyramidRankEnabled", &R::PyramidRankEnabled),
                      Field("PyramidRankHourDuration", &R::PyramidRankHourDuration),
                      Field("PyramidRankHourCooldown", &R::PyramidRankHourCooldown),
                      Field("PyramidSummonEnabled", &R::PyramidSummonEnabled),
                      Field("PyramidSummonHourDuration", &R::PyramidSummonHourDuration),
                      Field("PyramidSummonHourCooldown", &R::PyramidSummonHourCooldown),
                      Field("PyramidRankCalendar", &R::PyramidRankCalendar),
                      Field("PyramidSummonCalendar", &R::PyramidSummonCalendar)};
  }
};

class PyramidOfferRewardConfig : public IRemoteConfig {
 public:
  // Off by default, so the mystery economy rewards have to be switched on by configuration.
  bool UseMysteryEconomyRewards = false;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("UseMysteryEconomyRewards", &PyramidOfferRewardConfig::UseMysteryEconomyRewards)};
  }
};

class ABTestingStarterPackPricing : public IRemoteConfig {
 public:
  // Three separate flags, all off by default. Nothing here keeps two of them from being on at
  // once, so the order in which a reader tests them decides which one counts.
  bool DefaultPricing = false;
  bool MediumPricing = false;
  bool HighPricing = false;
  static constexpr auto Fields() {
    using R = ABTestingStarterPackPricing;
    using engine::json::Field;
    return std::tuple{Field("DefaultPricing", &R::DefaultPricing), Field("MediumPricing", &R::MediumPricing),
                      Field("HighPricing", &R::HighPricing)};
  }
};

// Catalogue documents (JSON texts); none by default.
class ProductRemoteConfig : public IRemoteConfig {
 public:
  // The document stays raw text in this record. Whoever reads it has to parse it and be ready for
  // no value as well as for text that is not valid JSON.
  std::optional<std::string> ProductJsonConfig;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("ProductJsonConfig", &ProductRemoteConfig::ProductJsonConfig)};
  }
};
class BundleRemoteConfig : public IRemoteConfig {
 public:
  std::optional<std::string> BundleJsonConfig;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("BundleJsonConfig", &BundleRemoteConfig::BundleJsonConfig)};
  }
};
class OfferRemoteConfig : public IRemoteConfig {
 public:
  std::optional<std::string> OfferJsonConfig;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("OfferJsonConfig", &OfferRemoteConfig::OfferJsonConfig)};
  }
};

class ConfirmationPopUpRemoteConfig : public IRemoteConfig {
 public:
  // The key is "Enabled" here but "Enable" in ABTesting_SmallPackPriceChange and DailyChestConfig,
  // so it cannot be copied from one record to another.
  bool Enabled = false;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Enabled", &ConfirmationPopUpRemoteConfig::Enabled)}; }
};

class ABTesting_SmallPackPriceChange : public IRemoteConfig {
 public:
  bool Enable = false;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Enable", &ABTesting_SmallPackPriceChange::Enable)}; }
};

class DailyChestConfig : public IRemoteConfig {
 public:
  bool Enable = false;
  // Subtract one from both unlock values before comparing them with 0-based indices: the defaults
  // 2 and 2 mean chapter index 1 and level index 1.
  int32_t UnlockChapter = 2;  // 1-based
  int32_t UnlockLevel = 2;    // 1-based, within that chapter
  // The default count equals the maximum, so there is no slot left to gain unless the
  // configuration changes one of them. Nothing here keeps SlotsDefault at or below SlotsMax.
  int32_t SlotsDefault = 4;
  int32_t SlotsMax = 4;
  int32_t SlotsRefreshTimerHours = 24;
  // One share per rarity by position; the five defaults add up to 1, and the last three rarities
  // do not drop. Code that indexes the list must allow for a configured list of another length.
  std::vector<float> ChestsDropRateByRarity{0.7f, 0.3f, 0, 0, 0};
  // These four add up to 1.8, so they cannot be shares of one roll like the lists above and below.
  std::vector<float> ChestsUpgradeRate{0.7f, 0.5f, 0.3f, 0.3f};
  std::vector<float> DroprateMinibossgem{0.7f, 0.3f, 0, 0};
  bool RewardGemRvDouble = false;
  bool RewardChestRvDouble = false;
  std::optional<std::string> ChestDropCSV;  // none: the settings asset's table
  static constexpr auto Fields() {
    using R = DailyChestConfig;
    using engine::json::Field;
    return std::tuple{Field("Enable", &R::Enable),
                      Field("UnlockChapter", &R::UnlockChapter),
                      Field("UnlockLevel", &R::UnlockLevel),
                      Field("SlotsDefault", &R::SlotsDefault),
                      Field("SlotsMax", &R::SlotsMax),
                      Field("SlotsRefreshTimerHours", &R::SlotsRefreshTimerHours),
                      Field("ChestsDropRateByRarity", &R::ChestsDropRateByRarity),
                      Field("ChestsUpgradeRate", &R::ChestsUpgradeRate),
                      Field("DroprateMinibossgem", &R::DroprateMinibossgem),
                      Field("RewardGemRvDouble", &R::RewardGemRvDouble),
                      Field("RewardChestRvDouble", &R::RewardChestRvDouble),
                      Field("ChestDropCSV", &R::ChestDropCSV)};
  }
};

// Read from the remote object under "enabled" and "jsonConfig"; the deals
// service parses the JSON text.
class DailyDealsRemoteConfig : public IRemoteConfig {
 public:
  bool Enabled = false;
  // Independent of Enabled: the deals can be switched on while no text is set, so both need a
  // test.
  std::optional<std::string> JsonConfig;
  static constexpr auto Fields() {
    using engine::json::Field;
    // These keys begin in lower case, unlike those of the other records here, so they do not
    // follow the member names.
    return std::tuple{Field("enabled", &DailyDealsRemoteConfig::Enabled),
                      Field("jsonConfig", &DailyDealsRemoteConfig::JsonConfig)};
  }
};
