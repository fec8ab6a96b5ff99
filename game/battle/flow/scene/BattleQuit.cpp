/*
 * Puts the end of a run into one closure that both the ad's callback and the exception path call.
 * The pause set before the ad is lifted only inside that closure, after the quit has been
 * announced and before the scene transition is requested.
 */
#include "game/battle/flow/scene/BattleQuit.h"

#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/scenes/ISceneTransitions.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/ads/IAdPlacements.h"

namespace BattleQuit {
namespace {
constexpr const char* kExitTrigger = "triggerExitGame";

void SetPause(bool pause) {
  if (WorldSettingsManager* world = WorldSettingsManager::Instance()) world->SetPause(pause);
}
}  // namespace

engine::Task<> EndRunAsync(std::function<void()> onCovered) {
  // Copies of the closure share this flag on the heap, so it stays valid for a callback that
  // arrives after the coroutine has finished, and whichever copy runs second returns at once.
  auto ended = std::make_shared<bool>(false);
  auto endRun = [ended, onCovered = std::move(onCovered)] {
    if (std::exchange(*ended, true)) return;
    if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
      bus->Notify(NotificationGameplay::GameQuit, {});
    SetPause(false);
    if (ISceneTransitions* transitions = ISceneTransitions::Find())
      transitions->TransitionScene(-1, 0.5f, engine::LoadSceneMode::Single, onCovered, true, nullptr);
  };
  try {
    SetPause(true);
    co_await AdPlacements::ShowInterstitialAsync(kExitTrigger, [endRun](bool) { endRun(); }, false);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Ending the run failed: ") + e.what());
    if (BaseGameContext::Instance()) BaseGameContextExtensions::GetLogger().LogException(e);
    endRun();
  }
  // Otherwise the interstitial's answer ends the run: on the pre-ad popup's
  // path it comes only once the player has chosen.
}

}  // namespace BattleQuit
