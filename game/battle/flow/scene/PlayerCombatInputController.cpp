/*
 * Update passes a press to Tap during the Combat state only; Tap itself checks no state. Each tap
 * is counted even when no effect can be spawned.
 */
#include "game/battle/flow/scene/PlayerCombatInputController.h"

#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/WorldPointer.h"
#include "game/core/pools/ResourceManager.h"

void PlayerCombatInputController::Update() {
  const GameStateManager* states = GameStateManager::Instance();
  if (!states || states->CurrentGameState() != GameStateManager::GameState::Combat) return;
  if (std::optional<engine::Vector2> press = WorldPointer::PressedThisFrame()) Tap(*press);
}

void PlayerCombatInputController::Tap(engine::Vector2 worldPosition) {
  using BattleStreams::Stream;
  // With the default chance a draw of 0.15 is critical and 0.6 is plain.
  const float r = BattleStreams::Range(Stream::Effects, 0, 1);
  const bool critical = r <= critChance01;
  ++taps_;
  criticalTaps_ += critical;
  if (audioSource) audioSource->Play();
  auto* pools = Tallowmere::Managers::ResourceManager::Instance();
  engine::GameObject* effect =
      pools ? pools->SpawnFromPool(critical ? "TapCrit" : "Tap", {worldPosition.x, worldPosition.y, 0}, nullptr) : nullptr;
  // Leaving here skips the angle draw, so a tap takes one or two draws from the stream.
  if (!effect) return;
  // A turn about the axis into the screen, on top of the effect's own rotation.
  const float angle = BattleStreams::Range(Stream::Effects, 0, 360);
  effect->GetTransform().Rotate({0, 0, angle});
}
