#pragma once
// A bare unit for tests: a game object with a troop controller and its health.
#include "engine/core/Object.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "support/EngineTest.h"

namespace troop_tests {

inline TroopController* MakeBareTroop(double health, const std::string& name = "Troop") {
  auto* go = engine::GameObject::Create(name);
  auto* h = go->AddComponent<TroopHealthController>();
  auto* t = go->AddComponent<TroopController>();
  h->SetHealth(health);
  return t;
}

}  // namespace troop_tests
