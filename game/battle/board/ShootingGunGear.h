#pragma once
// A gun on the board: a spawn loads its magazine, and while the magazine is
// not empty it fires at a random enemy every `DelayBetweenShots` (production
// waits meanwhile); leaving the fight empties the magazine.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "game/battle/board/GearSpawnerController.h"

class ShootingGunGear final : public GearSpawnerController {
 public:
  float gunDisplayRotation = -15;  // degrees between the drawn barrel and its aim
  GunComponent _gunData;

  GearType GetGearType() const override { return GearType::Spell; }
  float MaxProduction() const override { return std::numeric_limits<float>::infinity(); }
  // A spawn makes no object: it reloads.
  engine::GameObject* SpawnObjectNow(bool /*setPosition*/) override { return nullptr; }
  void ObjectSpawned(engine::GameObject* /*go*/) override { currentAmmo = _gunData.ShotsPerMagazine; }
  std::string GetProductionDisplayText(float output) const override;
  void StateChanged(GameState state) override;
  void SimulationStep(float dt) override;

  int32_t CurrentAmmo() const { return currentAmmo; }

 protected:
  void Start() override;

 private:
  void ShootGun();

  engine::Ref<engine::GameObject> targetEnemy;
  float currentDelay = 0;
  int32_t currentAmmo = 0;
};
