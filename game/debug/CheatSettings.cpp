/*
 * Stores the cheat switches as integer preferences and answers whether the tester gate is open.
 */
#include "game/debug/CheatSettings.h"

#include "engine/io/Preferences.h"
#include "game/sdk/AccessProcess.h"
#include "game/sdk/analytics/FunnelWrapper.h"

namespace {
// For example, "QuestsCheat" is stored under "Cheat_QuestsCheat", so renaming a cheat loses its
// saved state.
std::string Key(const std::string& cheat) { return std::string(CheatSettings::CHEAT_KEY_PREFIX) + "_" + cheat; }
}  // namespace

void CheatSettings::EnableCheat(const std::string& cheat, bool enabled) {
  engine::Preferences::SetInt(Key(cheat), enabled ? 1 : 0);
}

// Only a stored 1, or no stored value at all, counts as on.
bool CheatSettings::IsCheatEnabled(const std::string& cheat) { return engine::Preferences::GetInt(Key(cheat), 1) == 1; }

void CheatSettings::EnableFunnelTracking(bool enabled) {
  engine::Preferences::SetInt(CHEAT_FUNNEL_TRACKING_KEY, enabled ? 1 : 0);
}

bool CheatSettings::IsFunnelTrackingEnabled() { return FunnelWrapper::IsFunnelTrackingEnabled(); }

bool Cheats::GateOpen() { return AccessProcess::IsTrusted() && AccessProcess::HasAccess(); }
