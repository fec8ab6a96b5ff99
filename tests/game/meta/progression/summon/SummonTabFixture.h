#pragma once
// A booted game whose player is past the first battle, with the menu's summon
// tab open on its first banner as a player opens it.
#include <gtest/gtest.h>

#include <string>

#include "game/core/localization/Localization.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/progression/summon/GachaScreen.h"

namespace summon_testing {

inline std::string Translate(const char* key) { return Orvane::Distribution::Localization::GetTranslation(key); }

class OpenSummonTabTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(3));
    ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Gacha, true));
    Frame();
    tab = MainMenuScreenExtensions::GetMainMenuSubScreen<GachaScreen>();
    ASSERT_TRUE(tab && tab->CurrentScreen());
  }

  GachaScreen* tab = nullptr;
};

}  // namespace summon_testing
