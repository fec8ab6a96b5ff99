/*
 * Counts down during combat and, when the time is up, instantiates the summon object and hands it
 * the king's TroopController. The copy's Become then has SummonHelper create the real unit with
 * the king's side and power where the copy stands. The copy itself is only a carrier and is
 * destroyed in the same call.
 */
#include "game/battle/troops/effects/DemonKing.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/battle/troops/TroopController.h"

void DemonKingCharacterController::Awake() { troop_ = GetComponent<TroopController>(); }

void DemonKingCharacterController::Update() {
  auto* state = GameStateManager::Instance();
  if (!state || state->CurrentGameState() != GameStateManager::GameState::Combat) return;
  // The overshoot counts towards the next summon (as the Count's cycle does).
  specialAttackCooldown -= engine::Time::deltaTime();
  // With a cooldown of 2, a step from 0.01 to -0.02 summons and leaves 1.98. A frame summons at
  // most once; a remainder still at or below zero summons again on the next.
  if (specialAttackCooldown > 0) return;
  specialAttackCooldown += spawnCooldown;
  Spawn();
}

engine::GameObject* DemonKingCharacterController::Spawn() {
  if (!spawnObject) return nullptr;
  // The draws are the king's own combat stream's, so a battle replays them.
  engine::SeededRandom* random = troop_ ? &troop_->CombatRandom() : nullptr;
  // x is drawn before y, and swapping the two draws would change replays. Without a random stream
  // the summon lands 1 unit to the left, at the band's lower edge.
  engine::Vector3 at{GetTransform().Position().x + (random ? random->Range(-4.0f, -1.0f) : -1.0f), 0, 0};
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(false);
    at.y = random ? random->Range(band.x, std::max(band.x, band.y)) : band.x;
  }
  engine::GameObject* summoned = engine::Instantiate(*spawnObject, at);
  if (auto* summon = summoned ? summoned->GetComponent<DemonKingSummon>() : nullptr; summon && troop_)
    summon->Become(*troop_);
  return summoned;
}

TroopController* DemonKingSummon::Become(const TroopController& summoner) {
  // Requested first so that both exits below remove the copy; its name and position are still read
  // afterwards, so this relies on the destruction being deferred.
  engine::Object::Destroy(&GetGameObject());
  if (!troop) {
    engine::Log::Error("The summon " + GetGameObject().GetName() + " names no troop");
    return nullptr;
  }
  return SummonHelper::Spawn(*troop, summoner.IsAlly, summoner.Power, GetTransform().Position(), &summoner);
}
