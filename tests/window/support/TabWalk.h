#pragma once
// The main menu's tab bar walked as a person walks it, for the window tests:
// from the home tab, each tab of the bar is found where it is drawn
// (WindowReach) and pressed with SDL pointer events. An open tab shows its
// screen: drawn inside the window with its texts and buttons, screenshot
// under the build folder (tabs-<size>/<stage>-<tab>.png) and found sound by
// the layout audit; then the home tab brings the home screen back. A locked
// tab shows its lock reason in a readable bubble and the menu stays on the
// home tab.
//
// Coming back to the menu, the walk first waits for the menu's entry to
// end as a person waits: it watches each feature-unlocked popup land on its
// tab (which must then be open) and taps away a popup that closes on a tap
// beside it (the offers the menu shows on entry). Any other popup, or a
// lesson of the tutorial running over the menu, in the way fails the walk:
// a scripted player follows the lesson first.
//
//   ASSERT_NO_FATAL_FAILURE(testing_support::TabWalk(*this, "win-1").Walk());
#include <cstdint>
#include <set>
#include <string>

#include "game/meta/menu/InfoPopupController.h"
#include "game/ui/screens/Tab.h"

class MainMenuScreen;

namespace engine {
class GameObject;
struct PixelBuffer;
}  // namespace engine

namespace testing_support {

class WindowTest;

class TabWalk {
 public:
  // `stage` names the screenshots: where the player stands in the game.
  TabWalk(WindowTest& test, std::string stage);

  // The tabs a player finds open at a level counter: home always, the shop
  // from 1, the deck from 2, the summon from 3, the skills from 4 and the
  // bosses from 5.
  static std::set<TabId> OpenAtLevel(int32_t levelCounter);

  // Walks the tabs expecting those open that the player's level counter
  // opens. Call under ASSERT_NO_FATAL_FAILURE.
  void Walk();
  // Walks the tabs expecting `open` open and every other tab locked.
  void Walk(const std::set<TabId>& open);
  // Only the menu's entry, as the walk starts: the menu on its home tab,
  // taking presses, with nothing in the way.
  void SettleMenu();

 private:
  void WatchUnlockLand();
  void TapBeside(Popup& popup);
  void WalkOpenTab(const Tab& tab);
  void WalkLockedTab(const Tab& tab);
  void BackHome();
  void Press(const engine::GameObject& target, const std::string& what);
  void ExpectHomeShown();
  void ExpectDrawn(const engine::GameObject& screen, const engine::PixelBuffer& shown, const std::string& what);
  void ExpectReadable(const engine::GameObject& bubble, const engine::PixelBuffer& shown, const std::string& what);
  void ExpectNoFault(const engine::GameObject& root, const std::string& what);
  engine::PixelBuffer Shot(const std::string& name);
  static std::string TabName(const Tab& tab);

  WindowTest& test_;
  std::string stage_;
  MainMenuScreen* menu_ = nullptr;
  engine::Ref<InfoPopupController> lastBubble_;
};

}  // namespace testing_support
