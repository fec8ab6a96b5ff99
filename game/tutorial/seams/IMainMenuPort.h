#pragma once
// What the tutorials ask of the main menu: whether its pre-game screen is
// open, and the event of it opening (true) or closing (false).
#include "engine/event/Event.h"

class IMainMenuPort {
 public:
  virtual ~IMainMenuPort() = default;
  virtual bool IsPreGameScreenOpen() const = 0;
  virtual engine::Event<bool>& OnPreGameScreenShown() = 0;
};
