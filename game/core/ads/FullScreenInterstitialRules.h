#pragma once
// Whether an interstitial may be offered: the trigger points, the conditions
// gate over the player's progress and install age, and the excluded waves,
// read from the remote record `FullScreenInterstitialRemoteConfig`. The
// record's conditions text is parsed once, when the rules are made from it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/config/records/AdsRecords.h"

// The player's progress as the gate sees it; every value 1-based but the age.
struct FullScreenInterstitialContext {
  int32_t InstallAgeHours = 0;  // whole hours since the first launch
  int32_t Chapter = 1;
  int32_t Mission = 1;
  int32_t Wave = 1;
};

// The trigger ids: each names its remote switch, its preference override, the
// input token of its ad and the "trigger" of its time-out event.
namespace FullScreenInterstitialConstants {
inline constexpr const char* TRIGGER_POST_STORE = "triggerPostStore";
inline constexpr const char* TRIGGER_PRE_STORE = "triggerPreStore";
inline constexpr const char* TRIGGER_END_MATCH = "triggerEndMatch";
inline constexpr const char* TRIGGER_EXIT_GAME = "triggerExitGame";
inline constexpr const char* TRIGGER_QUEST_CLAIM = "triggerQuestClaim";
// Testers' switch (1 on): half the shown ads never answer, so the time-out
// path runs. Read only in builds with the debug tools.
inline constexpr const char* CHEAT_CALLBACK_FAIL = "cheat_callback_fail";
}  // namespace FullScreenInterstitialConstants

class FullScreenInterstitialRules {
 public:
  using Conditions = std::vector<std::pair<std::string, int32_t>>;  // in the text's order

  explicit FullScreenInterstitialRules(FullScreenInterstitialRemoteConfig config);

  const FullScreenInterstitialRemoteConfig& Config() const { return _config; }
  const Conditions& GetConditions() const { return _conditions; }
  // Parses the text into the conditions: an object of names to 32-bit
  // integers. Null or empty text keeps them; a text that is no such object is
  // logged as an exception and keeps them too.
  void SetJsonConfig(const std::optional<std::string>& text);

  bool AreConditionsMet(const FullScreenInterstitialContext& context, bool evaluateExcludedWaves) const;
  static bool IsProgressAtOrAfter(const FullScreenInterstitialContext& context, int32_t minChapter,
                                  int32_t minMission, int32_t minWave);
  // The record's switch of a trigger id; false for any other text.
  bool IsTriggerEnabled(const std::string& placement) const;
  // The switch in force: a preference under the trigger id overrides the
  // record in both directions (1 on, any other value off).
  bool IsTriggerOn(const std::string& triggerId) const;

 private:
  FullScreenInterstitialRemoteConfig _config;
  Conditions _conditions;
  std::map<std::string, std::function<bool(const FullScreenInterstitialContext&, int32_t)>> _conditionHandlers;
};
