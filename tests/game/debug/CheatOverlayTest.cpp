// The cheat menu in the booted game: the UI root's overlay stays hidden until
// the tester gate opens, then its button opens the menu with a page per
// module, of which the main menu shows seven.
#ifdef BRASSMOOR_DEBUG_TOOLS
#include <gtest/gtest.h>

#include "game/debug/CheatMenu.h"
#include "game/debug/CheatWindow.h"
#include "game/debug/modules/CheatModules.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/sdk/AccessProcess.h"
#include "game/ui/screens/UIManager.h"

namespace {

class CheatOverlayTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10));
    overlay = UIManager::Instance()->_cheatOverlay.Get();
    ASSERT_NE(overlay, nullptr);
  }
  Cheats::CheatMenu& Menu() { return *overlay->GetComponent<Cheats::CheatMenu>(); }
  std::vector<std::string> ShownPages() {
    std::vector<std::string> titles;
    for (const auto& page : Menu().Pages())
      if (page && page->Module->IsShowable()) titles.push_back(page->Module->Title());
    return titles;
  }

  engine::GameObject* overlay = nullptr;
};

TEST_F(CheatOverlayTest, TheOpenedGateShowsTheButtonThatOpensTheMenuWithSevenPagesInTheMainMenu) {
  EXPECT_FALSE(overlay->ActiveSelf()) << "no tester yet";
  AccessProcess::SetTrustedUser(true);
  ASSERT_TRUE(overlay->ActiveSelf());
  Cheats::CheatMenu& menu = Menu();
  EXPECT_FALSE(menu._root->ActiveSelf()) << "only its button shows";
  ASSERT_EQ(menu.Pages().size(), 8u);

  menu._openCheatMenuButton->onClick.Invoke();
  EXPECT_TRUE(menu._root->ActiveSelf());
  EXPECT_EQ(ShownPages(), (std::vector<std::string>{"TimeScale", "Currencies", "Timers", "Account", "Boss Mode",
                                                    "Deckbuilding", "Daily Chest"}));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no template")) << "every view kind has its template";

  menu._exitButton->onClick.Invoke();
  EXPECT_FALSE(menu._root->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf()) << "its button stays";
}

// The daily chest page reaches the game's service: its switch forces every
// upgrade, its drop picks the chest of the next won levels, its reset renews.
TEST_F(CheatOverlayTest, TheDailyChestPageDrivesTheGamesDailyChestService) {
  AccessProcess::SetTrustedUser(true);
  auto* page = Menu().GetModule<Cheats::DailyChestCheat>();
  ASSERT_NE(page, nullptr);
  auto* service = ContextLookup::Find<DailyChestService>();
  ASSERT_NE(service, nullptr);
  const Cheats::Window* window = nullptr;
  for (const auto& shown : Menu().Pages())
    if (shown && shown->Module == page) window = shown.Get();
  ASSERT_NE(window, nullptr);
  // Reset, the switch, the label, and the row holding the chest list and its button.
  std::vector<std::string> kinds;
  for (const auto& view : window->Views()) {
    const auto& shown = *view;
    kinds.push_back(typeid(shown).name());
  }
  ASSERT_EQ(kinds.size(), 6u);
  auto* upgrade = dynamic_cast<Cheats::CheatToggle*>(window->Views()[1].Get());
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->Text->GetText(), "Give 100% upgraderate");
  EXPECT_FALSE(upgrade->Toggle->IsOn());
  upgrade->Toggle->SetIsOn(true);
  EXPECT_EQ(service->_forcedUpgradeRate, 1.0f);
  upgrade->Toggle->SetIsOn(false);
  EXPECT_LT(service->_forcedUpgradeRate, 0.0f) << "off: the configured chance again";
  auto* chests = dynamic_cast<Cheats::CheatDropdown*>(window->Views()[4].Get());
  ASSERT_NE(chests, nullptr);
  EXPECT_EQ(chests->Dropdown->options.size(), service->Settings().Chests.size());
  EXPECT_EQ(chests->Dropdown->options.front().text, "ChestWood");
}

}  // namespace
#endif
