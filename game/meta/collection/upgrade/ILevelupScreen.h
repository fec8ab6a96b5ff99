#pragma once
// The sacrifice level-up grid as the tutorials see it: what is selected, the
// gear being upgraded, the shown cards, and a scroll that brings a card into
// view. The deck tab's level-up module and the standalone level-up screen
// both are one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

class Gear;

namespace Items {

class GearView;

class ILevelupScreen {
 public:
  virtual ~ILevelupScreen() = default;
  // The scene object that implements it.
  virtual engine::Behaviour& Object() = 0;
  virtual std::vector<std::shared_ptr<Gear>> SelectedGears() const = 0;
  virtual const std::shared_ptr<Gear>& LevelingUpGear() const = 0;
  // The grid's shown cards, by element index.
  virtual std::vector<GearView*> GetViews() const = 0;
  // The selection takes the preview to the rank's maximum level.
  virtual bool IsPreviewMaxLevel() const = 0;
  virtual void ScrollToGear(GearView& card, std::function<void()> onComplete) = 0;
};

}  // namespace Items
