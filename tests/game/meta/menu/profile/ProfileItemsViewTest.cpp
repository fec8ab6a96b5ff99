// The profile popup's grid order and item buttons, and the profile peek with
// its shared-record load.
#include <gtest/gtest.h>

#include "engine/async/TaskCompletionSource.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/menu/profile/PlayerProfilePeekPopup.h"
#include "game/meta/menu/profile/PlayerProfilePopup.h"
#include "game/meta/menu/profile/ProfileTemplates.h"
#include "game/ui/screens/PopupData.h"
#include "support/EngineTest.h"

namespace {

using CairnHttp::PlayerData;

// The id isn't set here, yet the tests read ids such as avatar_gearacorn from these entries, so
// GetId builds it from Type and LinkedGear. Changing either one changes the strings expected
// below.
PlayerProfileItemSO Avatar(ItemNames gear, bool byDefault) {
  PlayerProfileItemSO item;
  item.Type = PlayerProfileItemType::Avatar;
  item.LinkedGear = gear;
  item.UnlockedByDefault = byDefault;
  return item;
}

// Turns item pointers into ids, keeping their order, so a failed comparison prints names instead
// of addresses.
std::vector<std::string> Ids(const std::vector<const PlayerProfileItemSO*>& items) {
  std::vector<std::string> ids;
  for (const PlayerProfileItemSO* item : items) ids.push_back(item->GetId());
  return ids;
}

TEST(ProfileGrid, AvatarsGoByUnlockOrderWithLockedOnesLastAndTiesInCatalogueOrder) {
  PlayerProfileConfigSO config;
  config.Avatars = {Avatar(ItemNames::GearBone, false), Avatar(ItemNames::GearRock, true),
                    Avatar(ItemNames::GearAcorn, false), Avatar(ItemNames::GearCactus, false),
                    Avatar(ItemNames::GearArrow, false)};
  // With these two unlocks the five avatars fall into three groups: acorn and cactus unlocked and
  // claimed, rock unlocked by default, bone and arrow locked.
  PlayerProfileSave save;
  save.UnlockItem("avatar_gearacorn", PlayerProfileItemType::Avatar);
  save.UnlockItem("avatar_gearcactus", PlayerProfileItemType::Avatar);
  // Cactus was claimed first, then acorn; rock is unlocked by default and was never claimed.
  const std::vector<int32_t> claimed{static_cast<int32_t>(ItemNames::GearCactus),
                                     static_cast<int32_t>(ItemNames::GearAcorn)};
  struct Case {
    UnlockSortOrder order;
    // A pointer, so that null can mean there is no claim list at all. In that case the catalogue
    // order comes back unchanged, even though the save holds unlocks.
    const std::vector<int32_t>* claimed;
    std::vector<std::string> ids;
  };
  // In the claim list cactus stands at 0 and acorn at 1. Most recent first puts acorn before
  // cactus, with the unclaimed default rock ahead of both and the locked bone and arrow at the end
  // in catalogue order.
  const Case cases[] = {
      {UnlockSortOrder::RecentFirst, &claimed,
       {"avatar_gearrock", "avatar_gearacorn", "avatar_gearcactus", "avatar_gearbone", "avatar_geararrow"}},
      // Oldest first, the never-claimed rock ties with the locked ones and keeps its catalogue place among them.
      {UnlockSortOrder::OldestFirst, &claimed,
       {"avatar_gearcactus", "avatar_gearacorn", "avatar_gearbone", "avatar_gearrock", "avatar_geararrow"}},
      {UnlockSortOrder::RecentFirst, nullptr,
       {"avatar_gearbone", "avatar_gearrock", "avatar_gearacorn", "avatar_gearcactus", "avatar_geararrow"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ids(PlayerProfilePopup::SortedItems(config, PlayerProfileItemType::Avatar, &save, c.claimed, c.order)),
              c.ids);
}

TEST(ProfileGrid, FramesKeepTheirAuthoredOrder) {
  PlayerProfileConfigSO config = PlayerProfileConfigSO::LoadAsset();
  // The claim list and the oldest-first order would move an avatar. They are passed here to show
  // that frames ignore both, and that a null save is accepted.
  const std::vector<int32_t> claimed{static_cast<int32_t>(ItemNames::GearRock)};
  std::vector<std::string> ids = Ids(PlayerProfilePopup::SortedItems(config, PlayerProfileItemType::Frame, nullptr,
                                                                     &claimed, UnlockSortOrder::OldestFirst));
  // Asserted, not just expected, because front and back on an empty vector are undefined. A frame
  // added to the asset has to be counted here too.
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(ids.front(), "frame_default");
  EXPECT_EQ(ids.back(), "frame_legendary");
}

class ProfileViews : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();
  }
};

TEST_F(ProfileViews, AnItemButtonShowsItsStateAndAnswersOnlyWhenUnlockedAndNotPicked) {
  struct Case {
    bool unlocked, selected, unseen;
    bool lockShown, newShown, interactable;
    float tint;
  };
  // The first row sets unseen on a locked item: the lock wins and the new marker stays hidden. The
  // last row is the picked item, which keeps full colour but can't be pressed.
  const Case cases[] = {
      {false, false, true, true, false, false, 0.5f},
      {true, false, true, false, true, true, 1.0f},
      {true, true, false, false, false, false, 1.0f},
  };
  PlayerProfileItemSO item = Avatar(ItemNames::GearAcorn, false);
  item.Icon = "avatar_gearacorn";
  for (const Case& c : cases) {
    auto* button = engine::Instantiate<PlayerProfileItemButton>(ProfileTemplates::ItemButton());
    int clicks = 0;
    // The handler writes to clicks by reference, so clicks is declared first and outlives the
    // subscription.
    engine::Subscription counted = button->Clicked.Subscribe([&](PlayerProfileItemButton&) { ++clicks; });
    button->Initialize(&item, c.unlocked, c.selected, c.unseen);
    EXPECT_EQ(button->_icon->sprite, "avatar_gearacorn");
    EXPECT_EQ(button->_lockedIndicator->ActiveSelf(), c.lockShown);
    EXPECT_EQ(button->_unseenIndicator->ActiveSelf(), c.newShown);
    EXPECT_EQ(button->_selectedIndicator[0]->ActiveSelf(), c.selected);
    EXPECT_EQ(button->_button->IsInteractable(), c.interactable);
    // Both tints, 0.5 and 1.0, are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(button->_icon->color.r, c.tint);
    // Invoke raises the event directly, past the interactable flag. The count therefore shows what
    // the button's own handler does: it passes the click on for an unlocked item, picked or not,
    // and drops it for a locked one. For a picked item, only the interactable flag holds a tap
    // back.
    button->_button->onClick.Invoke();
    EXPECT_EQ(clicks, c.unlocked ? 1 : 0);
  }
}

class PeekPopup : public ProfileViews {
 protected:
  // Opens the popup before giving it its data. The config goes in by address, so it is a fixture
  // member that outlives this call.
  void Open(const std::optional<PlayerData>& shown, PlayerProfilePeekPopup::SharedDataLoader loader) {
    popup = engine::Instantiate<PlayerProfilePeekPopup>(ProfileTemplates::PeekPopup().prefab);
    popup->Open(std::make_shared<TypedPopupData<PlayerProfilePeekPopup>>());
    popup->Initialize(shown, mine, &config, std::move(loader));
  }
  static PlayerData Player(const std::string& id, const std::string& name) {
    PlayerData data;
    data.UserId = id;
    data.DisplayName = name;
    data.AvatarID = "avatar_gearrock";
    data.CountryCode = "DE";
    return data;
  }
  // Answers when the test says, and counts the loads.
  // The server's answer: a record's chapter and best power, or none.
  using Answer = engine::TaskCompletionSource<std::optional<std::pair<int32_t, double>>>;
  // The lambda is a coroutine, and its captures live in the closure, not in the coroutine frame.
  // They are used only up to the wait. After resuming, the body reads just its own locals, so it
  // doesn't depend on the closure still existing.
  PlayerProfilePeekPopup::SharedDataLoader Scripted(Answer& with) {
    return [this, &with](std::string userId) -> engine::Task<std::unique_ptr<SharedData>> {
      // Noted before the wait, so a test can check who was asked for while the answer is still
      // pending.
      asked.push_back(userId);
      std::optional<std::pair<int32_t, double>> record = co_await with.GetTask();
      // An empty answer becomes a null record, which the popup shows as N/A.
      if (!record) co_return nullptr;
      auto shared = std::make_unique<SharedData>();
      shared->Chapter = record->first;
      shared->MaxDeckPower = record->second;
      co_return shared;
    };
  }

  PlayerProfileConfigSO config = PlayerProfileConfigSO::LoadAsset();
  // The user id "me" is what makes a shown line with the same id count as the player's own.
  PlayerData mine = Player("me", "Me_1234");
  PlayerProfilePeekPopup* popup = nullptr;
  // Members, because Scripted keeps a reference that is still in use after Open returns. There are
  // two so that the late-answer step has a source nobody has answered yet.
  Answer answer, lateAnswer;
  std::vector<std::string> asked;
};

TEST_F(PeekPopup, AnotherPlayerShowsTheirProfileAndThenTheirBestPowerAndChapter) {
  Open(Player("rival", "<b>x</b>"), Scripted(answer));
  EXPECT_FALSE(popup->_nameText->richText);
  EXPECT_EQ(popup->_nameText->GetText(), "<b>x</b>") << "another player's name is shown literally";
  EXPECT_EQ(popup->_icon->sprite, "avatar_gearrock");
  EXPECT_EQ(popup->_countryFlag->sprite, "flag_de");
  EXPECT_EQ(popup->_powerText->GetText(), "...");
  EXPECT_EQ(asked, std::vector<std::string>{"rival"});
  answer.SetResult(std::pair<int32_t, double>{4, 1234});
  Frame();
  EXPECT_EQ(popup->_powerText->GetText(), "1.2K");
  // Only the last two characters are compared, so the wording before the chapter number is free to
  // change. The text must have at least two characters for the subtraction to hold.
  EXPECT_EQ(popup->_chapterText->GetText().substr(popup->_chapterText->GetText().size() - 2), " 4");
}

TEST_F(PeekPopup, TheOwnLineShowsLocalValuesWithoutAskingTheServer) {
  // The line carries an outdated name on purpose: the popup must match the id and then take the
  // name from the player's current profile.
  Open(Player("me", "Old name"), Scripted(answer));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(popup->_nameText->GetText(), "Me_1234") << "the current profile, not the line's copy";
  EXPECT_EQ(popup->_powerText->GetText(), "0") << "no gear service here: no deck";
}

TEST_F(PeekPopup, NoSharedRecordShowsNotAvailableAndALateAnswerAfterCloseTouchesNothing) {
  Open(Player("rival", "Rival"), Scripted(answer));
  answer.SetResult(std::nullopt);
  Frame();
  EXPECT_EQ(popup->_powerText->GetText(), "N/A");
  EXPECT_EQ(popup->_chapterText->GetText(), "N/A");

  Open(Player("rival2", "Rival2"), Scripted(lateAnswer));
  popup->Close();
  lateAnswer.SetResult(std::pair<int32_t, double>{2, 99});
  // The frames give the resumed load time to run. Without them the dots would still be there
  // simply because nothing had happened yet.
  Frames(2);
  EXPECT_EQ(popup->_powerText->GetText(), "...");
  // The popup could still be read after Close, so closing alone doesn't free it at once.
  // Destroying it and running on covers the time after it is gone as well.
  engine::Object::Destroy(&popup->GetGameObject());
  Frames(2);
}

}  // namespace
