// The booted menu's profile entry: its badge while an item is unseen, and the
// profile popup it opens, which offline has nothing to rename; and the peek
// a leaderboard line opens.
#include <gtest/gtest.h>

#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/leaderboards/LeaderboardLineEntry.h"
#include "game/meta/menu/leaderboards/LeaderboardTemplates.h"
#include "game/meta/menu/profile/PlayerProfilePeekPopup.h"
#include "game/meta/menu/profile/PlayerProfilePopup.h"
#include "game/meta/menu/profile/PlayerProfilePopupOpener.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// Boots the whole menu and works on the entry found in it, so the badge, the popup and the save
// are connected as they are in the game.
class ProfileEntryTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    // A fatal failure inside the helper returns only from the helper; the wrapper also stops this
    // SetUp, before it searches a menu that never came up.
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(3));
    opener = engine::Object::FindObjectOfType<PlayerProfilePopupOpener>(true);
    ASSERT_NE(opener, nullptr);
    // The entry shows while the leaderboards are switched on.
    opener->GetGameObject().SetActive(true);
    save = CairnManager::Instance()->GetData<PlayerProfileSave>();
  }
  // Reads the notification object's own active flag, whether or not its parents are shown.
  bool BadgeShown() const { return opener->_tabNotifier->_notif->ActiveSelf(); }

  PlayerProfilePopupOpener* opener = nullptr;
  PlayerProfileSave* save = nullptr;
};

TEST_F(ProfileEntryTest, TheBadgeShowsWhileAnUnlockedItemIsUnseen) {
  EXPECT_FALSE(BadgeShown()) << "the starting gears' avatars are unlocked by default and seen";
  save->UnlockItem("avatar_gearacorn", PlayerProfileItemType::Avatar);
  // No frame is run between the save's change and this check, so the badge has to follow the
  // save's events and not a later update.
  EXPECT_TRUE(BadgeShown());
  save->MarkAsSeen("avatar_gearacorn", PlayerProfileItemType::Avatar);
  EXPECT_FALSE(BadgeShown());
}

TEST_F(ProfileEntryTest, OfflineThePopupListsTheAvatarsAndLooksAtAnItemButRenamesNothing) {
  save->UnlockItem("avatar_gearacorn", PlayerProfileItemType::Avatar);
  opener->_button->onClick.Invoke();
  PlayerProfilePopup* popup = nullptr;
  // The click does not put the popup up at once, so frames run until it is active; TryGetActive
  // then fills the pointer.
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 30));
  EXPECT_FALSE(popup->_usernameInputField->IsInteractable()) << "no online profile to rename";
  EXPECT_EQ(popup->CurrentTab(), PlayerProfileItemType::Avatar);
  ASSERT_FALSE(popup->SpawnedButtons().empty());
  PlayerProfileItemButton* acorn = nullptr;
  for (const auto& button : popup->SpawnedButtons())
    if (button->Item()->GetId() == "avatar_gearacorn") acorn = button.Get();
  ASSERT_NE(acorn, nullptr);
  EXPECT_TRUE(BadgeShown());
  // Seen marks live in the player's save, so looking at an item works without a server and also
  // clears the badge on the entry outside the popup.
  acorn->_button->onClick.Invoke();
  EXPECT_FALSE(save->IsItemUnseen("avatar_gearacorn", PlayerProfileItemType::Avatar));
  EXPECT_FALSE(BadgeShown());

  popup->_sortToggleButton->onClick.Invoke();
  // A single click arrives at OldestFirst, and the label changes with it in the same call.
  EXPECT_EQ(popup->SortOrder(), UnlockSortOrder::OldestFirst);
  EXPECT_EQ(popup->_sortOrderText->GetText(), "Oldest");
  popup->_okButton->onClick.Invoke();
  // Closing is given two frames before the popup is checked.
  Frames(2);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(ProfileEntryTest, ATappedLeaderboardLinePeeksAtItsPlayer) {
  auto* line = engine::Instantiate<LeaderboardLineEntry>(LeaderboardTemplates::Line());
  CairnHttp::PlayerData rival;
  rival.UserId = "rival";
  // The name holds markup on purpose. The peek has to show it letter for letter with rich text
  // off; otherwise a player's name could set its own size on another player's screen.
  rival.DisplayName = "<size=500>Rival</size>";
  rival.AvatarID = "avatar_gearrock";
  rival.Points = 7;
  line->Initialize(rival, {"boss_killed_leaderboard", 50, "tab_bosses", "icon_boss"}, 3);
  // The avatar's id serves directly as the sprite's name.
  EXPECT_EQ(line->_avatarImage->sprite, "avatar_gearrock");
  line->_button->onClick.Invoke();
  PlayerProfilePeekPopup* peek = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(peek); }, 30));
  EXPECT_EQ(peek->_nameText->GetText(), "<size=500>Rival</size>");
  EXPECT_FALSE(peek->_nameText->richText);
  // Offline no shared record can be read.
  ASSERT_TRUE(RunUntil([&] { return !peek->IsLoading(); }, 60));
  // Checked only once loading has ended, when the failed read has settled the text.
  EXPECT_EQ(peek->_powerText->GetText(), PlayerProfilePeekPopup::kUnavailable);
}

}  // namespace
