/*
 * Filters tutorial steps on their way to the SDK and remembers in the player's saved variables
 * which ones went out.
 */
#include "game/sdk/analytics/FunnelWrapper.h"

#include <algorithm>

#include "engine/io/Preferences.h"
#include "engine/loop/Application.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/sdk/AccessProcess.h"
#include "game/sdk/OrvanePimentra.h"

namespace FunnelWrapper {

bool IsFunnelTrackingEnabled() { return engine::Preferences::GetInt("Cheat_AllowFunnelTracking", 0) == 1; }

void TrackFunnel(const std::string& funnelName, const std::string& funnelStep,
                 const engine::json::Json& contextProperties) {
  if (funnelStep.empty() || engine::Application::isEditor()) return;
  if (AccessProcess::IsTrusted() && AccessProcess::HasAccess() && !IsFunnelTrackingEnabled()) return;
  // Looked up before anything is sent, because the list of sent steps decides whether this one may
  // go.
  GameVariables* variables = CairnManager::Find<GameVariables>();
  if (!variables) return;  // without the record the once-only rule cannot hold
  auto& sent = variables->CompletedTutorialFunnelSteps;
  if (std::find(sent.begin(), sent.end(), funnelStep) != sent.end()) return;
  OrvanePimentra::TrackFunnel(funnelName, funnelStep, contextProperties);
  // Saved straight after the send, so the next call with this step stops at the search above.
  sent.push_back(funnelStep);
  variables->Save();
}

}  // namespace FunnelWrapper
