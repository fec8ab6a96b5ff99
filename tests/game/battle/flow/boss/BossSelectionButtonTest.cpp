// One boss's button on the selection screen, in each state it shows.
#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"
#include "game/battle/flow/boss/screens/BossViewTemplates.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/time/TimerManager.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/kernel/ContextLookup.h"

namespace {

// Builds real selection buttons from their templates and reads their parts directly. A test sets
// the records and tickets first, then asks for a button, because the first request starts the boss
// mode.
class BossSelectionButtonTest : public boss_test::BossContextTest {
 protected:
  void SetUp() override {
    BossContextTest::SetUp();
    // Marks the initial tickets as already given, so the balance a test sets is the one it works
    // with.
    Save().FirstTimePlaying = true;
    ItemViewTemplates::RegisterAll();
    BossViewTemplates::RegisterAll();
  }
  // A new button of mission `index`; the boss mode starts at the first, on the records as the test set them.
  BossModeChapterSelectionButton& Button(size_t index) {
    // Started once per test; later buttons share the service. The huge deck power keeps the power
    // requirement from hiding the warning mark, which leaves locks, tickets and timers to decide.
    if (!boss) {
      StartBossMode();
      boss->deckPower = [] { return 1e9; };
    }
    auto* button = engine::Instantiate<BossModeChapterSelectionButton>(
        *engine::Templates::Find("Views/Boss/BossModeChapterSelectionButton"));
    button->Initialize(MissionAt(index));
    button->OnOpen();
    return *button;
  }
  // A missing part counts as hidden, so a check that a part is shown also proves that it exists.
  static bool Shown(const engine::GameObject* go) { return go && go->ActiveSelf(); }
  static bool Shown(const engine::Behaviour* part) { return part && Shown(&part->GetGameObject()); }
};

TEST_F(BossSelectionButtonTest, AnOpenBossShowsItsTierRewardsAndItsMarkFollowsTheTickets) {
  SetTickets(10);
  BossModeChapterSelectionButton& wolf = Button(0);
  BossModeChapterSelectionButton& golem = Button(1);
  ASSERT_TRUE(Shown(wolf._bossChapterSelectionRewardView.Get()));
  EXPECT_EQ(wolf._bossChapterSelectionRewardView->RewardViews().size(), 2u) << "blue and green coins, summed";
  EXPECT_EQ(wolf._lockedStateMaterials.front().Image->GetMaterial()->Name(), "Default UI Material");
  EXPECT_EQ(golem._lockedStateMaterials.front().Image->GetMaterial()->Name(), "Greyscale UI Material");
  EXPECT_FALSE(Shown(wolf._timerTextRoot.Get())) << "the ticket system has no lock countdown";

  EXPECT_TRUE(Shown(wolf._warning.Get()));
  EXPECT_FALSE(Shown(golem._warning.Get())) << "locked";
  // A level costs 5, so 3 tickets are too few and 10 are enough. The button is not reopened in
  // between: it has to react to the balance change itself.
  SetTickets(3);
  EXPECT_FALSE(Shown(wolf._warning.Get())) << "the tickets no longer cover a level";
  EXPECT_EQ(wolf._ticketPrice->color, wolf._priceWeakColor);
  SetTickets(10);
  EXPECT_TRUE(Shown(wolf._warning.Get()));
}

TEST_F(BossSelectionButtonTest, TheLastPlayedMarkerShowsOnlyWhileSeveralBossesAreLocked) {
  struct Case {
    const char* lastPlayed;
    int32_t wolfProgress, golemProgress;
    bool wolfMarked;
  };
  // With no progress, Golem, Count and Soon are locked, so the last played boss is marked. With
  // Wolf at 5 and Golem at 2, both unlock levels are met and just the foreshadowed Soon stays
  // locked, which hides the marker.
  for (Case c : {Case{"Wolf", 0, 0, true}, Case{"Golem", 0, 0, false}, Case{"Wolf", 5, 2, false}}) {
    Save().LastPlayedBoss = c.lastPlayed;
    Save().BossProgress = {{"Wolf", c.wolfProgress}, {"Golem", c.golemProgress}};
    EXPECT_EQ(Shown(Button(0)._lastPlayedVignette.Get()), c.wolfMarked) << c.lastPlayed << " " << c.wolfProgress;
  }
}

TEST_F(BossSelectionButtonTest, InClassicModeAWonBossCountsDownOnItsButtonUntilItCanBeFoughtAgain) {
  // Switched off before the first button, so the boss mode already starts in classic mode.
  RemoteConfigServiceExtension::GetRemoteConfiguration<ABTesting_BossModeImprovement>().NewBossTicketSystem = false;
  Save().BossProgress = {{"Wolf", 1}};
  // The button finds its countdown by the mission's chapter ID, so the timer must be created under
  // that same ID.
  ContextLookup::Find<TimerManager>()->New(engine::TimeSpan(0, 0, 90), boss_test::Mission("Wolf").ChapterSettings.ID);
  BossModeChapterSelectionButton& wolf = Button(0);
  ASSERT_TRUE(Shown(wolf._timerTextRoot.Get()));
  EXPECT_EQ(wolf._timerText->GetText(), "1<size=80%>m</size> 30<size=80%>s</size>");
  EXPECT_FALSE(Shown(wolf._ticketPriceRoot.Get())) << "classic mode plays for free";
  EXPECT_FALSE(Shown(wolf._warning.Get()));
  // One second a frame: 95 frames take the 90-second timer past its end.
  Frames(95, 1.0);
  EXPECT_FALSE(Shown(wolf._timerTextRoot.Get()));
  EXPECT_TRUE(Shown(wolf._warning.Get())) << "open to fight again";
}

}  // namespace
