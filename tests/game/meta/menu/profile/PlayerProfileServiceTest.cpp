// Profile items: their ids, the shipped catalogue, flags, the avatar a first
// gear claim unlocks and the one-time back-fill of the gears claimed before.
#include "game/meta/menu/profile/PlayerProfileService.h"

#include <gtest/gtest.h>

#include "game/meta/collection/CollectionTestSupport.h"

namespace {

using engine::LogLevel;

// An id is the type's prefix followed by the linked value's name in lower case, without
// separators: Badge with TwentyWins gives "badge_twentywins".
TEST(PlayerProfileItems, IdsComeFromTheLinkedValue) {
  struct Case {
    PlayerProfileItemType type;
    ItemNames gear;
    FrameIds frame;
    BadgeIds badge;
    const char* id;
  };
  // The first three cases carry the same gear, frame and badge and differ only in type, so they
  // show that the type alone picks which link is used. An UNDEFINED link still gives an id,
  // "avatar_undefined", not an empty text.
  const Case cases[] = {
      {PlayerProfileItemType::Avatar, ItemNames::GearCaveman, FrameIds::Gold, BadgeIds::FirstWin, "avatar_gearcaveman"},
      {PlayerProfileItemType::Frame, ItemNames::GearCaveman, FrameIds::Gold, BadgeIds::FirstWin, "frame_gold"},
      {PlayerProfileItemType::Badge, ItemNames::GearCaveman, FrameIds::Gold, BadgeIds::FirstWin, "badge_firstwin"},
      {PlayerProfileItemType::Avatar, ItemNames::UNDEFINED, FrameIds::UNDEFINED, BadgeIds::UNDEFINED, "avatar_undefined"},
      {PlayerProfileItemType::Badge, ItemNames::UNDEFINED, FrameIds::UNDEFINED, BadgeIds::TwentyWins, "badge_twentywins"},
  };
  for (const Case& c : cases) {
    PlayerProfileItemSO item;
    item.Type = c.type;
    item.LinkedGear = c.gear;
    item.FrameId = c.frame;
    item.BadgeId = c.badge;
    EXPECT_EQ(item.GetId(), c.id);
  }
}

TEST(PlayerProfileItems, TheShippedCatalogueHasTheStartingAvatarsFramesBadgesAndFlags) {
  // Capturing starts before the asset is loaded, so the count of zero further down covers warnings
  // from loading as well.
  engine::LogCapture log;
  PlayerProfileConfigSO config = PlayerProfileConfigSO::LoadAsset();
  // Fatal, because the next line reads through the pointer.
  ASSERT_NE(config.GetAvatarById("avatar_gearcaveman"), nullptr);
  EXPECT_TRUE(config.GetAvatarById("avatar_gearcaveman")->UnlockedByDefault);
  EXPECT_EQ(config.GetItemById("frame_default")->Type, PlayerProfileItemType::Frame);
  EXPECT_TRUE(config.GetFrameById("frame_default")->UnlockedByDefault);
  EXPECT_EQ(config.GetItemById("badge_firstwin")->Type, PlayerProfileItemType::Badge);
  EXPECT_EQ(config.GetItemById("default_frame_id"), nullptr) << "the new profile's frame names no item";
  EXPECT_EQ(config.GetItemsByType(PlayerProfileItemType::Frame).size(), 6u);
  EXPECT_EQ(config.GetItemsByType(PlayerProfileItemType::Badge).size(), 3u);

  EXPECT_EQ(config.GetCountryFlag("de"), "flag_de") << "ISO text ignores case";
  // Text and enum lookups differ for no country: an empty text or "NONE" gives the flag_none
  // sprite, while CountryCode::NONE gives no flag at all. Neither logs anything.
  EXPECT_EQ(config.GetCountryFlag(""), "flag_none");
  EXPECT_EQ(config.GetCountryFlag("NONE"), "flag_none");
  EXPECT_EQ(config.GetCountryFlag(CountryCode::NONE), std::nullopt);
  EXPECT_EQ(config.GetCountryFlag(CountryCode::GB_SCT), "flag_gb_sct");
  // Has to stay ahead of the ZW lookups, each of which logs a warning on purpose.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
  // ZW is a listed country code without a flag in the catalogue, so it tells a missing sprite from
  // an unknown country.
  EXPECT_EQ(config.GetCountryFlag("ZW"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No flag sprite found for ISO code: ZW"));
  EXPECT_EQ(config.GetCountryFlag(CountryCode::ZW), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No flag sprite found for country code: ZW"));

  // Without the flag database a lookup logs an error and returns nothing, even for a country code
  // that is in the list.
  config.countryFlags.reset();
  EXPECT_EQ(config.GetCountryFlag("DE"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CountryFlagsDatabase is not assigned in PlayerProfileConfig!"));
}

TEST(PlayerProfileItems, AMalformedCatalogueIsEmptyAndLogged) {
  engine::LogCapture log;
  // The text breaks off inside the array. Loading still returns a usable config, only with no
  // items, and reports the problem through the log.
  PlayerProfileConfigSO config = PlayerProfileConfigSO::FromText("{\"Avatars\": [");
  EXPECT_TRUE(config.Avatars.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The profile item catalogue is malformed"));
}

TEST(CountryCodes, TheListHasItsStoredOrderAndMatchesNamesExactly) {
  // These numbers pin the order of the list: a country inserted before DE would move it from 82 to
  // 83 and change the meaning of numbers already stored.
  EXPECT_EQ(static_cast<int>(CountryCode::AF), 1);
  EXPECT_EQ(static_cast<int>(CountryCode::DE), 82);
  EXPECT_EQ(static_cast<int>(CountryCode::ZW), 239);
  EXPECT_EQ(CountryCodeFromName("DE"), CountryCode::DE);
  // Matching is exact unless the second argument asks to ignore case, and an unknown name gives
  // nullopt rather than a default country.
  EXPECT_EQ(CountryCodeFromName("de"), std::nullopt);
  EXPECT_EQ(CountryCodeFromName("de", true), CountryCode::DE);
  EXPECT_EQ(CountryCodeFromName("US_HI"), CountryCode::US_HI);
  EXPECT_EQ(CountryCodeFromName("XX"), std::nullopt);
  EXPECT_EQ(CountryCodeName(CountryCode::TIBET), "TIBET");
}

// Adds the profile service to the collection's test game, so a claim made through the collection
// can be followed into the profile save. Each test calls Boot before it uses the helpers.
class PlayerProfileServiceTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    // Only stored here; the service is created when the services are set up during Boot, so this
    // must be assigned before then.
    moreServices = [](Services::ServiceLocator& services) {
      services.Add(std::make_unique<PlayerProfileService>(PlayerProfileConfigSO::LoadAsset()));
    };
  }
  PlayerProfileSave& Profile() { return *cairn->GetData<PlayerProfileSave>(); }
  // The collection's claim of one copy, which posts the first claim.
  void Claim(ItemNames id) { gears->Claim(Definition(id), 1, {}, [](RewardData) {}); }
  PlayerProfileService& Service() { return *BaseGameContext::Get<PlayerProfileService>(); }
};

TEST_F(PlayerProfileServiceTest, TheBackFillUnlocksTheClaimedGearsAvatarsOnceAndTheDefaultOnesSeen) {
  Boot();
  // The starting gears: both avatars are unlocked by default, so seen.
  EXPECT_TRUE(Profile().IsItemUnlocked("avatar_gearcaveman", PlayerProfileItemType::Avatar));
  EXPECT_TRUE(Profile().IsItemUnlocked("avatar_gearrock", PlayerProfileItemType::Avatar));
  EXPECT_FALSE(Profile().HasUnseenItems());
  // This flag is saved with the profile and marks the back-fill as done.
  EXPECT_TRUE(Profile().hasCompletedInitialSync);

  // A later back-fill does nothing, even for gears claimed meanwhile.
  cairn->GetData<SummonSave>()->ClaimItem(static_cast<int32_t>(ItemNames::GearAcorn));
  // The acorn was claimed directly in the save, past the collection, so no first claim was posted.
  // Only the back-fill could have unlocked its avatar, and the completed flag keeps it from doing
  // so.
  Service().SyncUnlockedAvatarsFromAllClaimedGears();
  EXPECT_FALSE(Profile().IsItemUnlocked("avatar_gearacorn", PlayerProfileItemType::Avatar));
}

TEST_F(PlayerProfileServiceTest, AFirstClaimUnlocksTheGearsAvatarUnseenAndAnUnknownAvatarChangesNothing) {
  Boot();
  int unlocked = 0;
  // Held in a local so that the subscription lasts until the end of the test.
  auto counted = Profile().OnItemUnlocked.Subscribe([&] { ++unlocked; });
  // The claim reaches the profile save within the call: no frame passes before the avatar is
  // checked as unlocked, unseen and announced once.
  Claim(ItemNames::GearAcorn);
  EXPECT_TRUE(Profile().IsItemUnlocked("avatar_gearacorn", PlayerProfileItemType::Avatar));
  EXPECT_TRUE(Profile().IsItemUnseen("avatar_gearacorn", PlayerProfileItemType::Avatar)) << "the badge shows";
  EXPECT_EQ(unlocked, 1);

  Claim(ItemNames::GearAnubis);  // no avatar authored for it
  EXPECT_FALSE(Profile().IsItemUnlocked("avatar_gearanubis", PlayerProfileItemType::Avatar));
  // The count stays at 1, so a gear without an avatar neither adds an item nor raises the event.
  EXPECT_EQ(unlocked, 1);

  // A second copy posts nothing, so a seen avatar stays seen; an explicit unlock makes it unseen again.
  Profile().MarkAsSeen("avatar_gearacorn", PlayerProfileItemType::Avatar);
  // If this claim unlocked the avatar again, it would turn unseen, as the explicit unlock below
  // does.
  Claim(ItemNames::GearAcorn);
  EXPECT_FALSE(Profile().HasUnseenItems());
  Profile().UnlockItem("avatar_gearacorn", PlayerProfileItemType::Avatar);
  EXPECT_TRUE(Profile().IsItemUnseen("avatar_gearacorn", PlayerProfileItemType::Avatar));

  // A default avatar a claim unlocks is new to the player too.
  Service().OnGearUnlocked(ItemNames::GearCaveman);
  // The service is called directly because this starting gear is already claimed, and another
  // claim of it would post nothing. Its avatar was seen after the boot, so this unlock is what
  // makes it unseen.
  EXPECT_TRUE(Profile().IsItemUnseen("avatar_gearcaveman", PlayerProfileItemType::Avatar));
}

}  // namespace
