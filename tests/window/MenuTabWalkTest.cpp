// The main menu's tabs walked by players at several stages of the game, as a
// person walks them (TabWalk): each tab the player's level opens shows its
// screen and comes back home, each other tab tells why it is locked; and the
// walk itself fails when a tab's screen is off the window, hidden or
// unlabelled, or when a locked tab opens.
#include <gtest/gtest-spi.h>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "window/support/TabWalk.h"
#include "WindowTest.h"

namespace {

using testing_support::TabWalk;
using testing_support::WindowSize;

// A player some levels in, every lesson so far behind them, none of the
// features their level opens seen open yet: the menu's entry unlocks them.
class MenuTabWalkFixture {
 protected:
  static void SetUpPlayer(int32_t levelCounter) {
    CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = levelCounter;
    tutorial_testing::CompleteShippedTutorials();
  }
};

struct Stage {
  const char* name;
  int32_t levelCounter;
  std::set<TabId> open;
};

void PrintTo(const Stage& stage, std::ostream* out) { *out << stage.name; }

const Stage kStages[] = {
    {"Level0", 0, {TabId::Root}},
    {"Level1", 1, {TabId::Root, TabId::IAPShop}},
    {"Level2", 2, {TabId::Root, TabId::IAPShop, TabId::Deck}},
    {"Level5", 5, {TabId::Root, TabId::IAPShop, TabId::Deck, TabId::Gacha, TabId::Skill, TabId::Boss}},
};

class MenuTabWalkTest : public testing_support::WindowTest,
                        public MenuTabWalkFixture,
                        public ::testing::WithParamInterface<std::tuple<Stage, WindowSize>> {
 public:
  static std::string Name(const ::testing::TestParamInfo<std::tuple<Stage, WindowSize>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + testing_support::SizeText(std::get<1>(info.param));
  }

 protected:
  MenuTabWalkTest() {
    windowWidth = std::get<1>(GetParam()).width;
    windowHeight = std::get<1>(GetParam()).height;
  }
};

TEST_P(MenuTabWalkTest, EveryTabTheLevelOpensShowsItsScreenAndComesBackAndEveryOtherTellsWhyItIsLocked) {
  const Stage& stage = std::get<0>(GetParam());
  ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
  SetUpPlayer(stage.levelCounter);
  EXPECT_EQ(TabWalk::OpenAtLevel(stage.levelCounter), stage.open);
  ASSERT_NO_FATAL_FAILURE(TabWalk(*this, stage.name).Walk(stage.open));
  // A second walk finds the same: nothing the first one opened stays open.
  ASSERT_NO_FATAL_FAILURE(TabWalk(*this, std::string(stage.name) + "-again").Walk(stage.open));
}

INSTANTIATE_TEST_SUITE_P(Stages, MenuTabWalkTest,
                         ::testing::Combine(::testing::ValuesIn(kStages),
                                            ::testing::Values(WindowSize{720, 1280}, WindowSize{1080, 1920})),
                         MenuTabWalkTest::Name);

// What goes wrong with the menu, and what the walk says of it.
struct Fault {
  const char* name;
  std::function<void(MainMenuScreen&)> apply;
  const char* says;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

engine::GameObject& ScreenOf(MainMenuScreen& menu, TabId id) {
  for (const engine::Ref<Tab>& tab : menu.TabsController()->_tabs)
    if (tab->Id == id) return tab->Screen->GetGameObject();
  throw std::out_of_range("no such tab");
}

const Fault kFaults[] = {
    {"OffScreen",
     [](MainMenuScreen& menu) {
       auto& rect = static_cast<engine::RectTransform&>(ScreenOf(menu, TabId::IAPShop).GetTransform());
       rect.SetAnchoredPosition(rect.AnchoredPosition() + engine::Vector2{3000, 0});
     },
     "is not wholly inside the window"},
    {"Hidden", [](MainMenuScreen& menu) { ScreenOf(menu, TabId::IAPShop).AddComponent<engine::CanvasGroup>()->alpha = 0; },
     "is not drawn"},
    {"Unlabelled",
     [](MainMenuScreen& menu) {
       // Every button keeps its own face but loses the texts and pictures on it.
       for (engine::Button* button : ScreenOf(menu, TabId::IAPShop).GetComponentsInChildren<engine::Button>(true)) {
         for (engine::Text* text : button->GetComponentsInChildren<engine::Text>(true)) text->SetEnabled(false);
         for (engine::Image* image : button->GetComponentsInChildren<engine::Image>(true))
           if (&image->GetGameObject() != &button->GetGameObject()) image->SetEnabled(false);
       }
     },
     "shows no label"},
    {"LockedTabOpens",
     [](MainMenuScreen& menu) {
       for (const engine::Ref<Tab>& tab : menu.TabsController()->_tabs)
         if (tab->Id == TabId::Deck) tab->Button->SetAccessState(AccessState::Unlocked);
     },
     "tells why it is locked"},
};

class MenuTabWalkFaultTest : public testing_support::WindowTest,
                             public MenuTabWalkFixture,
                             public ::testing::WithParamInterface<Fault> {};

TEST_P(MenuTabWalkFaultTest, TheWalkFailsAndSaysWhatIsWrong) {
  const Fault& fault = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
  SetUpPlayer(1);
  const std::set<TabId> open{TabId::Root, TabId::IAPShop};
  TabWalk walk(*this, std::string("fault-") + fault.name);
  ASSERT_NO_FATAL_FAILURE(walk.SettleMenu());
  fault.apply(*MainMenuScreen::Instance());

  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    walk.Walk(open);
  }
  std::string said;
  for (int i = 0; i < failures.size(); ++i) said += std::string("\n") + failures.GetTestPartResult(i).message();
  EXPECT_GT(failures.size(), 0) << "the walk finds nothing wrong";
  EXPECT_NE(said.find(fault.says), std::string::npos) << "the walk says:" << said;
}

INSTANTIATE_TEST_SUITE_P(Faults, MenuTabWalkFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
