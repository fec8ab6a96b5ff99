// The booted menu's settings popup: the volume sliders, the language choice
// with its confirmation and reload, the community reward, the support page
// and the hidden restore section.
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/loop/Application.h"
#include "engine/ui/Slider.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/settings/LanguagePopUp.h"
#include "game/meta/menu/settings/UIAudioSlider.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

namespace Localization = Orvane::Distribution::Localization;

class SettingsPopupTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    // A fatal failure inside the helper only returns from the helper. The wrapper turns it into a
    // return from SetUp, so nothing goes on without a menu.
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(3));
    UISettingsMenuController::Request(false);
    // The request does not open the popup at once, so the loop runs until it is active. The same
    // call fills settings, which every test then uses without a null check.
    ASSERT_TRUE(RunUntil([this] { return Popup::TryGetActive(settings); }, 30));
  }
  void TearDown() override {
    // The forced language is static state that the language test changes, so it is set back before
    // the next test can inherit it.
    Localization::SetForcedLanguage("");
    BootedMenuTest::TearDown();
  }
  UIAudioSlider* Slider(bool sfx) {
    // Both sliders share one component type and differ only in _isSFXSlider. Null means that none
    // matched, so the caller has to assert before using the result.
    for (UIAudioSlider* slider : settings->GetGameObject().GetComponentsInChildren<UIAudioSlider>(true))
      if (slider->_isSFXSlider == sfx) return slider;
    return nullptr;
  }
  double Diamonds() { return BaseGameContext::Get<Items::CurrencyService>()->GetAmount(ItemNames::Diamonds); }
  // Hands out the live data by reference, so a chapter written through it is what the next button
  // press sees.
  GameParams& Params() { return *CairnManager::Instance()->GetData<GameParams>(); }

  UISettingsMenuController* settings = nullptr;
};

TEST_F(SettingsPopupTest, TheSlidersStartAtTheStoredLevelsAndSetThem) {
  UIAudioSlider* music = Slider(false);
  UIAudioSlider* sfx = Slider(true);
  ASSERT_TRUE(music && sfx);
  EXPECT_FLOAT_EQ(music->_slider->Value(), WorldSettingsManager::MusicLevel);
  struct Case {
    float moved, stored;
  };
  // The bottom of the slider is stored as 0.0001 instead of 0, while 0.5 and 1 are stored
  // unchanged.
  const Case cases[] = {{0.0f, 0.0001f}, {0.5f, 0.5f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    music->_slider->SetValue(c.moved);
    sfx->_slider->SetValue(c.moved);
    EXPECT_FLOAT_EQ(WorldSettingsManager::MusicLevel, c.stored);
    EXPECT_FLOAT_EQ(WorldSettingsManager::SFXLevel, c.stored);
    // The default of -1 is no possible level, so a missing key cannot pass for a stored one.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("MusicLevel", -1), c.stored);
  }
}

TEST_F(SettingsPopupTest, AConfirmedLanguageIsKeptForcedAndReloadsTheGameWhileTheOneInUseCannotBePicked) {
  ASSERT_GE(Localization::LanguageCodes().size(), 2u);
  const std::string inUse = Localization::LanguageCodes()[0];
  const std::string other = Localization::LanguageCodes()[1];
  // Stored before the language popup opens, because its first button is expected to be disabled as
  // the language in use.
  engine::Preferences::SetString("Language", inUse);
  settings->_languageButton->onClick.Invoke();
  LanguagePopUp* languages = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(languages); }, 30));
  ASSERT_EQ(languages->Buttons().size(), Localization::LanguageCodes().size());
  EXPECT_FALSE(languages->Buttons()[0]->_button->IsInteractable()) << "the language in use";
  EXPECT_TRUE(languages->Buttons()[1]->_button->IsInteractable());
  EXPECT_EQ(languages->Buttons()[1]->_languageText->GetText(), Localization::GetTranslation("langName", other));

  languages->Buttons()[1]->_button->onClick.Invoke();
  ConfirmationPopup* confirmation = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(confirmation); }, 30));
  EXPECT_EQ(confirmation->_messageText->GetText(), Localization::GetTranslation("changeDesc"));
  // Cancelling has to clear the selection as well as leave the preference alone, and the same
  // button must work again afterwards.
  confirmation->_cancelButton->onClick.Invoke();
  EXPECT_FALSE(languages->SelectedLanguage());
  EXPECT_EQ(engine::Preferences::GetString("Language"), inUse) << "cancelled: nothing changes";

  languages->Buttons()[1]->_button->onClick.Invoke();
  // confirmation still points at the popup of the first round, so being found is not enough: it
  // must also be open before its button is pressed.
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(confirmation) && confirmation->IsOpen(); }, 30));
  confirmation->_confirmButton->onClick.Invoke();
  EXPECT_EQ(engine::Preferences::GetString("Language"), other);
  EXPECT_EQ(Localization::ForcedLanguage(), other);
  // Confirming closes the settings and lifts the pause in the same call. No frame runs between the
  // press and these checks.
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_FALSE(WorldSettingsManager::IsPaused);
  EXPECT_TRUE(TransitionManager::Instance()->IsTransitioning()) << "every text is translated again after the reload";
}

TEST_F(SettingsPopupTest, TheCommunityRewardIsPaidOnceFromTheSecondChapterAndTheLinkAlwaysOpens) {
  int announced = 0;
  engine::Subscription heard = NotificationEventExtensions::GetNotificationService()->Subscribe(
      ContextVariables::DISCORD_BUTTON_CLICKED, [&](NotificationEventData) { ++announced; });
  const double start = Diamonds();
  Params().SceneOn = 0;
  Params().OverScene = 0;
  // Overwrites the recorded address, so the check after the press cannot pass on a link opened
  // earlier.
  engine::Application::OpenURL("");
  settings->_discordButton->onClick.Invoke();
  EXPECT_EQ(engine::Application::lastOpenedURL(), settings->_communityLink) << "the first chapter: the link alone";
  EXPECT_EQ(Diamonds(), start);
  EXPECT_EQ(announced, 0);

  // One chapter further with no lap finished is enough for the reward: 10 diamonds, the claimed
  // flag and one announcement, all within the press.
  Params().SceneOn = 1;
  engine::Application::OpenURL("");
  settings->_discordButton->onClick.Invoke();
  EXPECT_EQ(Diamonds(), start + 10);
  EXPECT_TRUE(Params().DiscordFreeCurrencyClaimed);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(RunUntil([] { return !engine::Application::lastOpenedURL().empty(); }, 600))
      << "the link opens when the diamonds have flown";

  // With the reward already claimed there is nothing to wait for, so the link is checked right
  // after the press, with no frames run.
  engine::Application::OpenURL("");
  settings->_discordButton->onClick.Invoke();
  EXPECT_EQ(Diamonds(), start + 10) << "paid once";
  EXPECT_EQ(engine::Application::lastOpenedURL(), settings->_communityLink);
  EXPECT_EQ(announced, 1);
}

TEST_F(SettingsPopupTest, APlayerPastTheLastChapterCanClaimTheCommunityReward) {
  // Past the last chapter the chapter counter starts again at 0 while the laps count on.
  Params().SceneOn = 0;
  // SceneOn is 0 just as in the first chapter, where nothing is paid. The two finished laps alone
  // make the difference, so a check of SceneOn by itself would refuse this player.
  Params().OverScene = 2;
  const double start = Diamonds();
  settings->_discordButton->onClick.Invoke();
  EXPECT_EQ(Diamonds(), start + 10);
}

TEST_F(SettingsPopupTest, APlayerWithoutPurchasesGetsTheFreeSupportPageAndNoRestoreButton) {
  settings->_supportButton->onClick.Invoke();
  // Only parts of the address are compared, since its version and platform values are not set by
  // this test.
  const std::string& url = engine::Application::lastOpenedURL();
  EXPECT_NE(url.find("/support/home?"), std::string::npos) << url;
  EXPECT_NE(url.find("&paidStatus=Free"), std::string::npos) << url;
  EXPECT_FALSE(settings->restorePurchasesRoot->ActiveSelf()) << "store purchases are restored at every start";
}

}  // namespace
