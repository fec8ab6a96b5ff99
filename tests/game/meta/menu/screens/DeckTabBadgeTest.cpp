// The deck tab's badge: a gear with something to show, once the main
// tutorials are done; a tap on the tab hides it.
#include <gtest/gtest.h>

#include "game/core/events/NotificationEvents.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/meta/menu/screens/DeckTabController.h"

using engine::GameObject;

namespace {

class DeckTabBadgeTest : public collection_test::CollectionTest {
 protected:
  DeckTabController* MakeBadge() {
    GameObject* tab = GameObject::Create("DeckTab");
    // The tab stays inactive while its parts are wired, so the controller already has its button
    // and badge when activation starts it. Activating first would let it start with both fields
    // unset.
    tab->SetActive(false);
    auto* button = tab->AddComponent<engine::Button>();
    auto* badge = tab->AddComponent<DeckTabController>();
    badge->_button = button;
    badge->_notif = GameObject::Create("Badge", &tab->GetTransform());
    tab->SetActive(true);
    Frame();
    return badge;
  }
  static bool Shown(DeckTabController* badge) { return badge->_notif->ActiveSelf(); }
};

TEST_F(DeckTabBadgeTest, ANewGearShowsTheBadgeOnlyOnceTheMainTutorialsAreDone) {
  Boot();
  auto gear = Own(ItemNames::GearTheCount);
  gear->NotifTag = GearNotifTag::New;
  DeckTabController* badge = MakeBadge();
  // The limit lies between the two counters: at 3 the new gear is held back, at 4 the same gear
  // shows. The event is raised after each change so that the badge looks again.
  for (auto [counter, shown] : {std::pair{3, false}, std::pair{4, true}}) {
    SetLevelCounter(counter);
    gears->onNotifUpdate.Invoke();
    EXPECT_EQ(Shown(badge), shown) << counter;
  }
  badge->_button->onClick.Invoke();
  // The tap hides the badge without clearing the gear's tag. That is why the summon notice can
  // bring it back, and why the tag has to be cleared before it goes for good.
  EXPECT_FALSE(Shown(badge)) << "the tap hides it";
  BaseGameContext::Get<NotificationService>()->Notify(NotificationMeta::GearSummoned);
  EXPECT_TRUE(Shown(badge)) << "a summon refreshes it";
  gear->NotifTag = GearNotifTag::None;
  gears->onNotifUpdate.Invoke();
  EXPECT_FALSE(Shown(badge)) << "nothing waits any more";
}

}  // namespace
