#pragma once
// Spells that fly to a troop and are eaten by it: the haunch of meat and the
// star power up an ally that has none yet (the last such ally of the list,
// following it for 0.25 s), the pain pepper sets an enemy near it burning
// (10 units a second from where it started). And the watering can, which
// speeds up a producing gear of the board for a while.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "game/battle/spells/SpellRules.h"

class AudioSourceVariable;
class GearSpawnerController;

// The meat and the star: the same flight, a different flag and effect.
class SpellAllyPickup : public engine::Behaviour {
 public:
  engine::Ref<AudioSourceVariable> chompSource;  // plays when eaten, left behind for 2 s
  engine::Ref<TroopController> targetCharacter;
  float lerp = 0;
  engine::Vector3 startingPosition;

 protected:
  void Start() override;
  void Update() override;
  virtual void TakeFigures() = 0;
  virtual bool Has(const TroopController& troop) const = 0;
  virtual void Eat(TroopController& troop) = 0;

 private:
  SpellRules::StateWatch watch_;
};

class SpellHaunchOfMeatPowerupController final : public SpellAllyPickup {
 public:
  HaunchOfMeatComponent _data;

 protected:
  void TakeFigures() override;
  bool Has(const TroopController& troop) const override;
  void Eat(TroopController& troop) override;
};

class SpellStarPowerupController final : public SpellAllyPickup {
 public:
  StarComponent _data;

 protected:
  void TakeFigures() override;
  bool Has(const TroopController& troop) const override;
  void Eat(TroopController& troop) override;
};

// Chooses the last enemy within 1.5 along x that burns from no pepper and
// is awaited by none, and marks only that one as awaited; a pepper that
// leaves before it arrives takes its mark back.
class SpellPainPepperController final : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float Reach = 1.5f;
  engine::Ref<AudioSourceVariable> chompSource;
  const engine::Prefab* flamingDOTController = nullptr;  // the burn it leaves on its enemy
  engine::Ref<TroopController> targetCharacter;
  float lerp = 0;
  engine::Vector3 startingPosition;
  DOTComponent _dOTComponent;
  double _damage = 0;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Choose();
  SpellRules::StateWatch watch_;
  bool eaten_ = false;
};

class SpellWateringCanController final : public engine::Behaviour {
 public:
  engine::Vector3 offset{0, 1, 0};
  float motionTime = 2;
  float exitLength = 0.5f;  // seconds of the exit animation after the boost, ended by its event
  bool isWatering = false;
  engine::Ref<GearSpawnerController> targetController;
  WateringCanComponent _data;

  // The end of the can's exit animation.
  void OnExitAnimationCompleted();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Water();
  SpellRules::StateWatch watch_;
};
