// The quests, shop and skills badges follow what their feature reports
// through its badge source, on the events each badge listens to.
#include <gtest/gtest.h>

#include "game/core/events/NotificationEvents.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/meta/menu/screens/TabBadgeControllers.h"

using engine::GameObject;

namespace {

// The flag and the event are separate on purpose: a test can write waiting alone to change the
// answer silently, or call Set() to change it and tell the badge.
struct FakeSource final : ITabBadgeSource {
  bool waiting = false;
  engine::Event<> changed;
  bool HasSomethingWaiting() const override { return waiting; }
  engine::Event<>& WaitingChanged() override { return changed; }
  // Reports a change as the feature would.
  void Set(bool now) {
    // The flag is stored before the event goes out, so a listener that asks HasSomethingWaiting()
    // during the call reads the new value.
    waiting = now;
    changed.Invoke();
  }
};

class TabBadgesTest : public collection_test::CollectionTest {
 protected:
  void TearDown() override {
    // The slots outlive the fixture while source is its member, so a slot left claimed would point
    // at a destroyed object. Releasing a slot that source does not hold changes nothing, so the
    // loop need not know what the test claimed.
    for (TabBadge badge : {TabBadge::Quests, TabBadge::Shop, TabBadge::Skills}) ITabBadgeSource::Release(badge, source);
    CollectionTest::TearDown();
  }

  template <class Badge>
  Badge* MakeBadge() {
    GameObject* tab = GameObject::Create("Tab");
    tab->SetActive(false);
    // The component is added while the tab is inactive, so _notif is assigned before the badge is
    // first enabled. The frame afterwards lets its start run.
    auto* badge = tab->AddComponent<Badge>();
    badge->_notif = GameObject::Create("Badge", &tab->GetTransform());
    badge->_notif->SetActive(false);
    tab->SetActive(true);
    Frame();
    return badge;
  }
  // Reads the badge object's own flag, so switching off the parent tab does not by itself turn the
  // answer to false.
  static bool Shown(const TabNotifier* badge) { return badge->_notif->ActiveSelf(); }
  void Post(const NotificationEvent& event) { BaseGameContext::Get<NotificationService>()->Notify(event); }

  FakeSource source;
};

TEST_F(TabBadgesTest, TheQuestsBadgeShowsWhileAQuestWaitsToBeClaimed) {
  Boot();
  // Written without the event and before the badge exists, so the first check proves that the
  // badge asks its source at start.
  source.waiting = true;
  ITabBadgeSource::Claim(TabBadge::Quests, source);
  auto* badge = MakeBadge<QuestsTabController>();
  EXPECT_TRUE(Shown(badge)) << "set at start";
  source.Set(false);
  EXPECT_FALSE(Shown(badge)) << "the last one was claimed";
  source.Set(true);
  EXPECT_TRUE(Shown(badge)) << "a quest completed";
}

TEST_F(TabBadgesTest, WithoutTheirFeatureTheQuestsAndShopBadgesStayHidden) {
  Boot();
  // Level 10 is well past the tutorial limit of the next test, so the level cannot be what hides
  // the shop badge.
  SetLevelCounter(10);
  auto* quests = MakeBadge<QuestsTabController>();
  auto* shop = MakeBadge<ShopTabController>();
  Post(NotificationMeta::FreebieClaimed);
  EXPECT_FALSE(Shown(quests));
  EXPECT_FALSE(Shown(shop));
  EXPECT_FALSE(ShopTabController::DoesHaveFreebie());
}

TEST_F(TabBadgesTest, TheShopBadgeShowsAReadyFreebieOnceTheMainTutorialsAreDone) {
  Boot();
  ITabBadgeSource::Claim(TabBadge::Shop, source);
  SetLevelCounter(3);
  source.waiting = true;
  auto* badge = MakeBadge<ShopTabController>();
  EXPECT_TRUE(ShopTabController::DoesHaveFreebie());
  EXPECT_FALSE(Shown(badge)) << "still in the main tutorials";
  // Levels 3 and 4 are the two sides of the limit. The source has been waiting all along, so only
  // the level differs when the claim refreshes the badge.
  SetLevelCounter(4);
  Post(NotificationMeta::FreebieClaimed);
  EXPECT_TRUE(Shown(badge)) << "a claim refreshes it";
  source.Set(false);
  EXPECT_FALSE(Shown(badge)) << "every freebie counts down";
  source.Set(true);
  EXPECT_TRUE(Shown(badge)) << "a countdown ended";
}

TEST_F(TabBadgesTest, TheSkillsBadgeFollowsTheTreeOnCoinsAndPurchasesWhileEnabled) {
  Boot();
  ITabBadgeSource::Claim(TabBadge::Skills, source);
  SetLevelCounter(4);
  auto* badge = MakeBadge<SkillsTabController>();
  EXPECT_FALSE(Shown(badge));
  // No change event is sent here, so only the coins added next can refresh the badge.
  source.waiting = true;
  currencies->Add(ItemNames::GreenCoins, 50);
  EXPECT_TRUE(Shown(badge)) << "the coins now pay for a node";
  source.waiting = false;
  Post(NotificationMeta::BoughtSkillTreeUpgrade);
  EXPECT_FALSE(Shown(badge)) << "the node was bought";

  badge->GetGameObject().SetActive(false);
  source.waiting = true;
  currencies->Add(ItemNames::GreenCoins, 50);
  EXPECT_FALSE(Shown(badge)) << "a disabled badge does not listen";
  badge->GetGameObject().SetActive(true);
  currencies->Add(ItemNames::GreenCoins, 50);
  EXPECT_TRUE(Shown(badge));

  // The source still waits, so the level alone has to hide the badge.
  SetLevelCounter(3);
  currencies->Add(ItemNames::GreenCoins, 50);
  EXPECT_FALSE(Shown(badge)) << "hidden before the main tutorials are done";
}

TEST_F(TabBadgesTest, WithoutASkillTreeTheSkillsBadgeKeepsItsLook) {
  Boot();
  SetLevelCounter(4);
  auto* badge = MakeBadge<SkillsTabController>();
  badge->_notif->SetActive(true);
  currencies->Add(ItemNames::GreenCoins, 50);
  EXPECT_TRUE(Shown(badge));
}

TEST_F(TabBadgesTest, OnlyASlotsOwnSourceEmptiesIt) {
  FakeSource other;
  ITabBadgeSource::Claim(TabBadge::Skills, source);
  ITabBadgeSource::Release(TabBadge::Skills, other);
  EXPECT_EQ(ITabBadgeSource::Get(TabBadge::Skills), &source);
  ITabBadgeSource::Release(TabBadge::Skills, source);
  EXPECT_EQ(ITabBadgeSource::Get(TabBadge::Skills), nullptr);
}

}  // namespace
