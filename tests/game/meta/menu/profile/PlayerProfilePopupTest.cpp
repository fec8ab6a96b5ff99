// The profile popup against the real game server: renames under the name
// rules, picks from the item grid, and a rename the server refuses.
#include "game/meta/menu/profile/PlayerProfilePopup.h"

#include <gtest/gtest.h>

#include "game/meta/menu/ProfileServerTest.h"
#include "game/meta/menu/profile/ProfileTemplates.h"
#include "game/ui/screens/PopupData.h"

namespace data_testing {
namespace {

using engine::LogLevel;

// Each test starts with a loaded profile and an opened, initialized popup. The tests reach into
// the popup's widgets directly, then compare three places: the popup, the manager's local profile
// and the copy the server stores.
class ProfilePopup : public ProfileServerTest {
 protected:
  void SetUp() override {
    ProfileServerTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it is asked for again here;
    // otherwise the steps below would run without a started game.
    if (IsSkipped()) return;
    StartAndLoad();
    // The popup takes the manager, the config and the save as pointers, so all three have to exist
    // before OpenPopup.
    profiles = SettledProfiles();
    config = PlayerProfileConfigSO::LoadAsset();
    OpenPopup();
  }
  void OpenPopup() {
    popup = engine::Instantiate<PlayerProfilePopup>(ProfileTemplates::ProfilePopup().prefab);
    popup->Open(std::make_shared<TypedPopupData<PlayerProfilePopup>>());
    popup->Initialize(profiles.get(), &config, manager->GetData<PlayerProfileSave>());
    // Subscribed after Initialize, so anything raised while the popup fills itself is not counted
    // and the tests start from zero.
    changed = popup->OnProfileInfoChanged.Subscribe([this](const CairnHttp::PlayerData&) { ++changes; });
  }
  // Plays a whole edit: focus, new text, focus lost. Losing focus is what ends the edit, and the
  // popup then validates the name, so callers can check the field and the error right after this
  // returns.
  void EndEdit(const std::string& text) {
    popup->_usernameInputField->ActivateInputField();
    popup->_usernameInputField->SetText(text);
    popup->_usernameInputField->DeactivateInputField();
  }
  // An accepted change is still being sent when the click or edit returns, so this belongs between
  // the change and any look at StoredProfile.
  void WaitForSends() { ASSERT_TRUE(PumpUntil([&] { return !profiles->IsSending(); })); }
  // Searches only the buttons of the current tab and gives null for an item of another tab.
  // Buttons are reused, so a pointer kept across a tab switch may stand for a different item.
  PlayerProfileItemButton* ButtonOf(const std::string& id) {
    for (const auto& button : popup->SpawnedButtons())
      if (button && button->Item()->GetId() == id) return button.Get();
    return nullptr;
  }

  // The popup holds plain pointers to the manager and the config, which is why both are members
  // that last for the whole test and not locals of SetUp.
  std::unique_ptr<PlayerProfileManager> profiles;
  PlayerProfileConfigSO config;
  PlayerProfilePopup* popup = nullptr;
  engine::Subscription changed;
  int changes = 0;
};

TEST_P(ProfilePopup, NamesThatBreakARuleShowItsMessageAndNeverReachTheServer) {
  const std::string before = profiles->PlayerProfile()->DisplayName.value_or("");
  struct Case {
    const char* typed;
    const char* message;
  };
  // The second case is six characters as typed but two once trimmed, so it proves that trimming
  // comes before the length check. The inner space of "a b" is not trimmed and fails as a
  // character. The tagged name has eight characters, a fine length, so only its brackets and slash
  // can fail it.
  const Case cases[] = {
      {"ab", "Minimum 3 characters"},
      {"  ab  ", "Minimum 3 characters"},
      {"abcdefghijklmnopq", "Max 16 characters"},
      {"a b", "Invalid characters (Only letters, numbers and _)"},
      {"a-b", "Invalid characters (Only letters, numbers and _)"},
      {"<b>x</b>", "Invalid characters (Only letters, numbers and _)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The field stops at 16 characters; a longer name can still come from the validation's own callers.
    if (std::string(c.typed).size() > 16) {
      std::string message;
      // No edit ends in this branch, yet the label is checked below for the same text:
      // ValidateUsername itself shows the message as well as handing it back.
      EXPECT_FALSE(popup->ValidateUsername(c.typed, message));
      EXPECT_EQ(message, c.message);
    } else {
      EndEdit(c.typed);
      EXPECT_EQ(popup->_usernameInputField->GetText(), before) << "the accepted name is back in the field";
    }
    EXPECT_TRUE(popup->_usernameErrorText->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->_usernameErrorText->GetText(), c.message);
    // Looked at without pumping first, so a send that had merely been started would be caught.
    EXPECT_FALSE(profiles->IsSending());
  }
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid username: Minimum 3 characters"));
  EXPECT_EQ(StoredProfile().DisplayName, before);
}

TEST_P(ProfilePopup, TheErrorShowsForThreeSecondsThenHides) {
  EndEdit("ab");
  // 29 frames of 0.1 s make 2.9 s, just short of the limit; three more make 3.2 s, just past it.
  // Neither check sits on 3.0 s, where rounding of the summed steps could decide.
  Frames(29, 0.1);
  EXPECT_TRUE(popup->_usernameErrorText->GetGameObject().ActiveSelf());
  Frames(3, 0.1);
  EXPECT_FALSE(popup->_usernameErrorText->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup->_usernameErrorText->color.a, 1) << "ready for the next message";
}

TEST_P(ProfilePopup, AValidNameIsTrimmedAndStoredWithTheCurrentAvatarAndFrame) {
  // A copy, because the manager's own profile changes with the rename.
  const CairnHttp::PlayerData before = *profiles->PlayerProfile();
  EndEdit(" Bob_1 ");
  // The field and the change event are checked before the wait: both follow from ending the edit,
  // not from the server's answer.
  EXPECT_EQ(popup->_usernameInputField->GetText(), "Bob_1");
  EXPECT_EQ(changes, 1);
  WaitForSends();
  CairnHttp::PlayerData stored = StoredProfile();
  EXPECT_EQ(stored.DisplayName, "Bob_1");
  EXPECT_EQ(stored.AvatarID, before.AvatarID) << "renaming before picking keeps the avatar";
  EXPECT_EQ(stored.FrameID, before.FrameID);
  EXPECT_EQ(stored.CountryCode, "DE");

  EndEdit("\xC3\x9Cmit_\xEF\xBC\x97");  // letters and numbers of any script
  WaitForSends();
  EXPECT_EQ(StoredProfile().DisplayName, "\xC3\x9Cmit_\xEF\xBC\x97");

  // The two renames above were counted too; from zero, the check below speaks only of the repeated
  // name.
  changes = 0;
  EndEdit("\xC3\x9Cmit_\xEF\xBC\x97");
  EXPECT_FALSE(profiles->IsSending()) << "an unchanged name sends nothing";
  EXPECT_EQ(changes, 0);
}

TEST_P(ProfilePopup, PickingAnUnlockedAvatarOrFrameSendsItAndMarksItSeen) {
  PlayerProfileSave* save = manager->GetData<PlayerProfileSave>();
  // Unlocked before the tab is filled, so the acorn's button comes up unlocked and unseen, while
  // the gearbone avatar stays locked for the contrast.
  save->UnlockItem("avatar_gearacorn", PlayerProfileItemType::Avatar);
  popup->SwitchToTab(PlayerProfileItemType::Avatar);
  PlayerProfileItemButton* acorn = ButtonOf("avatar_gearacorn");
  PlayerProfileItemButton* locked = ButtonOf("avatar_gearbone");
  PlayerProfileItemButton* caveman = ButtonOf("avatar_gearcaveman");
  ASSERT_TRUE(acorn && locked && caveman);
  EXPECT_TRUE(caveman->IsSelected()) << "the profile's avatar";
  EXPECT_TRUE(acorn->_unseenIndicator->ActiveSelf());
  EXPECT_TRUE(locked->_lockedIndicator->ActiveSelf());

  locked->_button->onClick.Invoke();
  EXPECT_FALSE(profiles->IsSending()) << "a locked item does nothing";
  // One click moves the selection, clears the unseen mark in both button and save, and disables
  // the button, all before the server has answered.
  acorn->_button->onClick.Invoke();
  EXPECT_TRUE(acorn->IsSelected());
  EXPECT_FALSE(caveman->IsSelected());
  EXPECT_FALSE(acorn->_unseenIndicator->ActiveSelf());
  EXPECT_FALSE(save->IsItemUnseen("avatar_gearacorn", PlayerProfileItemType::Avatar));
  EXPECT_FALSE(acorn->_button->IsInteractable()) << "the picked item cannot be picked again";
  WaitForSends();
  EXPECT_EQ(StoredProfile().AvatarID, "avatar_gearacorn");

  popup->SwitchToTab(PlayerProfileItemType::Frame);
  ButtonOf("frame_default")->_button->onClick.Invoke();
  WaitForSends();
  CairnHttp::PlayerData stored = StoredProfile();
  EXPECT_EQ(stored.FrameID, "frame_default");
  EXPECT_EQ(stored.AvatarID, "avatar_gearacorn") << "the frame keeps the avatar picked before";
}

// The grid's buttons are reused from tab to tab: each tab shows exactly its
// own items in catalogue order, with nothing left over from the tab before.
TEST_P(ProfilePopup, EveryTabShowsOnlyItsOwnItemsOnTheReusedButtons) {
  // The reuse checks rest on this: with fewer frames than avatars, the frame tab needs no new
  // button and has some left to hide.
  ASSERT_GT(config.Avatars.size(), config.Frames.size());
  popup->SwitchToTab(PlayerProfileItemType::Avatar);
  std::vector<PlayerProfileItemButton*> made;
  for (const auto& button : popup->SpawnedButtons()) made.push_back(button.Get());
  ASSERT_EQ(made.size(), config.Avatars.size());
  // Makes sure at least one button carries a lock before it is reused, so a lock left over from
  // the avatars could show up among the frames.
  ASSERT_TRUE(ButtonOf("avatar_gearbone")->_lockedIndicator->ActiveSelf());

  popup->SwitchToTab(PlayerProfileItemType::Frame);
  ASSERT_EQ(popup->SpawnedButtons().size(), config.Frames.size());
  for (size_t i = 0; i < config.Frames.size(); ++i) {
    PlayerProfileItemButton& button = *popup->SpawnedButtons()[i];
    EXPECT_EQ(&button, made[i]) << "no new button for a smaller tab";
    // The buttons point into the config's own list, not at copies, so that list must not be
    // resized while the popup shows it. No frame was unlocked here, so the lock depends on
    // UnlockedByDefault alone.
    EXPECT_EQ(button.Item(), &config.Frames[i]);
    EXPECT_TRUE(button.GetGameObject().ActiveSelf());
    EXPECT_EQ(button._lockedIndicator->ActiveSelf(), !config.Frames[i].UnlockedByDefault) << config.Frames[i].GetId();
  }
  size_t shown = 0;
  // Goes through the buttons remembered from the avatar tab, since SpawnedButtons no longer lists
  // the spare ones. They have to be hidden, not destroyed, for these pointers to stay usable.
  for (PlayerProfileItemButton* button : made) shown += button->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, config.Frames.size()) << "the avatars' other buttons are hidden";

  popup->SwitchToTab(PlayerProfileItemType::Avatar);
  ASSERT_EQ(popup->SpawnedButtons().size(), made.size());
  EXPECT_EQ(popup->SpawnedButtons()[made.size() - 1].Get(), made.back());
  EXPECT_TRUE(ButtonOf("avatar_gearcaveman")->IsSelected()) << "the profile's avatar again";
  EXPECT_TRUE(ButtonOf("avatar_gearbone")->_lockedIndicator->ActiveSelf());
  EXPECT_FALSE(ButtonOf("frame_default")) << "no frame left among the avatars";
}

TEST_P(ProfilePopup, AnUnlockedBadgeIsMarkedSeenAndSelectsNothing) {
  PlayerProfileSave* save = manager->GetData<PlayerProfileSave>();
  save->UnlockItem("badge_firstwin", PlayerProfileItemType::Badge);
  popup->SwitchToTab(PlayerProfileItemType::Badge);
  PlayerProfileItemButton* badge = ButtonOf("badge_firstwin");
  ASSERT_NE(badge, nullptr);
  // A badge has no place in the profile, so the click can only clear the unseen mark.
  badge->_button->onClick.Invoke();
  EXPECT_FALSE(save->IsItemUnseen("badge_firstwin", PlayerProfileItemType::Badge));
  EXPECT_FALSE(badge->IsSelected());
  EXPECT_EQ(changes, 1) << "the unchanged profile goes out again";
}

TEST_P(ProfilePopup, ARenameTheServerRefusesIsShownLeftInTheFieldAndTheProfileStaysTheServers) {
  const std::string accepted = profiles->PlayerProfile()->DisplayName.value_or("");
  // A profile whose country the server takes for no region: it refuses the whole update.
  CairnHttp::PlayerData bad = *profiles->PlayerProfile();
  // The name typed below keeps all the rules, so it passes the popup's own validation and the
  // refusal can come only from this country code.
  bad.CountryCode = "US_HI";
  profiles->UpdatePlayerProfile(bad);
  EndEdit("Refused_1");
  WaitForSends();
  EXPECT_EQ(popup->_usernameInputField->GetText(), "Refused_1") << "the player can correct it";
  EXPECT_TRUE(popup->_usernameErrorText->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup->_usernameErrorText->GetText(), PlayerProfilePopup::kRefusedByServer);
  // The refused name lives on only in the field: the manager is back at the accepted one, and so
  // is the server.
  EXPECT_EQ(profiles->PlayerProfile()->DisplayName, accepted);
  EXPECT_EQ(StoredProfile().DisplayName, accepted);

  // The same text as already stands in the field still counts as a change, because it is compared
  // with the accepted name.
  EndEdit("Refused_1");
  EXPECT_TRUE(profiles->IsSending()) << "the refused name is no accepted one: ending the edit again tries it again";
  WaitForSends();
  EXPECT_EQ(StoredProfile().DisplayName, "Refused_1") << "the server's copy has a good country again";
}

// TEST_P bodies run only for a suite that is instantiated, so the fixture has to be named here.
BRASSMOOR_BOTH_BACKENDS(ProfilePopup);

}  // namespace
}  // namespace data_testing
