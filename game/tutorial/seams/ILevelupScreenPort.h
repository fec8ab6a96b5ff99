#pragma once
// What the tutorials ask of the deck tab's level-up view: whether it is shown
// (null while the deck tab has none) and the gear it levels up.
#include <memory>

class Gear;

class ILevelupScreenPort {
 public:
  virtual ~ILevelupScreenPort() = default;
  virtual bool IsShown() const = 0;
  virtual std::shared_ptr<Gear> LevelingUpGear() const = 0;
};
