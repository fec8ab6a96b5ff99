/*
 * Runs a gun gear as a small cycle on top of the spawner it derives from: a production loads the
 * magazine, the steps count a delay up and fire, and an empty magazine lets production go on.
 * currentAmmo decides which half of the cycle a step belongs to. The base step runs last, after
 * the cooldown has been put back to full.
 */
#include "game/battle/board/ShootingGunGear.h"

#include <algorithm>
#include <cmath>

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"

void ShootingGunGear::Start() {
  GearSpawnerController::Start();
  _gunData = BoardBalancing::Gun(gearName);
  currentDelay = -_gunData.StartingDelay;
}

std::string ShootingGunGear::GetProductionDisplayText(float output) const {
  // Shows a whole magazine: an output of 0.5 with 6 shots is passed on as 3.
  return GearSpawnerController::GetProductionDisplayText(static_cast<float>(_gunData.ShotsPerMagazine) * output);
}

void ShootingGunGear::StateChanged(GameState state) {
  GearSpawnerController::StateChanged(state);
  if (state != GameState::Combat) currentAmmo = 0;
}

void ShootingGunGear::SimulationStep(float dt) {
  if (currentAmmo < 1) {
    // Held here while empty, so a fresh magazine waits half a second on top of DelayBetweenShots
    // before its first shot.
    currentDelay = -0.5f;
  } else {
    currentCooldown = cooldown;
    currentDelay += dt;
    if (targetEnemy) {
      if (currentDelay >= _gunData.DelayBetweenShots) {
        ShootGun();
        currentDelay = 0;
      }
    } else {
      // Without a target the delay can't pass this cap, so a newly picked enemy is not shot for
      // about half a second: with 2 seconds between shots, it waits at 1.5.
      currentDelay = std::min(currentDelay, _gunData.DelayBetweenShots - 0.5f);
      GearGridController* board = GearGridController::Instance();
      if (IBoardBattleContext* context = Context(); context && board) targetEnemy = context->PickEnemy(board->Random());
    }
  }
  GearSpawnerController::SimulationStep(dt);
}

void ShootingGunGear::ShootGun() {
  IBoardBattleContext* context = Context();
  GearGridController* board = GearGridController::Instance();
  if (context && board) {
    const engine::Vector3 to = targetEnemy->GetTransform().Position();
    // Bullets fly at the target; the barrel's drawn angle is only its look.
    const float aim = std::atan2(to.y - RestingPosition.y, to.x - RestingPosition.x) * 57.2957795f;
    for (int32_t i = 0; i < _gunData.BulletsPerShot; ++i) {
      BoardSpawnRequest bullet = MakeSpawnRequest(true);
      bullet.kind = BoardSpawnRequest::Kind::Bullet;
      // Each bullet draws its own spread around the shared aim: a target 3 right and 3 up gives 45
      // degrees, and a randomness of 5 then gives 40 to 50.
      bullet.rotationDegrees =
          aim + board->Random().Range(-_gunData.ShotAngleRandomness, _gunData.ShotAngleRandomness);
      // A bullet deals its damage at this gear's power.
      if (engine::GameObject* made = context->Spawn(bullet))
        for (IGear* gear : made->GetComponentsInChildren<IGear>(true)) gear->SetPower(power);
    }
  }
  // A shot costs one round, however many bullets it makes.
  if (--currentAmmo == 0) currentCooldown = cooldown;
}
