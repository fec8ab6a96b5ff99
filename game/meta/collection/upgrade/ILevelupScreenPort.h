#pragma once
// What the tutorials ask of the deck tab's level-up view (null while the deck
// tab has none): whether it is shown, the gear it levels up, the gears chosen
// to be fed to it, its cards in screen order, the scroll to a card, and
// whether the preview has reached the gear's maximum level.
#include <functional>
#include <memory>
#include <vector>

#include "game/meta/collection/TutorialGearCard.h"

class ILevelupScreenPort {
 public:
  virtual ~ILevelupScreenPort() = default;
  virtual bool IsShown() const = 0;
  virtual std::shared_ptr<Gear> LevelingUpGear() const = 0;
  virtual std::vector<std::shared_ptr<Gear>> SelectedGears() const = 0;
  virtual std::vector<TutorialGearCard> GetViews() const = 0;
  virtual void ScrollToGear(const TutorialGearCard& card, std::function<void()> onComplete) = 0;
  virtual bool IsPreviewMaxLevel() const = 0;
};
