// The account screens on the UI kit, offline: the cloud-save section's
// buttons and panels, the account choice's columns and its single answer,
// the log-out confirmation, and the processing popup's time-out.
#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"
#include "game/data/AccountTestSupport.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/meta/menu/account/CloudSaveAccountResolutionPopup.h"
#include "game/meta/menu/account/LogoutButton.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/ui/screens/ProcessingPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"

namespace data_testing {
namespace {

// Each test gets a fresh popup system and a CairnManager whose start-up has not run. Initialize is
// a separate step so that a test can set the manager up first, as the provider test does with its
// login types.
class AccountScreens : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    popups = BuildAccountUi();
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
  }
  void Initialize() {
    auto init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  }
  template <class P>
  P* Open() {
    // New does not hand the popup back, and it may take some frames to become active, so frames
    // run until the popup system reports an active one of type P. The check is an EXPECT because
    // an ASSERT cannot be used in a function that returns a value.
    Popup::New<P>();
    P* popup = nullptr;
    EXPECT_TRUE(RunUntil([&] { return popups->TryGetActive(popup); }));
    return popup;
  }

  PopupSystem* popups = nullptr;
  CairnManager* cairn = nullptr;
};

TEST_F(AccountScreens, TheSectionShowsOneButtonPerSupportedProviderAndDoesNothingSignedOut) {
  // Only Google is supported here, so of the three login buttons just the middle one may show:
  // {false, true, false}.
  cairn->SetSupportedPlatformLoginTypes({ELoginType::Google});
  Initialize();
  CloudSettingsUI& cloud = *Open<UISettingsMenuController>()->_cloudSettings;
  std::vector<bool> shown;
  for (const auto& button : cloud._loginButtons) shown.push_back(button->ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(cloud._loginRoot->ActiveSelf());
  EXPECT_FALSE(cloud._loggedInRoot->ActiveSelf());
  EXPECT_FALSE(cloud._copiedText->GetGameObject().ActiveSelf());
  EXPECT_EQ(cloud._idText->GetText(), "User ID : ") << "offline: no server id";

  // Nobody is signed in, so both calls must be ignored. The two frames give a wrongly requested
  // confirmation time to open before its absence is checked.
  cloud.LogOut();
  cloud.DeleteAccount();
  Frames(2);
  ConfirmationPopup* confirm = nullptr;
  EXPECT_FALSE(popups->TryGetActive(confirm));
  EXPECT_FALSE(CairnManager::ReloadingGame);

  // What is copied is the bare id from the manager, without the label's "User ID : " prefix. The
  // same press reveals the copied text that was hidden above.
  cloud._copyIdButton->onClick.Invoke();
  EXPECT_EQ(engine::Clipboard::GetText(), cairn->UserId());
  EXPECT_TRUE(cloud._copiedText->GetGameObject().ActiveSelf());
}

TEST_F(AccountScreens, AColumnClonesRowsAsNeededAndHidesTheRest) {
  Initialize();
  auto* choice = Open<CloudSaveAccountResolutionPopup>();
  CloudSaveAccountDisplay& column = *choice->_currentAccountDisplay;
  // The column starts with a single row, so the three entries shown below need two clones.
  ASSERT_EQ(column.Visuals.size(), 1u);
  std::vector<AccountMergeOption> answers;
  choice->Show({{"Diamonds", "1"}, {"BlueCoins", "2"}, {"", "3"}}, {{"Diamonds", "4"}},
               [&](AccountMergeOption option) { answers.push_back(option); });
  EXPECT_EQ(column.Visuals.size(), 3u);
  EXPECT_EQ(ShownRows(column), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(column.Visuals[0]->Img->GetGameObject().ActiveSelf());
  EXPECT_FALSE(column.Visuals[2]->Img->GetGameObject().ActiveSelf()) << "a row without a sprite hides its image";
  // One entry after three: the first row is reused for "9" and the other two are hidden, not
  // destroyed, which is why Visuals still counts 3.
  column.Init({}, {{"Diamonds", "9"}});
  EXPECT_EQ(ShownRows(column), (std::vector<std::string>{"9"}));
  EXPECT_EQ(column.Visuals.size(), 3u);

  // The new account's button answers KeepOther. The direct call after it stands for another press,
  // and a second answer would make the vector longer than one element.
  choice->_newAccountDisplay->_button->onClick.Invoke();
  choice->OnKeepAccountButtonClicked(true);  // a second press before the close
  EXPECT_EQ(answers, (std::vector<AccountMergeOption>{AccountMergeOption::KeepOther}));
  EXPECT_FALSE(choice->IsOpen());
}

TEST_F(AccountScreens, TheLogOutConfirmationShowsOnTopAndRaisesOnConfirm) {
  engine::GameObject* parent = engine::GameObject::Create("Panel");
  engine::GameObject* first = engine::GameObject::Create("LogOut", &parent->GetTransform());
  engine::GameObject::Create("Other", &parent->GetTransform());
  auto* button = first->AddComponent<LogoutButton>();
  button->popupContainer = engine::GameObject::Create("Confirm", &first->GetTransform());
  // The container was assigned after AddComponent, so switching the object off and on enables the
  // button again with the field in place. The container must then be hidden.
  first->SetActive(false);
  first->SetActive(true);
  EXPECT_FALSE(button->popupContainer->ActiveSelf());
  button->ShowPopup();
  EXPECT_TRUE(button->popupContainer->ActiveSelf());
  // "Other" was created after "LogOut", so being the last child proves that ShowPopup moved the
  // button's object behind its sibling in the list, where it is drawn on top.
  EXPECT_EQ(parent->GetTransform().Children().back(), &first->GetTransform());
  int confirmed = 0;
  auto subscription = button->onConfirmed.Subscribe([&] { ++confirmed; });
  button->OnConfirmClicked();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(button->popupContainer->ActiveSelf());
}

TEST_F(AccountScreens, TheProcessingPopupClosesItselfInUnscaledTime) {
  // A Ref is held instead of the raw pointer because the popup may be destroyed once it has
  // closed, and the Ref can still be tested then.
  engine::Ref<ProcessingPopup> processing = Open<ProcessingPopup>();
  processing->SetTimeOut(10);
  engine::Time::SetTimeScale(0);
  // With the time scale at 0 only unscaled time moves on. 39 frames of 0.25 s make 9.75 s, just
  // short of the 10 s time-out; the two frames below bring it to 10.25 s.
  Frames(39, 0.25);
  ASSERT_TRUE(processing);
  EXPECT_TRUE(processing->IsOpen());
  Frames(2, 0.25);
  EXPECT_TRUE(!processing || !processing->IsOpen()) << "closed, and gone once the frame ended";
}

}  // namespace
}  // namespace data_testing
