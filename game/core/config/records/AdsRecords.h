/*
 * Declares plain records whose initialisers are the defaults and whose Fields tables tie JSON keys
 * to members. The SDK facade creates a record, finds its item by class name and populates it
 * through that table. A key absent from the item leaves its member at the default, and a member
 * absent from the table cannot be configured remotely.
 */
#pragma once
// Remote-configuration records of ads: full-screen interstitials, rewarded
// video placements and the daily multiply-reward video cap. The JSON texts
// they carry are parsed by the ads services that read them.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/config/IRemoteConfig.h"

class FullScreenInterstitialRemoteConfig : public IRemoteConfig {
 public:
  // Off by default, which keeps the conditions gate closed until the configuration turns it on.
  // The trigger switches below are read separately and do not take this one into account.
  bool Enabled = false;
  bool TriggerPostStore = false;
  bool TriggerPreStore = false;
  bool TriggerEndMatch = false;
  bool TriggerExitGame = false;
  bool TriggerQuestClaim = false;
  float DelayBeforeAdBreakPopUpIsShown = 0;  // milliseconds
  float DelayBeforeInterstitialIsShown = 0;  // milliseconds
  int32_t PreFsPopUpCooldown = 0;            // milliseconds; -1 = at most once per player
  bool ShowAdBreakPopUp = false;
  std::vector<int32_t> ExcludeWaves;         // 1-based wave numbers
  // Carried as a string rather than a nested object; the rules parse it themselves. With no text a
  // fresh rules object has no conditions, and its gate stays closed even when `Enabled` is true.
  std::optional<std::string> JsonConfig;     // the conditions text
  static constexpr auto Fields() {
    using R = FullScreenInterstitialRemoteConfig;
    using engine::json::Field;
    // The quoted keys are the contract with the remote configuration, and several differ from
    // their members: "excludedWaves" fills ExcludeWaves and "conditions" fills JsonConfig.
    // Renaming a member is harmless here, but changing a key loses its configured value.
    return std::tuple{Field("enabled", &R::Enabled),
                      Field("triggerPostStore", &R::TriggerPostStore),
                      Field("triggerPreStore", &R::TriggerPreStore),
                      Field("triggerEndMatch", &R::TriggerEndMatch),
                      Field("triggerExitGame", &R::TriggerExitGame),
                      Field("triggerQuestClaim", &R::TriggerQuestClaim),
                      Field("adBreakPopupDelayMs", &R::DelayBeforeAdBreakPopUpIsShown),
                      Field("interstitialDelayMs", &R::DelayBeforeInterstitialIsShown),
                      Field("preFsPopUpCooldownMs", &R::PreFsPopUpCooldown),
                      Field("showAdBreakPopUp", &R::ShowAdBreakPopUp),
                      Field("excludedWaves", &R::ExcludeWaves),
                      Field("conditions", &R::JsonConfig)};
  }
};

class RvPlacementRemoteConfig : public IRemoteConfig {
 public:
  std::optional<std::string> Version;
  bool Enabled = false;
  std::optional<std::string> JsonConfig;  // the placements text
  static constexpr auto Fields() {
    using R = RvPlacementRemoteConfig;
    using engine::json::Field;
    return std::tuple{Field("version", &R::Version), Field("enabled", &R::Enabled),
                      Field("jsonConfig", &R::JsonConfig)};
  }
};

class ABTestingMultiplyRewardRVDaily : public IRemoteConfig {
 public:
  bool Enable = false;
  int32_t MaxMultiplyRewardCount = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    // These keys start with a capital, unlike those of the two records above.
    return std::tuple{Field("Enable", &ABTestingMultiplyRewardRVDaily::Enable),
                      Field("MaxMultiplyRewardCount", &ABTestingMultiplyRewardRVDaily::MaxMultiplyRewardCount)};
  }
};
