#pragma once
// The tutorials' view of the deck screen: whether it shows, its cards and
// slots, the scroll to a gear, the end of an equip animation and the action
// panel's add button. Lives on the deck screen's object, installed for as
// long as the screen exists.
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/meta/collection/views/IDeckScreenPort.h"

namespace Items {

class DeckScreen;

class DeckScreenTutorialPort final : public engine::Behaviour, public IDeckScreenPort {
 public:
  bool IsDeckScreenOpen() const override;
  engine::Event<bool>& OnDeckScreenShown() override { return _deckScreenShown; }
  std::shared_ptr<Gear> UpgradingGear() const override;
  std::vector<TutorialGearCard> GetViews() const override;
  std::vector<TutorialGearCard> GetSlotViews() const override;
  void ScrollToGear(const std::shared_ptr<Gear>& gear, std::function<void()> onComplete, bool center) override;
  std::optional<TutorialGearCard> GetGearView(const std::shared_ptr<Gear>& gear) const override;
  bool ScrollToVerticalPosition(float position, float duration, engine::Ease ease,
                                std::function<void()> onComplete) override;
  const engine::RectTransform* Viewport() const override;
  bool IsAnimating() const override;
  engine::Event<>& OnEquipAnimationEnd() override;
  void PlaySlotUnlockAnimation(int32_t slot) override;
  engine::Button* ActionViewAddButton() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  DeckScreen* Deck() const { return GetComponent<DeckScreen>(); }

  engine::Event<bool> _deckScreenShown;
  engine::Event<> _noEquipAnimation;  // without a deck screen
  engine::Subscription _opened, _closed;
};

}  // namespace Items
