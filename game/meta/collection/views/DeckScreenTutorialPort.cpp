/*
 * Gives the tutorials a narrow view of the deck screen: cards, slots, scrolling, and opening and
 * closing. It installs itself as the port on Awake and uninstalls on destruction, and in between
 * turns the deck's opened and closed events into one event carrying true or false. Queries look
 * the deck up again at each call and hand out cards built from its views. With no deck they answer
 * with a neutral value such as false, null or an empty list.
 */
#include "game/meta/collection/views/DeckScreenTutorialPort.h"

#include "game/meta/collection/views/DeckScreen.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/collection/views/DeckViews.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace Items {

namespace {

TutorialGearCard CardOf(const GearView& view) {
  return {view.AssociatedGear(), view._button, view.Root(), view._notifNew && view._notifNew->ActiveSelf()};
}

}  // namespace

void DeckScreenTutorialPort::Awake() {
  // Installed before the deck is looked up, so the port can be reached even when there is no deck
  // to subscribe to.
  TutorialPort<IDeckScreenPort>::Install(this);
  DeckScreen* deck = Deck();
  if (!deck) return;
  _opened = deck->Opened().Subscribe([this] { _deckScreenShown.Invoke(true); });
  _closed = deck->Closed().Subscribe([this] { _deckScreenShown.Invoke(false); });
}

void DeckScreenTutorialPort::OnDestroy() { TutorialPort<IDeckScreenPort>::Uninstall(this); }

bool DeckScreenTutorialPort::IsDeckScreenOpen() const {
  const DeckScreen* deck = Deck();
  return deck && deck->GetGameObject().ActiveInHierarchy();
}

std::shared_ptr<Gear> DeckScreenTutorialPort::UpgradingGear() const {
  const DeckScreen* deck = Deck();
  return deck ? deck->UpgradingGear : nullptr;
}

std::vector<TutorialGearCard> DeckScreenTutorialPort::GetViews() const {
  std::vector<TutorialGearCard> cards;
  if (const DeckScreen* deck = Deck())
    for (const GearView* view : deck->GetViews())
      if (view) cards.push_back(CardOf(*view));
  return cards;
}

// An empty slot's card carries no gear.
std::vector<TutorialGearCard> DeckScreenTutorialPort::GetSlotViews() const {
  std::vector<TutorialGearCard> cards;
  if (const DeckScreen* deck = Deck())
    for (const auto& slot : deck->Slots()) {
      if (!slot || !slot->View) {
        // A blank card keeps the result aligned with the slots: with the second of three slots
        // missing, the third is still at index 2.
        cards.emplace_back();
        continue;
      }
      TutorialGearCard card = CardOf(*slot->View);
      // The button and root stay, so an empty slot can still be pointed at.
      if (slot->IsEmpty()) card.gear = nullptr;
      cards.push_back(std::move(card));
    }
  return cards;
}

engine::Event<>& DeckScreenTutorialPort::OnEquipAnimationEnd() {
  DeckScreen* deck = Deck();
  // The fallback event keeps the returned reference valid without a deck.
  return deck ? deck->OnEquipAnimationEnd : _noEquipAnimation;
}

void DeckScreenTutorialPort::ScrollToGear(const std::shared_ptr<Gear>& gear, std::function<void()> onComplete,
                                          bool center) {
  if (DeckScreen* deck = Deck()) return deck->ScrollToGear(gear, std::move(onComplete), center);
  // Without a deck there is nothing to scroll, so the callback runs at once and a waiting step can
  // go on.
  if (onComplete) onComplete();
}

std::optional<TutorialGearCard> DeckScreenTutorialPort::GetGearView(const std::shared_ptr<Gear>& gear) const {
  const DeckScreen* deck = Deck();
  const GearView* view = deck ? deck->GetGearView(gear) : nullptr;
  if (!view) return std::nullopt;
  return CardOf(*view);
}

bool DeckScreenTutorialPort::ScrollToVerticalPosition(float position, float duration, engine::Ease ease,
                                                      std::function<void()> onComplete) {
  const DeckScreen* deck = Deck();
  engine::ScrollRect* scroll = deck ? deck->ScrollRect() : nullptr;
  // False means that no tween started and onComplete will not be called, unlike in ScrollToGear.
  if (!scroll) return false;
  engine::DOVerticalNormalizedPos(*scroll, position, duration).SetEase(ease).OnComplete(std::move(onComplete));
  return true;
}

const engine::RectTransform* DeckScreenTutorialPort::Viewport() const {
  const DeckScreen* deck = Deck();
  const engine::ScrollRect* scroll = deck ? deck->ScrollRect() : nullptr;
  if (!scroll) return nullptr;
  if (scroll->viewport) return scroll->viewport.Get();
  // With no viewport set, the scroll rect's own transform stands for the visible area.
  return dynamic_cast<const engine::RectTransform*>(&scroll->GetTransform());
}

bool DeckScreenTutorialPort::IsAnimating() const {
  const DeckScreen* deck = Deck();
  return deck && deck->IsAnimating();
}

void DeckScreenTutorialPort::PlaySlotUnlockAnimation(int32_t slot) {
  const DeckScreen* deck = Deck();
  if (!deck || slot < 0 || slot >= static_cast<int32_t>(deck->Slots().size())) return;
  if (GearSlotView* view = deck->Slots()[static_cast<size_t>(slot)].Get()) view->UnlockAnimation();
}

engine::Button* DeckScreenTutorialPort::ActionViewAddButton() const {
  const DeckScreen* deck = Deck();
  const GearActionView* panel = deck ? deck->ActionView() : nullptr;
  // Null while the panel is closed, even if the button exists.
  return panel && panel->IsOpen() && panel->Add ? panel->Add->_button.Get() : nullptr;
}

}  // namespace Items
