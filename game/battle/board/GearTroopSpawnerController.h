#pragma once
// Troop spawners drop an allied troop into the battle; a capped spawner's
// troops make up for the cap with extra health once they land. The tower of
// skulls places a standing troop near the left of the view instead.
#include <string>

#include "engine/event/Event.h"
#include "game/battle/board/GearSpawnerController.h"

class GearTroopSpawnerController : public GearSpawnerController {
 public:
  // The highest displayed rate a troop spawner may use, per second.
  static constexpr float MaxTroopProduction = 0.75f;

  // With the landed troop, after its health was raised.
  engine::Event<engine::GameObject*> CharacterSpawned;
  std::string troop;  // the troop it spawns

  const std::string& Troop() const { return troop; }
  GearType GetGearType() const override { return GearType::Troop; }
  float MaxProduction() const override { return MaxTroopProduction; }
  void ObjectSpawned(engine::GameObject* /*go*/) override {}

 protected:
  BoardSpawnRequest MakeSpawnRequest(bool setPosition) override;
};

class GearTowerOfSkullsController final : public GearTroopSpawnerController {
 public:
  // Bounds of the random offsets of the troop's place (world units).
  engine::Vector2 _randomXOffsetRange{-0.5f, 0.5f};

 protected:
  BoardSpawnRequest MakeSpawnRequest(bool setPosition) override;
};
