/*
 * Decides whether an interstitial may be offered, in two independent checks. The conditions gate
 * turns the record's JSON text into name and number pairs, then tests them against a progress
 * snapshot passed in by the caller. The trigger check reads a per-placement switch, which a stored
 * preference can override. Neither check calls the other, so a caller needing both must ask both.
 */
#include "game/core/ads/FullScreenInterstitialRules.h"

#include <algorithm>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/io/Preferences.h"
#include "game/core/ads/AdsLogger.h"

namespace {

constexpr const char* kTag = "FullScreenInterstitialRemoteConfig";

bool IsPosition(const std::string& name) { return name == "chapter" || name == "mission" || name == "wave"; }

}  // namespace

FullScreenInterstitialRules::FullScreenInterstitialRules(FullScreenInterstitialRemoteConfig config)
    : _config(std::move(config)) {
  // A new kind of condition needs a handler here under its JSON name; a name with neither a
  // handler nor a place in IsPosition closes the gate.
  _conditionHandlers["install_age_hours"] = [](const FullScreenInterstitialContext& context, int32_t hours) {
    return context.InstallAgeHours >= hours;
  };
  SetJsonConfig(_config.JsonConfig);
}

void FullScreenInterstitialRules::SetJsonConfig(const std::optional<std::string>& text) {
  // In the constructor's call `text` refers to this same member, so this is a harmless
  // self-assignment. The raw text is replaced even when parsing fails below, so it can differ from
  // the conditions in force.
  _config.JsonConfig = text;
  if (!text || text->empty()) return;
  try {
    std::string error;
    auto parsed = engine::json::Parse(*text, &error);
    if (!parsed) throw engine::FormatException("The interstitial conditions are not JSON: " + error);
    if (parsed->is_null()) {
      _conditions.clear();
      return;
    }
    if (!parsed->is_object()) throw engine::FormatException("The interstitial conditions are not a JSON object");
    // Built aside and moved in only after every entry passes, so one bad value leaves the previous
    // conditions whole.
    Conditions conditions;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
      const auto& value = it.value();
      if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
          value.get<int64_t>() > std::numeric_limits<int32_t>::max())
        throw engine::FormatException("The interstitial condition \"" + it.key() + "\" is not a 32-bit integer");
      conditions.emplace_back(it.key(), static_cast<int32_t>(value.get<int64_t>()));
    }
    _conditions = std::move(conditions);
  } catch (const std::exception& error) {
    AdsLogger().LogException(error);
  }
}

bool FullScreenInterstitialRules::IsProgressAtOrAfter(const FullScreenInterstitialContext& context, int32_t minChapter,
                                                      int32_t minMission, int32_t minWave) {
  // Compares like a version number: a later field counts only when the earlier ones are equal.
  // With a minimum of 2/3/4, progress 2/4/1 passes on its mission, while 2/3/3 fails on its wave.
  if (context.Chapter != minChapter) return context.Chapter > minChapter;
  if (context.Mission != minMission) return context.Mission > minMission;
  return context.Wave >= minWave;
}

bool FullScreenInterstitialRules::AreConditionsMet(const FullScreenInterstitialContext& context,
                                                   bool evaluateExcludedWaves) const {
  if (!_config.Enabled) return false;
  if (_conditions.empty()) {
    AdsLogger().LogWarning("No conditions defined for interstitial, returning false", kTag);
    return false;
  }
  // Matches the wave number alone, so an excluded 3 blocks wave 3 of every chapter and mission.
  if (evaluateExcludedWaves && std::find(_config.ExcludeWaves.begin(), _config.ExcludeWaves.end(), context.Wave) !=
                                   _config.ExcludeWaves.end()) {
    AdsLogger().Log("Wave " + std::to_string(context.Wave) + " is excluded from the interstitial, returning false", kTag);
    return false;
  }
  std::optional<int32_t> chapter, mission, wave;
  for (const auto& [name, value] : _conditions) {
    if (name == "chapter") chapter = value;
    if (name == "mission") mission = value;
    if (name == "wave") wave = value;
  }
  // Missing position parts default to 1, the lowest value. A lone "mission" of 3 becomes 1/3/1,
  // which chapter 2, mission 1 already passes because its chapter is later.
  if ((chapter || mission || wave) &&
      !IsProgressAtOrAfter(context, chapter.value_or(1), mission.value_or(1), wave.value_or(1)))
    return false;
  for (const auto& [name, value] : _conditions) {
    if (IsPosition(name)) continue;
    auto handler = _conditionHandlers.find(name);
    if (handler == _conditionHandlers.end()) {
      // A misspelt condition would otherwise open the gate to every player
      // from the first minute: it closes it instead.
      AdsLogger().LogWarning("Unknown interstitial condition: " + name, kTag);
      return false;
    }
    if (!handler->second(context, value)) return false;
  }
  return true;
}

bool FullScreenInterstitialRules::IsTriggerEnabled(const std::string& placement) const {
  using namespace FullScreenInterstitialConstants;
  if (placement == TRIGGER_POST_STORE) return _config.TriggerPostStore;
  if (placement == TRIGGER_PRE_STORE) return _config.TriggerPreStore;
  if (placement == TRIGGER_END_MATCH) return _config.TriggerEndMatch;
  if (placement == TRIGGER_EXIT_GAME) return _config.TriggerExitGame;
  if (placement == TRIGGER_QUEST_CLAIM) return _config.TriggerQuestClaim;
  return false;
}

bool FullScreenInterstitialRules::IsTriggerOn(const std::string& triggerId) const {
  // Presence is tested first so that a stored 0 can switch off a trigger the record enables.
  if (engine::Preferences::HasKey(triggerId)) return engine::Preferences::GetInt(triggerId, 0) == 1;
  return IsTriggerEnabled(triggerId);
}
