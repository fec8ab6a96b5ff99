// The deck screen as the tutorials see it: shown or not, its cards and slots,
// the action panel's add button and the end of an equip animation.
#include <gtest/gtest.h>

#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/tutorial/seams/IDeckScreenPort.h"
#include "game/tutorial/seams/TutorialPort.h"

namespace {

using namespace collection_test;

class DeckScreenTutorialPortTest : public DeckTabTest {};

TEST_F(DeckScreenTutorialPortTest, TheTutorialsFollowTheDeckScreenItsCardsAndAnEquip) {
  auto arrow = Own(ItemNames::GearArrow);
  Items::DeckScreen& deck = OpenTab();
  IDeckScreenPort* port = TutorialPort<IDeckScreenPort>::Current();
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->IsDeckScreenOpen());
  const std::vector<TutorialGearCard> cards = port->GetViews();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].gear, arrow);
  EXPECT_TRUE(cards[0].button && cards[0].root);
  const std::vector<TutorialGearCard> slots = port->GetSlotViews();
  ASSERT_EQ(slots.size(), deck.Slots().size());
  EXPECT_EQ(slots[0].gear, nullptr) << "an empty slot";

  EXPECT_EQ(port->ActionViewAddButton(), nullptr) << "the panel is closed";
  deck.OnGearSelected(*deck.GetGearView(arrow), arrow);
  engine::Button* add = port->ActionViewAddButton();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(port->UpgradingGear(), arrow);
  int ended = 0;
  auto listening = port->OnEquipAnimationEnd().Subscribe([&] { ++ended; });
  add->Press();
  Settle();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(port->GetSlotViews()[0].gear, arrow);

  std::vector<bool> shown;
  auto showing = port->OnDeckScreenShown().Subscribe([&](bool open) { shown.push_back(open); });
  CloseTab();
  EXPECT_FALSE(port->IsDeckScreenOpen());
  EXPECT_EQ(shown, (std::vector<bool>{false}));
}

}  // namespace
