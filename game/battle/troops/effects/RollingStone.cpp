/*
 * Moves the stone toward -x and, at each tick due, strikes the troops in the strip around it.
 * ApplyDamage reads the strip's centre from the transform, so Update moves the transform for each
 * test.
 */
#include "game/battle/troops/effects/RollingStone.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/effects/Ticks.h"
#include "game/core/utilities/AudioSourceVariable.h"

int32_t ForestGolemRollingStoneAttack::ApplyDamage(double amount) {
  float x = GetTransform().Position().x;
  int32_t hits = 0;
  TroopHelper::ApplyOnTroops(TroopHelper::GetAllyTroops(true), [&](TroopController* t) {
    float tx = t->Position().x;
    if (tx < x - halfWidth || tx >= x + halfWidth) return;
    // Marked only once inside the strip, so a troop missed by one test can still be hit by a later
    // one.
    if (!enemyControllers.insert(t->GetInstanceID()).second) return;
    if (hits++ == 0 && hitSound) hitSound->Play();
    TroopCombatController::ApplyAttack(t, amount, false, 0, 0, 1, knockbackAmount, nullptr, false, std::nullopt,
                                       nullptr);
  });
  return hits;
}

void ForestGolemRollingStoneAttack::Update() {
  float dt = engine::Time::deltaTime();
  rolled += dt;
  GetTransform().Translate({-rollSpeed * dt, 0, 0});
  // Each test due this frame crushes where the stone was at its time.
  engine::Vector3 now = GetTransform().Position();
  Ticks::Advance(tickTimer, timeBetweenTicks, dt, std::max(0.0f, rolled - rollDuration), [&](float secondsAgo) {
    // At speed 3, a test due 0.2 seconds ago is made 0.6 to the right.
    GetTransform().SetPosition(now + engine::Vector3{rollSpeed * secondsAgo, 0, 0});
    ApplyBaseDamage();
  });
  // Without this the stone would stay at its last test's position and lose ground.
  GetTransform().SetPosition(now);
  if (rolled >= rollDuration) OnAnimationCompleted();
}
