// The deck screen as the tutorials see it: shown or not, its cards and slots,
// the scroll of its list, the action panel's add button and an equip animation.
#include <gtest/gtest.h>

#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

using namespace collection_test;

// Reads the deck screen through its tutorial port while the screen itself is operated, so that
// both are seen to agree from opening through an equip to closing.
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
  ASSERT_TRUE(port->GetGearView(arrow));
  // A lookup by gear leads to the same button as the list of cards does.
  EXPECT_EQ(port->GetGearView(arrow)->button, cards[0].button);
  bool scrolled = false;
  ASSERT_TRUE(port->ScrollToVerticalPosition(1, 0.2f, engine::Ease::OutQuad, [&] { scrolled = true; }));
  // The scroll reports its end through the callback some frames later; the limit keeps a lost
  // callback from waiting forever.
  ASSERT_TRUE(RunUntil([&] { return scrolled; }, 30));

  EXPECT_EQ(port->ActionViewAddButton(), nullptr) << "the panel is closed";
  deck.OnGearSelected(*deck.GetGearView(arrow), arrow);
  engine::Button* add = port->ActionViewAddButton();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(port->UpgradingGear(), arrow);
  int ended = 0;
  auto listening = port->OnEquipAnimationEnd().Subscribe([&] { ++ended; });
  // Pressing the button, not calling the screen, also checks that the port hands out a button that
  // is wired to the equip.
  add->Press();
  EXPECT_TRUE(port->IsAnimating());
  Settle();
  EXPECT_FALSE(port->IsAnimating());
  EXPECT_EQ(ended, 1);
  // Fetched again because slots above is a copy taken while the deck was empty.
  EXPECT_EQ(port->GetSlotViews()[0].gear, arrow);

  std::vector<bool> shown;
  // Subscribed with the screen already open, so the closing is the one change recorded.
  auto showing = port->OnDeckScreenShown().Subscribe([&](bool open) { shown.push_back(open); });
  CloseTab();
  EXPECT_FALSE(port->IsDeckScreenOpen());
  EXPECT_EQ(shown, (std::vector<bool>{false}));
}

}  // namespace
