#pragma once
// A fixture for spell tests: the troop scene in Combat with the spell
// templates registered and the battle's streams seeded, and a way to cast a
// spell template at a power as a spell gear does.
#include <memory>
#include <string>

#include "engine/core/Templates.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/spells/SpellTemplates.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace spell_tests {

class SpellTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BattleStreams::SetBattleSeed(5);
    scene = std::make_unique<troop_tests::TroopScene>();
    SpellTemplates::RegisterAll();
    Frames(2);
  }
  void TearDown() override {
    scene.reset();
    EngineTest::TearDown();
  }

  // A copy of the template at `at`, every IGear part powered, before its first frame.
  engine::GameObject* Cast(const std::string& path, engine::Vector3 at, double power = 100) {
    const engine::Prefab* made = engine::Templates::Find(path);
    if (!made) return nullptr;
    engine::GameObject* spell = engine::Instantiate(*made, at);
    for (IGear* gear : spell->GetComponentsInChildren<IGear>(true)) gear->SetPower(power);
    return spell;
  }
  void SetState(GameStateManager::GameState state) { scene->state->SetGameState(state); }
  double Health(TroopController* troop) { return troop->HealthController()->Health; }

  std::unique_ptr<troop_tests::TroopScene> scene;
};

}  // namespace spell_tests
