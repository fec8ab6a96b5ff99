#pragma once
// Spell spawners drop their spawn template, which inherits the gear's power.
// The tap spawner holds its spawn until the player taps the gear in a fight,
// then launches it above the middle of the view.
#include <limits>

#include "engine/event/Event.h"
#include "game/battle/board/GearSpawnerController.h"

class GearSpellSpawnerController : public GearSpawnerController {
 public:
  GearType GetGearType() const override { return GearType::Spell; }
  float MaxProduction() const override { return std::numeric_limits<float>::infinity(); }
  void ObjectSpawned(engine::GameObject* go) override;

 protected:
  void Start() override;

 private:
  // Counts the definition's first purchase in the player's gear record.
  void Purchased();
  engine::Subscription purchase;
};

class GearTapSpawnerController final : public GearSpawnerController {
 public:
  GearType GetGearType() const override { return GearType::Spell; }
  float MaxProduction() const override { return std::numeric_limits<float>::infinity(); }
  void ObjectSpawned(engine::GameObject* /*go*/) override {}
  // A full counter waits for a tap instead of bursting; the count is ignored.
  void DoSpawn(int32_t spawnNumber) override;
  void StateChanged(GameState state) override;
  void TryLaunch();
  // A press of the primary pointer at a world position (the board's input).
  void PointerPressed(engine::Vector2 worldPosition);
  bool TapToActivateShown() const { return tapToActivateShown; }

 protected:
  void Start() override;

 private:
  bool tapToActivateShown = false;
};
