/*
 * Passes the tutorials' questions on to a level-up screen and turns its gear views into cards of
 * handles. The port holds a plain reference, so the screen must outlive it; the destructor
 * uninstalls the port.
 */
#include "game/meta/collection/upgrade/LevelupTutorialPort.h"

#include "game/meta/collection/views/GearView.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace Items {

LevelupTutorialPort::~LevelupTutorialPort() { TutorialPort<ILevelupScreenPort>::Uninstall(this); }

void LevelupTutorialPort::Install() { TutorialPort<ILevelupScreenPort>::Install(this); }

bool LevelupTutorialPort::IsShown() const { return _screen.Object().GetGameObject().ActiveInHierarchy(); }

// The New flag is copied at the time of the call, so a list kept for longer does not follow the
// tag.
std::vector<TutorialGearCard> LevelupTutorialPort::GetViews() const {
  std::vector<TutorialGearCard> cards;
  for (GearView* view : _screen.GetViews())
    if (view)
      cards.push_back({view->AssociatedGear(), view->_button, view->Root(), view->_notifNew && view->_notifNew->ActiveSelf()});
  return cards;
}

// A card that went away since it was read needs no scroll.
void LevelupTutorialPort::ScrollToGear(const TutorialGearCard& card, std::function<void()> onComplete) {
  // Cards carry no GearView, so the view is found again by its root transform. When none matches,
  // the callback runs at once and the caller is not left waiting.
  for (GearView* view : _screen.GetViews())
    if (view && card.root && view->Root() == card.root.Get()) return _screen.ScrollToGear(*view, std::move(onComplete));
  if (onComplete) onComplete();
}

}  // namespace Items
