#pragma once
// A fixture for the unique skills: the troop scene, units with health to
// spare that do not push one another, and what they have taken.
#include <string>

#include "game/battle/skills/TroopSkillController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace skill_tests {

class UniqueSkillTest : public troop_tests::TroopSceneTest {
 protected:
  static constexpr double Plenty = 1e6;
  using State = GameStateManager::GameState;

  // A unit of an authored definition with `Plenty` health and no knockback of its own.
  TroopController* Unit(const std::string& definition, bool ally, float x, float y = -1) {
    TroopController* t = scene->Spawn(definition, ally, {x, y, 0});
    EXPECT_TRUE(t) << definition;
    if (!t) return nullptr;
    t->HealthController()->SetHealth(Plenty);
    t->HealthController()->MaxHealth = Plenty;
    return t;
  }
  // Builds the skill lists of the units spawned so far and keeps them from knocking back.
  void Settle() {
    Frames(2);
    for (bool side : {true, false})
      for (TroopController* t : scene->battle.AllCharacters(side)) t->CombatController()->SkillController().SetKnockback(0);
  }
  static double Taken(const TroopController* t) { return Plenty - t->HealthController()->Health; }
  template <class S>
  static S* SkillOf(TroopController* t, size_t index = 0) {
    return dynamic_cast<S*>((*t->SkillExecutions())[index].Skill);
  }
};

}  // namespace skill_tests
