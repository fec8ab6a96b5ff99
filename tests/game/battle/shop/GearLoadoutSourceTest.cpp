// A played battle's loadout over the player's collection: the shop draws the
// saved deck's gears with their real powers, gears the player does not own at
// level 1, and the fight power reads the deck's total.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/scene/BattleLoadout.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/meta/collection/CollectionTestSupport.h"

namespace {

class GearLoadoutSourceTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    moreServices = [](Services::ServiceLocator& services) { services.Add(std::make_unique<PlayerLoadoutService>()); };
    Boot();
    loadout = BaseGameContext::Get<PlayerLoadoutService>();
  }
  PlayerLoadoutService* loadout = nullptr;
};

TEST_F(GearLoadoutSourceTest, TheShopOffersTheSavedDeckWithItsPowers) {
  auto strong = Own(ItemNames::GearCaveman, 3, 4);
  auto plain = Own(ItemNames::GearArrow);
  Own(ItemNames::GearBone);  // owned, not in the deck
  gears->Deckbuilding().Equip(strong);
  gears->Deckbuilding().Equip(plain);
  ASSERT_NE(BattleLoadout::Create(), nullptr);
  const ILoadoutGearSource* source = loadout->GearSource();
  ASSERT_NE(source, nullptr);

  std::vector<Gear> deck = source->DeckGears();
  ASSERT_EQ(deck.size(), 2u);
  EXPECT_EQ(deck[0], *strong);
  EXPECT_EQ(deck[0].Power, strong->Power);
  EXPECT_GT(strong->Power, plain->Power);
  EXPECT_EQ(ChapterBattle::DeckPower(), gears->GetTotalPower());
  EXPECT_EQ(gears->GetTotalPower(), strong->Power + plain->Power);

  // A gear the player does not own is a level-1 gear, the same one at every ask.
  std::optional<Gear> other = source->GearOfItem(static_cast<int32_t>(ItemNames::GearTheCount));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->ELevel, 1);
  EXPECT_EQ(other->Power, 100);
  EXPECT_EQ(*other, *source->GearOfItem(static_cast<int32_t>(ItemNames::GearTheCount)));
  EXPECT_EQ(source->CoreGears().size(), settings.CoreGear.size());

  // The first offer of a level holds the deck's gears.
  PlayerLoadoutService::Offer offer = loadout->ABGachaGenerateGears(0, 0, false, {});
  EXPECT_TRUE(std::any_of(offer.begin(), offer.end(), [&](const auto& gear) { return gear && *gear == *strong; }));
}

}  // namespace
