#pragma once
// Tutorial funnel steps, each sent at most once per player: the sent steps
// are kept in the player's server-synced GameVariables, so a step is never
// repeated after a reinstall or on another device of the same account. The
// funnel name plays no part in the rule: a step sent under one funnel is not
// sent again under another.
#include <string>

#include "engine/json/Json.h"

namespace FunnelWrapper {

// Nothing for an empty step, in the editor, on a tester device without the
// switch "Cheat_AllowFunnelTracking", or for a step already sent.
void TrackFunnel(const std::string& funnelName, const std::string& funnelStep,
                 const engine::json::Json& contextProperties = engine::json::Json::object());

// The tester switch that lets a tester device send funnel steps.
bool IsFunnelTrackingEnabled();

}  // namespace FunnelWrapper
