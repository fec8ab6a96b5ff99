/*
 * Takes the primary pointer's events, records its position and state, and passes them on to
 * listeners. A press then goes to the tap spawners and, last, past the phase, token and time
 * checks to a gear that can be dragged. One instance is claimed on waking and released on
 * destruction, and blocking tokens gate only the drag.
 */
#include "game/battle/board/GearInputController.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "game/kernel/BaseGameContext.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpellSpawnerController.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/utilities/SceneSingleton.h"

namespace {
void LogInfo(const std::string& message) {
  if (BaseGameContext* context = BaseGameContext::Instance())
    context->Logger().Log(message);
  else
    engine::Log::Info(message);
}
}  // namespace

GearInputController* GearInputController::Instance() { return SceneSingleton<GearInputController>::Instance(); }

void GearInputController::Awake() { SceneSingleton<GearInputController>::Claim(this); }

void GearInputController::OnDestroy() { SceneSingleton<GearInputController>::Release(this); }

// Releases pass no token or phase check, so a block added while the pointer is down cannot leave
// it recorded as held.
void GearInputController::PointerReleased(engine::Vector2 worldPosition) {
  pointerPosition = worldPosition;
  pointerDown = false;
  OnPointerReleased.Invoke(worldPosition);
}

// Each blocker needs its own token: with two held, removing one still leaves dragging blocked.
bool GearInputController::BlockInput(const std::string& token) {
  LogInfo("Blocking input with token: " + token);
  return _tokenHandler.DisableWithToken(token);
}

bool GearInputController::UnblockInput(const std::string& token) {
  LogInfo("Unblocking input with token: " + token);
  return _tokenHandler.EnableWithToken(token);
}

void GearInputController::PointerPressed(engine::Vector2 worldPosition) {
  // Position and state are stored before the event, so listeners that read them back see this
  // press and not the last one.
  pointerPosition = worldPosition;
  pointerDown = true;
  OnPointerPressed.Invoke(worldPosition);
  if (GearGridController* board = GearGridController::Instance()) {
    // Handles are gathered first and tested again before use, because one tap's reaction may
    // destroy another spawner or change the board while it is being walked.
    std::vector<engine::Ref<GearTapSpawnerController>> taps;
    board->ForEachGear([&](GearController* gear) {
      if (auto* tap = dynamic_cast<GearTapSpawnerController*>(gear)) taps.emplace_back(tap);
    });
    for (const auto& tap : taps)
      if (tap) tap->PointerPressed(worldPosition);
  }
  GameStateManager* states = GameStateManager::Instance();
  if (!_tokenHandler.IsTokenFree() || !states || states->CurrentGameState() != GameStateManager::GameState::Store ||
      engine::Time::timeScale() <= 0)
    return;
  // Colliders in the physics world's fixed order; the first that is a gear is picked up.
  for (engine::Collider2D* collider :
       engine::Physics2D::OverlapPointAll(worldPosition, GearController::BoardLayerMask))
    if (auto* gear = collider->GetComponent<GearController>()) {
      // The search ends at this gear whatever it does with the drag, so one press starts at most
      // one.
      gear->OnBeginDrag();
      return;
    }
}
