/*
 * Declares small switch records with their defaults and key lists, plus the free-blessing lookup
 * of ABTestingFTUE. The lookup goes from the configured enum values through a fixed id map to a
 * set of target ids, and it is the only computed result here. Most other values are read straight
 * from the members. Two of the classes do not derive from IRemoteConfig and so cannot be passed
 * where that base is expected.
 */
#pragma once
// Remote-configuration records that belong to the core: the first-time
// experience and small A/B switches, and the update check's version lists.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <tsl/ordered_set.h>

#include "engine/json/Json.h"
#include "game/kernel/UtilityServiceLocator.h"
#include "game/core/config/IRemoteConfig.h"

// A new enumerator also needs an entry in ABTestingFTUE::BlessingsTargetId(), otherwise
// ComputeFreeBlessingsId() leaves it out without reporting anything.
enum class BlessingType : int32_t { Speed = 0, Currency = 1, Health = 2 };

class ABTestingFTUE : public IRemoteConfig {
 public:
  // These ids are matched as text, so each must stay identical to the name of the target it refers
  // to.
  static constexpr const char* SPEED_TARGET_ID = "UIMenu_Blessings_SpeedButton";
  static constexpr const char* CURRENCY_TARGET_ID = "UIMenu_Blessings_CurrencyButton";
  static constexpr const char* HEALTH_TARGET_ID = "UIMenu_Blessings_HealthButton";
  static const std::map<BlessingType, std::string>& BlessingsTargetId();

  // Neither this flag nor BlessingsActive is looked at by ComputeFreeBlessingsId(), which can
  // return ids while both are false. Callers have to check the flags themselves.
  bool Activate = false;
  bool BlessingsActive = false;
  // The order matters, because the computed set keeps it. An empty list gives an empty set.
  std::vector<BlessingType> FreeBlessings;

  // The target id of each free blessing, duplicates collapsed.
  // The target ids of `FreeBlessings` in its order, duplicates collapsed.
  tsl::ordered_set<std::string> ComputeFreeBlessingsId() const;

  // Only the three settings have keys. The target ids are constants and stay out of reach of a
  // configuration.
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Activate", &ABTestingFTUE::Activate),
                      Field("BlessingsActive", &ABTestingFTUE::BlessingsActive),
                      Field("FreeBlessings", &ABTestingFTUE::FreeBlessings)};
  }
};

class ABTestingOfferRewards : public IRemoteConfig {
 public:
  bool Value = false;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Value", &ABTestingOfferRewards::Value)}; }
};

class ABTestingSkillTreeImprovement : public IRemoteConfig {
 public:
  // Two independent switches, so the limited rewards can be on while the interface change is off,
  // and the reverse.
  bool EnableUiImprovement = false;
  bool EnableLimitedRewards = false;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("EnableUiImprovement", &ABTestingSkillTreeImprovement::EnableUiImprovement),
                      Field("EnableLimitedRewards", &ABTestingSkillTreeImprovement::EnableLimitedRewards)};
  }
};

class ABTestingStructureChestConfig : public IRemoteConfig {
 public:
  bool useStructureChests = true;
  int32_t structureChestStartingLevel = 5;
  // A count per fifty levels: 20 means two levels in five on average, not 20 percent.
  int32_t structureChestsPerFiftyLevels = 20;
  // Holds the default starting level as a separate number, so changing structureChestStartingLevel
  // leaves this entry at 5.
  std::vector<int32_t> forcedStructureChestLevels{5};
  static constexpr auto Fields() {
    using R = ABTestingStructureChestConfig;
    using engine::json::Field;
    return std::tuple{Field("useStructureChests", &R::useStructureChests),
                      Field("structureChestStartingLevel", &R::structureChestStartingLevel),
                      Field("structureChestsPerFiftyLevels", &R::structureChestsPerFiftyLevels),
                      Field("forcedStructureChestLevels", &R::forcedStructureChestLevels)};
  }
};

// Declared with its defaults only: not registered, nothing reads it.
class ABTestingIapOffer : public Utility::IService {
 public:
  // None is 0, so a value-initialised TroopOfferType also means no offer.
  enum class TroopOfferType : int32_t { None = 0, A = 1, B = 2 };
  TroopOfferType TroopOffer = TroopOfferType::None;
  bool SpecialOfferEnabled = false;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("TroopOffer", &ABTestingIapOffer::TroopOffer),
                      Field("SpecialOfferEnabled", &ABTestingIapOffer::SpecialOfferEnabled)};
  }
};

// Declared with its defaults only: not registered, nothing reads it.
class ABTestingTakeAllGearsRVConfig {
 public:
  // A fraction, so 0.25 means one time in four. The class has no base at all, yet keeps the same
  // Fields() form as the records.
  float frequencyOfBeingShown = 0.25f;
  int32_t minFightsBetweenBeingShownAgain = 2;
  static constexpr auto Fields() {
    using R = ABTestingTakeAllGearsRVConfig;
    using engine::json::Field;
    return std::tuple{Field("frequencyOfBeingShown", &R::frequencyOfBeingShown),
                      Field("minFightsBetweenBeingShownAgain", &R::minFightsBetweenBeingShownAgain)};
  }
};

// Version lists of the update check; absent lists hold no version.
class GameVersionConfig : public IRemoteConfig {
 public:
  // The three lists are independent, and the record does not stop one version from appearing in
  // several of them. Versions are plain text, so "1.2" and "1.2.0" count as different entries in a
  // string comparison.
  std::vector<std::string> Android_ForceUpdateVersions;
  std::vector<std::string> Android_FlexibleUpdateVersions;
  std::vector<std::string> Android_SkipUpdateVersions;
  static constexpr auto Fields() {
    using R = GameVersionConfig;
    using engine::json::Field;
    return std::tuple{Field("Android_ForceUpdateVersions", &R::Android_ForceUpdateVersions),
                      Field("Android_FlexibleUpdateVersions", &R::Android_FlexibleUpdateVersions),
                      Field("Android_SkipUpdateVersions", &R::Android_SkipUpdateVersions)};
  }
};
