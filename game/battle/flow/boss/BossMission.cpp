/*
 * Loads the authored boss missions from a JSON asset and resolves the texts a mission shows. Path
 * loading reads the resource and hands its text to the parser, so both entries share the same
 * partial-result handling.
 */
#include "game/battle/flow/boss/BossMission.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/core/localization/Localization.h"

std::string BossMissionSO::GetLocalizedDisplayName() const {
  return _displayNameLocKey.empty() ? std::string() : Orvane::Distribution::Localization::GetTranslation(_displayNameLocKey);
}

std::string BossMissionSO::GetLocalizedTaunt() const {
  if (_taunts.empty()) return {};
  // The draw needs at least one entry, hence the empty check before it; each call with taunts also
  // advances the shared Effects stream.
  const int32_t index = BattleStreams::Get(BattleStreams::Stream::Effects).Next(static_cast<int32_t>(_taunts.size()));
  return _taunts[static_cast<size_t>(index)];
}

BossMissionSettingsSO BossMissionSettingsSO::FromText(std::string_view text) {
  BossMissionSettingsSO settings;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "BossMissionSettingsSO";
  // The settings are filled in place, so entries read before an error survive it.
  if (!engine::json::PopulateFromText(text, settings, options).ok())
    engine::Log::Error("BossMissionSettingsSO: the mission list is unreadable; what could be read is kept.");
  return settings;
}

BossMissionSettingsSO BossMissionSettingsSO::LoadAsset(const std::string& path) {
  std::optional<std::string> text = engine::Resources::ReadText(path);
  if (!text) {
    engine::Log::Error("BossMissionSettingsSO: no mission list at " + path + "; the boss mode has no missions.");
    return {};
  }
  return FromText(*text);
}
