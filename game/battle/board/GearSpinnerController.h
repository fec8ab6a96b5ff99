#pragma once
// The motors of the board. A spinner stands fixed on its peg and turns; each
// time one of its four teeth passes a neighbouring peg it pushes the gear
// there one rotation step, which spreads through that gear's chain. Every
// push that reaches a gear brakes the spinner a little; the brake fades at
// the acceleration rate. In a fight the base speed may decay, a speed burst
// can multiply it for a while, and the player's speed boost multiplies it.
#include <cstdint>

#include "game/battle/board/GearController.h"

class GearSpinnerController : public GearController {
 public:
  // Template values (degrees, degrees per second, seconds).
  float accelerationRatePerSecond = 90;
  float slowdownPerHit = 30;
  float maxSlowdownEffectPercentOfMaxSpeed = 0.8f;
  float upRotationValue = 0;
  float rightRotationValue = 90;
  float downRotationValue = 180;
  float leftRotationValue = 270;
  float rotationSpeedPerSecond = 90;
  float rotationSpeedPerSecondMin = 90;
  float timeUntilFullSlowdownReached = 30;
  float timeUntilFullSlowdownReachedDelay = 10;

  float AccelerationPerSecond() const { return accelerationRatePerSecond; }
  float RotationSpeedPerSecond() const { return rotationSpeedPerSecond; }
  float CurrentRotationSpeed() const { return currentRotationSpeed; }
  float NetRotationSlowdown() const { return netRotationSlowdown; }
  bool FullPowerActive() const { return fullPowerActive; }
  // Degrees turned in the last step.
  float LastAdvance() const { return lastAdvance; }

  bool RotateWithNeighbors() const override { return false; }
  bool JumpToTargetRotationOnPlacement() const override { return false; }
  void StateChanged(GameState state) override;
  void SimulationStep(float dt) override;

  void TriggerFullPower(float duration, float multiplier);
  void OnGearHit();
  // Puts the spinner at an angle (degrees) without pushing anything.
  void SetRotation(float degrees) { rotationValue = degrees; }

 protected:
  void Awake() override;
  // A spinner never moves or greys: only its scale eases.
  void Update() override;
  void UpdateRotation(float dt) override;

 private:
  float currentRotationSpeed = 90;
  double additionalRotationSpeed = 0;
  float fullPowerLerpValue = 0;
  bool fullPowerActive = false;
  float fullPowerTimer = 0;
  float rotationSpeedSlowdownTimer = 0;
  float netRotationSlowdown = 0;
  float fullPowerMultiplier = 2;
  float lastAdvance = 0;
};

class GearDefaultSpinnerController final : public GearSpinnerController {
 public:
  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return false; }
};
