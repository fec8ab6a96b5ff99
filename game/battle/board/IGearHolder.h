#pragma once
// Every place a gear can sit in: a peg, a shop slot, the deadzone.
namespace engine {
class GameObject;
}
class GearController;

class IGearHolder {
 public:
  virtual ~IGearHolder() = default;
  virtual engine::GameObject& HolderObject() const = 0;
  virtual float DefaultRotation() const = 0;  // degrees
  virtual float ScaleMultiplier() const = 0;
  virtual bool CanBeUsedInSwaps() const = 0;
  // Called only by the gear taking or leaving the holder (`GearController::SetCurrentGearHolder`).
  virtual void RemoveGear(GearController* gear) = 0;
  virtual void AddGear(GearController* gear) = 0;
};

// Anything carrying a battle power: gears and the objects they spawn.
class IGear {
 public:
  virtual ~IGear() = default;
  virtual double Power() const = 0;
  virtual void SetPower(double power) = 0;
};
