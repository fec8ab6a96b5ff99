#pragma once
// The deck power the chapter mode asks for at a level, which the upgrade
// tooltip weighs the deck against. The battle's difficulty service implements
// it and is found in the game context; without one no tooltip is shown.
#include <cstdint>

class IRequiredPlayerPower {
 public:
  virtual ~IRequiredPlayerPower() = default;
  virtual int32_t GetChapterRequiredPlayerPower(int32_t level) = 0;
};
