#pragma once
// The power of the player's deck, as the end-of-battle bookkeeping reports it.
// The gear service implements it and is found in the game context
// (`GearSystem::Value` finds it too); without one the deck has no power.
class IGearSystem {
 public:
  virtual ~IGearSystem() = default;
  virtual double GetTotalPower() const = 0;
};
