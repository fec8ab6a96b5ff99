/*
 * Drives the main menu's tab bar with clicks and frame-by-frame waits, and checks results in the
 * game's objects and in the drawn pixels. A walk first waits out the menu's entry, which also sets
 * the menu pointer that later steps read, then visits the tabs in bar order. A visit starts and
 * ends on the home tab, so its checks can count on that. The last lock bubble is remembered
 * between visits to tell a new one from an old one. A fatal check leaves only its own function, so
 * nested calls are wrapped to stop the walk.
 */
#include "window/support/TabWalk.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Png.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/meta/menu/locks/FeatureLocker.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "window/support/LayoutAudit.h"
#include "window/WindowTest.h"

namespace testing_support {

namespace {

using engine::GameObject;
using engine::Rect;

// The level counter from which a player finds each tab open.
const std::map<TabId, int32_t>& TabOpeningLevels() {
  static const std::map<TabId, int32_t> levels{{TabId::Root, 0},  {TabId::IAPShop, 1}, {TabId::Deck, 2},
                                               {TabId::Gacha, 3}, {TabId::Skill, 4},   {TabId::Boss, 5}};
  return levels;
}

// Frames a person gives a tab or a popup to answer a press: a second.
constexpr int kAnswerFrames = 60;
// Frames a popup's or a screen's opening animation takes to settle.
constexpr int kSettleFrames = 20;
// The menu's entry after a battle: its popups one after another.
constexpr int kEntryFrames = 3600;
// Drawn pixels that make a text: a few glyphs' worth.
constexpr int kTextPixels = 20;

// The popup system's popups that are open, oldest first.
std::vector<Popup*> OpenPopups() {
  // Also empty when there is no UI manager or popup system yet. The pointers are raw, so use them
  // before running more frames, or put them in a Ref first.
  std::vector<Popup*> open;
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->PopupSystem()) return open;
  for (const engine::Ref<Popup>& popup : ui->PopupSystem()->ActivePopups())
    if (popup && popup->IsOpen()) open.push_back(popup.Get());
  return open;
}

// The oldest open popup of type P, or null. With two of the same type open, the newer one is found
// only after the older has closed.
template <class P>
P* OpenPopup() {
  for (Popup* popup : OpenPopups())
    if (auto* typed = dynamic_cast<P*>(popup)) return typed;
  return nullptr;
}

// Whether a scroll view that `go` scrolls in clips any of it away.
bool ClippedOut(const GameObject& go, const Rect& at) {
  // Starts at the parent, so a scroll view never counts as clipping itself, and climbs to the
  // root, so nested views are each tested.
  for (const engine::Transform* t = go.GetTransform().Parent(); t; t = t->Parent()) {
    const auto* scroll = t->GetGameObject().GetComponent<engine::ScrollRect>();
    if (!scroll) continue;
    // A scroll view without a viewport of its own clips at its own rectangle.
    const GameObject& viewport = scroll->viewport ? scroll->viewport->GetGameObject() : scroll->GetGameObject();
    const Rect shown = WindowReach::UiScreenRect(viewport);
    // Crossing one edge is enough, touching it is not: in a view from x 0 to 100, an item from 90
    // to 110 is clipped and one from 80 to 100 is not.
    if (at.xMin() < shown.xMin() || at.yMin() < shown.yMin() || at.xMax() > shown.xMax() || at.yMax() > shown.yMax())
      return true;
  }
  return false;
}

}  // namespace

// The test is held by reference, so it must outlive the walk.
TabWalk::TabWalk(WindowTest& test, std::string stage) : test_(test), stage_(std::move(stage)) {}

std::set<TabId> TabWalk::OpenAtLevel(int32_t levelCounter) {
  std::set<TabId> open;
  // The levels are inclusive: counter 3 opens Root, IAPShop, Deck and Gacha, counter 0 only Root,
  // and a negative counter nothing.
  for (const auto& [id, level] : TabOpeningLevels())
    if (levelCounter >= level) open.insert(id);
  return open;
}

void TabWalk::Walk() {
  // The counter is read before the menu settles, so the expected tabs are fixed before the first
  // popup is handled.
  const GameParams* params = CairnManager::Find<GameParams>();
  ASSERT_NE(params, nullptr) << "the player's records are loaded";
  Walk(OpenAtLevel(params->AnalyticsTracking));
}

void TabWalk::Walk(const std::set<TabId>& open) {
  // Must come first: it sets menu_, which the tab loop below dereferences.
  ASSERT_NO_FATAL_FAILURE(SettleMenu());
  // Gathers the ids met on the bar. A tab on the bar but not in `open` is walked as locked; an id
  // in `open` but not on the bar would otherwise go unnoticed.
  std::set<TabId> seen;
  for (const engine::Ref<Tab>& tab : menu_->TabsController()->_tabs) {
    ASSERT_TRUE(tab) << "a tab of the bar is gone";
    SCOPED_TRACE(stage_ + ": the " + TabName(*tab) + " tab");
    seen.insert(tab->Id);
    if (open.contains(tab->Id)) {
      ASSERT_NO_FATAL_FAILURE(WalkOpenTab(*tab));
    } else {
      ASSERT_NO_FATAL_FAILURE(WalkLockedTab(*tab));
    }
  }
  for (TabId id : open) EXPECT_TRUE(seen.contains(id)) << "the bar has the tab " << static_cast<int>(id);
  // The last lock reason goes by itself: the walk leaves the menu as it found it.
  ASSERT_TRUE(test_.ShowUntil([&] { return !lastBubble_ || !lastBubble_->IsOpen(); }, 5 * kAnswerFrames))
      << stage_ << ": the lock reason goes away";
}

std::string TabWalk::TabName(const Tab& tab) { return tab.GetGameObject().GetName(); }

// Saves the picture and returns the same pixels, so the caller's checks judge the very frame on
// disk. The checks here are non-fatal because a function that returns a value cannot use the fatal
// ones.
engine::PixelBuffer TabWalk::Shot(const std::string& name) {
  engine::PixelBuffer pixels = test_.Screenshot();
  // The folder hangs on the running binary's own path, not on the working directory. With stage
  // "win-1", the name "locked-X" gives the file win-1-locked-X.png.
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots" /
      ("tabs-" + SizeText({test_.window->Width(), test_.window->Height()}));
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(engine::WritePng((folder / (stage_ + "-" + name + ".png")).string(), pixels));
  EXPECT_TRUE(test_.NoTextCut()) << name;
  return pixels;
}

void TabWalk::SettleMenu() {
  ASSERT_TRUE(test_.ShowUntil(
      [] {
        MainMenuScreen* menu = MainMenuScreen::Instance();
        return menu && menu->IsActiveAndEnabled();
      },
      kEntryFrames))
      << stage_ << ": the menu comes up";
  menu_ = MainMenuScreen::Instance();
  // The entry's popups, each as a person meets it, until the menu takes presses.
  for (int frame = 0; frame < kEntryFrames; ++frame) {
    // Fetched anew each turn, because handling one popup may close it or let the next one open.
    const std::vector<Popup*> open = OpenPopups();
    // No open popup is not enough: the state must be Pregame and the BurnAwayCanvas object gone.
    // The loop's limit counts turns, and a turn that handles a popup runs many frames.
    if (open.empty() && WindowTest::CurrentState() == GameStateManager::GameState::Pregame &&
        !GameObject::Find("BurnAwayCanvas"))
      break;
    // Looked for anywhere in the list and before the tap case, because this popup closes by
    // itself. The tap case looks only at the newest popup; one that fits neither case just gets
    // another frame.
    if (OpenPopup<FeatureUnlockedPopup>()) {
      ASSERT_NO_FATAL_FAILURE(WatchUnlockLand());
    } else if (!open.empty() && open.back()->Data() &&
               open.back()->Data()->BackdropUsage == BackdropUsage::TriggerEvent) {
      ASSERT_NO_FATAL_FAILURE(TapBeside(*open.back()));
    } else {
      test_.WindowFrame();
    }
  }
  // The message is built only when the check fails, so back() is not called on an empty list.
  ASSERT_TRUE(OpenPopups().empty()) << stage_ << ": the popup " << OpenPopups().back()->GetGameObject().GetName()
                                    << " stays in the way of the menu";
  ASSERT_EQ(WindowTest::CurrentState(), GameStateManager::GameState::Pregame)
      << stage_ << ": the menu's entry ends and the menu takes presses";
  // The menu's lessons start as its entry ends; a person follows one before looking around.
  test_.WindowFrames(kSettleFrames);
  // Without a tutorial system there is no lesson to wait for, and the walk goes on.
  if (const TutorialSystem* tutorials = TutorialSystem::Instance(); tutorials && tutorials->CurrentTutorial())
    FAIL() << stage_ << ": the lesson " << engine::json::EnumToString(tutorials->CurrentTutorial()->Id())
           << " runs over the menu: follow it before walking the tabs";
  // The locked-tab checks rely on this, as they expect the current tab to still be Root after the
  // press.
  ASSERT_EQ(menu_->TabsController()->CurrentTabId(), TabId::Root) << stage_ << ": the menu opens on its home tab";
  ASSERT_NO_FATAL_FAILURE(ExpectHomeShown());
}

void TabWalk::WatchUnlockLand() {
  // Held as a Ref because the popup can go away while frames run; a null one counts as closed
  // below.
  engine::Ref<FeatureUnlockedPopup> popup = OpenPopup<FeatureUnlockedPopup>();
  engine::Ref<FeatureLocker> unlocking;
  // If several lockers are unlocking at once, the last one found is taken.
  for (FeatureLocker* locker : engine::Object::FindObjectsOfType<FeatureLocker>())
    if (locker->IsUnlocking()) unlocking = locker;
  ASSERT_NE(unlocking, nullptr) << stage_ << ": the feature-unlocked popup celebrates a feature of the menu";
  const std::string name = unlocking->GetGameObject().GetName();
  SCOPED_TRACE(stage_ + ": the unlock of " + name);
  // Its text and icon while they stand in the middle, before the flight.
  test_.WindowFrames(kSettleFrames);
  ASSERT_TRUE(popup && popup->IsOpen()) << "the popup stays until its icon has flown";
  const engine::PixelBuffer shown = Shot("unlock-" + name);
  ASSERT_NE(popup->_text, nullptr);
  ExpectReadable(popup->_text->GetGameObject(), shown, "the unlock's text");
  ExpectNoFault(popup->GetGameObject(), "the feature-unlocked popup");
  // It closes itself when its icon lands on the feature: a person watches.
  ASSERT_TRUE(test_.ShowUntil([&] { return !popup || !popup->IsOpen(); }, 10 * kAnswerFrames))
      << "the icon lands and the popup closes";
  EXPECT_TRUE(unlocking && unlocking->HasAccess()) << name << " is open once its unlock has landed";
}

void TabWalk::TapBeside(Popup& popup) {
  std::string name = popup.GetGameObject().GetName();
  // Cuts from the marker to the end of the name, so "Offer(Clone)" becomes "Offer" in the file
  // name and messages.
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  engine::Ref<Popup> tapped = &popup;
  test_.WindowFrames(kSettleFrames);
  // The popup may have closed by itself while settling. That is no failure: the caller's loop
  // looks again at what is open.
  if (!tapped || !tapped->IsOpen()) return;
  const PopupSystem* popups = UIManager::Instance()->PopupSystem();
  ASSERT_TRUE(popups->_backdrop) << name;
  const GameObject& backdrop = popups->_backdrop->GetGameObject();
  // The first point from the top of the window where the dimmed backdrop shows.
  const float width = static_cast<float>(test_.window->Width());
  const float height = static_cast<float>(test_.window->Height());
  // Rows are 20 pixels apart, each tried at the middle, the left and the right. A window 600 high
  // gives y = 590, 570, down to 10, so 30 rows and 90 points.
  for (float y = height - 10; y > 0; y -= 20)
    for (float x : {width / 2, 10.0f, width - 10}) {
      // Only a point whose raycast hits the backdrop object itself will do; where the popup or
      // something else is hit, the tap would not land beside it.
      if (engine::EventSystem::Raycast({x, y}) != &backdrop) continue;
      // Taken before the click, which is meant to close the popup.
      Shot("popup-" + name);
      test_.Click({x, y});
      ASSERT_TRUE(test_.ShowUntil([&] { return !tapped || !tapped->IsOpen(); }, kAnswerFrames))
          << stage_ << ": a tap beside " << name << " closes it";
      return;
    }
  FAIL() << stage_ << ": " << name << " covers the window: no tap beside it closes it";
}

void TabWalk::Press(const GameObject& target, const std::string& what) {
  Rect at;
  // Reach fills `at`, so a failure must stop here, before a click at an unset place.
  ASSERT_TRUE(test_.Reach(target, at)) << what;
  test_.Click(at.center());
}

void TabWalk::WalkOpenTab(const Tab& tab) {
  const std::string name = TabName(tab);
  ASSERT_NO_FATAL_FAILURE(Press(tab.GetGameObject(), "the " + name + " tab"));
  // The id and the screen are both awaited, so a switched id alone does not pass. A null Screen
  // keeps the wait going instead of being dereferenced.
  ASSERT_TRUE(test_.ShowUntil(
      [&] {
        return menu_->TabsController()->CurrentTabId() == tab.Id && tab.Screen &&
               tab.Screen->GetGameObject().ActiveInHierarchy();
      },
      kAnswerFrames))
      << "the " << name << " tab opens its screen";
  // Lets the opening animation end, so that rectangles and pixels are not measured in mid-motion.
  test_.WindowFrames(kSettleFrames);
  const engine::PixelBuffer shown = Shot(name);
  ASSERT_NO_FATAL_FAILURE(ExpectDrawn(tab.Screen->GetGameObject(), shown, "the " + name + " tab's screen"));
  ExpectNoFault(tab.Screen->GetGameObject(), "the " + name + " tab's screen");
  // The next tab's visit expects to start from home; after the home tab itself there is nothing to
  // go back from.
  if (tab.Id != TabId::Root) ASSERT_NO_FATAL_FAILURE(BackHome());
}

void TabWalk::WalkLockedTab(const Tab& tab) {
  const std::string name = TabName(tab);
  ASSERT_NO_FATAL_FAILURE(Press(tab.GetGameObject(), "the " + name + " tab"));
  // A new bubble: it closes the previous tab's, if that one still shows.
  InfoPopupController* bubble = nullptr;
  // While the previous bubble is still open, the search returns that older one, so the wait ends
  // only once it has closed and the new one is up.
  ASSERT_TRUE(test_.ShowUntil(
      [&] { return (bubble = OpenPopup<InfoPopupController>()) != nullptr && bubble != lastBubble_.Get(); },
      kAnswerFrames))
      << "a press on the locked " << name << " tab tells why it is locked";
  // Kept for the next locked tab's comparison and for the wait at the end of the walk.
  lastBubble_ = bubble;
  test_.WindowFrames(kSettleFrames);
  const engine::PixelBuffer shown = Shot("locked-" + name);
  ASSERT_TRUE(bubble->rootRect && bubble->displayText);
  ExpectReadable(bubble->displayText->GetGameObject(), shown, "the lock reason");
  EXPECT_EQ(menu_->TabsController()->CurrentTabId(), TabId::Root) << "the locked " << name << " tab does not open";
  // A tab without a screen passes this check too.
  EXPECT_FALSE(tab.Screen && tab.Screen->GetGameObject().ActiveInHierarchy())
      << "the locked " << name << " tab's screen stays closed";
  ASSERT_NO_FATAL_FAILURE(ExpectHomeShown());
}

void TabWalk::BackHome() {
  // Finds the home tab by its id, so its place on the bar does not matter.
  for (const engine::Ref<Tab>& tab : menu_->TabsController()->_tabs)
    if (tab && tab->Id == TabId::Root) {
      ASSERT_NO_FATAL_FAILURE(Press(tab->GetGameObject(), "the home tab"));
      ASSERT_TRUE(test_.ShowUntil([&] { return menu_->TabsController()->CurrentTabId() == TabId::Root; },
                                  kAnswerFrames))
          << "the home tab brings the menu back";
      test_.WindowFrames(kSettleFrames);
      ASSERT_NO_FATAL_FAILURE(ExpectHomeShown());
      return;
    }
  FAIL() << "the bar has no home tab";
}

void TabWalk::ExpectHomeShown() {
  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->GetGameObject().ActiveInHierarchy()) << "the home screen shows";
  // Uses a fresh screenshot that is not saved to disk.
  ASSERT_NO_FATAL_FAILURE(ExpectDrawn(home->GetGameObject(), test_.Screenshot(), "the home screen"));
}

// A screen is drawn when it lies wholly in the window and each of its texts
// and buttons that it shows (not scrolled out of a view) is drawn over the
// background: a tenth of each button at least (an icon's outline), a few
// glyphs' pixels of each text.
void TabWalk::ExpectDrawn(const GameObject& screen, const engine::PixelBuffer& shown, const std::string& what) {
  const int32_t width = test_.window->Width(), height = test_.window->Height();
  const Rect whole = WindowReach::UiScreenRect(screen);
  ASSERT_TRUE(screen.ActiveInHierarchy()) << what << " is hidden";
  ASSERT_TRUE(WindowReach::Inside(whole, width, height))
      << what << " at " << WindowReach::Describe(whole) << " is not wholly inside the window";
  // Counts the texts and buttons really checked, so a screen where all were skipped fails instead
  // of passing unseen.
  int keys = 0;
  auto expectOver = [&](const GameObject& go, int least, const char* kind) {
    const Rect at = WindowReach::UiScreenRect(go);
    // An element partly outside the window or its scroll view is skipped, not failed, and does not
    // count as a key.
    if (!WindowReach::Inside(at, width, height) || ClippedOut(go, at)) return;
    ++keys;
    EXPECT_GE(WindowTest::CountOther(shown, at, WindowTest::kBackground), least)
        << what << ": its " << kind << " " << go.GetName() << " at " << WindowReach::Describe(at) << " is not drawn";
  };
  for (const engine::Button* button : screen.GetComponentsInChildren<engine::Button>())
    if (button->GetGameObject().ActiveInHierarchy()) {
      const Rect at = WindowReach::UiScreenRect(button->GetGameObject());
      // A button of 100 by 50 has 5000 pixels and needs 500 that differ from the background.
      expectOver(button->GetGameObject(), static_cast<int>(at.width * at.height / 10), "button");
    }
  for (const engine::Text* text : screen.GetComponentsInChildren<engine::Text>())
    if (text->Enabled() && text->GetGameObject().ActiveInHierarchy() && !text->GetText().empty())
      expectOver(text->GetGameObject(), kTextPixels, "text");
  EXPECT_GT(keys, 0) << what << " shows no text and no button";
}

// A text in a bubble or a popup: inside the window, and its glyphs drawn
// over what lies behind them (the colour at its rectangle's corner).
void TabWalk::ExpectReadable(const GameObject& label, const engine::PixelBuffer& shown, const std::string& what) {
  const auto* text = label.GetComponent<engine::Text>();
  // Fatal because `text` is dereferenced next; the two checks after it are not, so both can
  // report.
  ASSERT_NE(text, nullptr) << what;
  EXPECT_TRUE(label.ActiveInHierarchy() && text->Enabled()) << what << " is hidden";
  EXPECT_FALSE(text->GetText().empty()) << what << " says nothing";
  const Rect at = WindowReach::UiScreenRect(label);
  ASSERT_TRUE(WindowReach::Inside(at, test_.window->Width(), test_.window->Height()))
      << what << " at " << WindowReach::Describe(at) << " is not wholly inside the window";
  // Sampled one pixel in from the corner, so that the point lies inside the rectangle and not on
  // its edge.
  const uint32_t behind = WindowTest::PixelAt(shown, {at.xMin() + 1, at.yMin() + 1});
  // Stricter than for a screen's texts: exactly 20 differing pixels fail here but pass there.
  EXPECT_GT(WindowTest::CountOther(shown, at, behind), kTextPixels)
      << what << " \"" << text->GetText() << "\" is not drawn as text";
}

void TabWalk::ExpectNoFault(const GameObject& root, const std::string& what) {
  LayoutAudit audit;
  std::string faults;
  const engine::Vector2 screen{static_cast<float>(test_.window->Width()), static_cast<float>(test_.window->Height())};
  // Joins all faults into one message, so a single failure lists them all and the walk continues.
  for (const std::string& fault : audit.Check(root, screen)) faults += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << what << ":" << faults;
}

}  // namespace testing_support
