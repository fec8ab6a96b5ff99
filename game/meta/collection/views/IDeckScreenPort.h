#pragma once
// What the tutorials ask of the deck tab's deck screen: whether it is open
// (and the event of it opening, true, or closing, false), the gear whose panel
// it opened last, its grid's shown cards in grid order and its deck slots' cards, the scroll to a gear's
// card or to a position of the list, whether an equip animation runs and the
// event of its end, a slot's unlock animation and the action panel's Add button.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/tween/Ease.h"
#include "game/meta/collection/TutorialGearCard.h"

namespace engine {
class RectTransform;
}  // namespace engine

class IDeckScreenPort {
 public:
  virtual ~IDeckScreenPort() = default;
  virtual bool IsDeckScreenOpen() const = 0;
  virtual engine::Event<bool>& OnDeckScreenShown() = 0;
  virtual std::shared_ptr<Gear> UpgradingGear() const = 0;
  virtual std::vector<TutorialGearCard> GetViews() const = 0;
  // The cards of the deck's slots, in slot order (an empty slot's has no gear).
  virtual std::vector<TutorialGearCard> GetSlotViews() const = 0;
  // `onComplete` runs when the scroll has ended (at once when none is needed).
  virtual void ScrollToGear(const std::shared_ptr<Gear>& gear, std::function<void()> onComplete, bool center) = 0;
  // The grid's card of a gear out of the deck; none while it is not shown.
  virtual std::optional<TutorialGearCard> GetGearView(const std::shared_ptr<Gear>& gear) const = 0;
  // Tweens the list to a vertical position (0 bottom, 1 top), `onComplete` at
  // its end; false, with nothing called, when the screen has no scroll view.
  virtual bool ScrollToVerticalPosition(float position, float duration, engine::Ease ease,
                                        std::function<void()> onComplete) = 0;
  // The list's viewport; null when the screen has no scroll view.
  virtual const engine::RectTransform* Viewport() const = 0;
  virtual bool IsAnimating() const = 0;
  virtual engine::Event<>& OnEquipAnimationEnd() = 0;
  virtual void PlaySlotUnlockAnimation(int32_t slot) = 0;
  // Null while the action panel is closed.
  virtual engine::Button* ActionViewAddButton() const = 0;
};
