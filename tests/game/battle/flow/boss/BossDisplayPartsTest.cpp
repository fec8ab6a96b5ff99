/*
 * Checks the parts of the boss display one by one: which of them each boss state shows, and what
 * rewards, taunts, background, mission text, currencies, lock timer and play buttons contain.
 * Further tests cover the background scenes, the sockets and the badge on the boss tab. The
 * fixture starts boss mode with dressed missions and builds the full screen, so parts are
 * refreshed through SetBossMission as in play. Save data and remote configuration are read during
 * that refresh, so a test changes them first and then shows the mission.
 */
#include "game/battle/flow/boss/screens/BossDisplayParts.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"
#include "game/battle/flow/boss/screens/BossHardModeSkulls.h"
#include "game/battle/flow/boss/screens/BossMenuParts.h"
#include "game/battle/flow/boss/screens/BossViewTemplates.h"
#include "game/battle/flow/boss/screens/PowerPanelView.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/TimerManager.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/views/ItemViewTemplates.h"

namespace {

// The missions of the boss fixture with the art, texts and scenery a display shows.
BossMissionSettingsSO DressedMissions() {
  BossMissionSettingsSO settings = boss_test::Missions();
  for (BossMissionSO& mission : settings.AllBossMissions) {
    mission.MainTroopDisplaySprite = "Sprites/Boss/" + mission.LevelID;
    mission.SmallTroopDisplaySprite = "Sprites/Boss/Small" + mission.LevelID;
    mission.BackgroundDisplaySprite = "Sprites/Boss/Background" + mission.LevelID;
    mission._pregameEnvironment = "Tests/BossEnvironment";
    // Two taunts for every mission, so the bubble has a real choice and a test has to accept
    // either.
    mission._taunts = {"l_wave", "l_remaining"};
  }
  // Only the first mission has an offset, so a background material carried over to another mission
  // would show up.
  settings.AllBossMissions[0].BackgroundOffsetY = 0.25f;
  // Missions 1 and 3 get a lock text and mission 2 stays without one, which gives the state table
  // a locked boss of both kinds.
  settings.AllBossMissions[1]._lockInfoTextLocKey = "l_wave";
  settings.AllBossMissions[3]._lockInfoTextLocKey = "l_remaining";
  return settings;
}

class BossDisplayPartsTest : public boss_test::BossContextTest {
 protected:
  void SetUp() override {
    BossContextTest::SetUp();
    Save().FirstTimePlaying = true;
    StartBossMode(DressedMissions());
    // Far above the requirements used here, so a weak deck cannot influence what the parts show.
    boss->deckPower = [] { return 1e9; };
    ItemViewTemplates::RegisterAll();
    BossViewTemplates::RegisterAll();
    engine::Templates::Register("Tests/BossEnvironment", {"BossEnvironment", [](engine::GameObject&) {}});
    environments = engine::GameObject::Create("Environments")->AddComponent<BossPreGameEnvironmentUpdater>();
    screen = engine::Instantiate<BossBattleCanvasController>(*BossViewTemplates::BattleScreen());
    ASSERT_NE(screen, nullptr);
    display = screen->bossBattleDisplay.Get();
  }
  void Show(size_t index) { screen->SetBossMission(MissionAt(index)); }
  // Looks at the object's own active flag and not at its parents, so a part inside a hidden parent
  // can still count as shown. A null part counts as hidden.
  static bool Shown(const engine::Behaviour* part) { return part && part->GetGameObject().ActiveSelf(); }
  static bool Shown(const engine::GameObject* go) { return go && go->ActiveSelf(); }

  BossPreGameEnvironmentUpdater* environments = nullptr;
  BossBattleCanvasController* screen = nullptr;
  BossBattleDisplayController* display = nullptr;
};

TEST_F(BossDisplayPartsTest, EachStateShowsItsOwnParts) {
  // One row for each situation; the flags follow the order of the checks in the loop below. Locked
  // and play are both false for a boss to come on the play side and for a maxed boss on both
  // sides, so a missing play button does not imply a locked one.
  struct Case {
    const char* name;
    std::map<std::string, int32_t> progress;
    std::map<std::string, int32_t> tiers;
    size_t mission;
    BossUIState state;
    bool bossName, comingSoon, locked, play, power, rewards, chests, hardMode, lockInfo, deck, bubble;
  } cases[] = {
      {"a boss to come", {}, {}, 3, BossUIState::Foreshadowed,
       false, true, true, false, false, false, false, false, true, false, false},
      {"a locked boss with a lock text", {}, {}, 1, BossUIState::Locked,
       true, false, true, false, true, false, true, true, true, false, false},
      {"a locked boss without one", {}, {}, 2, BossUIState::Locked,
       true, false, true, false, true, false, true, true, false, false, false},
      {"a playable boss", {{"Wolf", 1}}, {}, 0, BossUIState::Unlocked,
       true, false, false, true, true, true, true, true, false, true, true},
      {"a boss past its last tier", {{"Wolf", 10}}, {{"Wolf", 2}}, 0, BossUIState::Maxed,
       true, false, false, false, false, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both maps are replaced as a whole, so nothing saved for one row leaks into the next.
    Save().BossProgress = c.progress;
    Save().BossHardModeLevel = c.tiers;
    Show(c.mission);
    ASSERT_EQ(display->State(), c.state);
    EXPECT_EQ(Shown(&display->_displayText->_displayText->GetGameObject()), c.bossName);
    EXPECT_EQ(Shown(display->_comingSoonRoot.Get()), c.comingSoon);
    EXPECT_EQ(Shown(display->_playButtons->LockedButton()), c.locked);
    EXPECT_EQ(Shown(display->_playButtons->PlayButton()), c.play);
    EXPECT_EQ(Shown(display->_powerPanelView.Get()), c.power);
    EXPECT_EQ(Shown(display->_rewardView.Get()), c.rewards);
    EXPECT_EQ(Shown(display->_missionPanel->_bossChestMissionPanel->_scrollViewRoot.Get()), c.chests);
    EXPECT_EQ(Shown(display->_hardMode->_hardModeRoot.Get()), c.hardMode);
    EXPECT_EQ(Shown(display->_lockedInfoText->_lockedInfoText.Get()), c.lockInfo);
    EXPECT_EQ(Shown(display->_deckButton.Get()), c.deck);
    EXPECT_EQ(Shown(display->_speechBubble.Get()), c.bubble);
    EXPECT_FALSE(Shown(display->_lockedTimer->_timerDisplay.Get())) << "ticket mode counts no lock down";
    EXPECT_EQ(display->_displaySprite->_bigBossDisplayImage->sprite, MissionAt(c.mission).MainTroopDisplaySprite);
    EXPECT_EQ(display->_displaySprite->_smallTroopDisplayImage->sprite, MissionAt(c.mission).SmallTroopDisplaySprite);
  }
}

TEST_F(BossDisplayPartsTest, TheRewardRowShowsTheNextLevelsWinRewardsAndTheTauntIsOneOfTheBosss) {
  Save().BossProgress = {{"Wolf", 1}};
  Show(0);
  // Wolf's second level: two blue-coin entries and the win-only green coins.
  EXPECT_EQ(display->_rewardView->RewardViews().size(), 3u);
  using Orvane::Distribution::Localization::GetTranslation;
  // The pick may be either taunt, so the test checks membership and prints the text if it is
  // neither.
  const std::string taunt = display->_speechBubble->_text->GetText();
  EXPECT_TRUE(taunt == GetTranslation("l_wave") || taunt == GetTranslation("l_remaining")) << taunt;

  // A copy, so clearing the taunts leaves the mission of the fixture as it is. The bubble is
  // refreshed directly, because the screen would show the mission from the list.
  BossMissionSO silent = MissionAt(0);
  silent._taunts.clear();
  display->_speechBubble->Refresh(silent, BossUIState::Unlocked);
  EXPECT_EQ(display->_speechBubble->_text->GetText(), "") << "a boss without taunts says nothing";
}

TEST_F(BossDisplayPartsTest, EveryBackgroundRefreshGivesTheImageAFreshMaterialAndFreesTheOldOne) {
  Show(0);
  // A weak pointer watches the material without owning it. A shared one would keep it alive and
  // the check for its release could not pass.
  std::weak_ptr<engine::Material> first = display->_displayBackground->_backgroundImage->GetMaterial();
  ASSERT_FALSE(first.expired());
  EXPECT_FLOAT_EQ(first.lock()->GetFloat("_OffsetUvY"), 0.25f);
  EXPECT_EQ(display->_displayBackground->_backgroundImage->sprite, "Sprites/Boss/BackgroundWolf");
  Show(1);
  const std::shared_ptr<engine::Material>& second = display->_displayBackground->_backgroundImage->GetMaterial();
  EXPECT_TRUE(first.expired()) << "the copy before is freed";
  EXPECT_FLOAT_EQ(second->GetFloat("_OffsetUvY"), 0.0f);
}

TEST_F(BossDisplayPartsTest, WithoutTheNewBossUiTheClassicPanelShowsTheMissionText) {
  // Switched before Show, since the panel is chosen when the mission is displayed.
  RemoteConfigServiceExtension::GetRemoteConfiguration<ABTesting_BossModeImprovement>().NewBossUI = false;
  Save().BossProgress = {{"Wolf", 3}};
  Show(0);
  BossMissionPanel* classic = display->_missionPanel->_bossMissionPanel.Get();
  EXPECT_TRUE(Shown(classic));
  EXPECT_FALSE(Shown(display->_missionPanel->_bossChestMissionPanel.Get()));
  EXPECT_EQ(classic->_missionProgressText->GetText(), BossDisplayMissionPanel::GetText(MissionAt(0)));
  EXPECT_NE(classic->_missionProgressText->GetText().find("4"), std::string::npos) << "the level counts from 1";
  EXPECT_FLOAT_EQ(classic->_progressBar->Progress(), 0.3f) << "3 of 10 levels, in floats";
  EXPECT_FALSE(Shown(display->_speechBubble.Get())) << "the bubble belongs to the new boss UI";
  // With Wolf at 3, the next boss keeps its mission text hidden.
  Show(1);
  EXPECT_EQ(BossDisplayMissionPanel::GetText(MissionAt(1)), "??");
}

TEST_F(BossDisplayPartsTest, TheTopCurrenciesFollowTheTicketSystem) {
  Show(0);
  EXPECT_TRUE(Shown(display->_topCurrencySection->_topCurrencySectionTicket.Get()));
  EXPECT_FALSE(Shown(display->_topCurrencySection->_topCurrencySection.Get()));
  // The screen stays the same object; the next Show alone has to swap the currency section and the
  // play button.
  RemoteConfigServiceExtension::GetRemoteConfiguration<ABTesting_BossModeImprovement>().NewBossTicketSystem = false;
  Show(0);
  EXPECT_FALSE(Shown(display->_topCurrencySection->_topCurrencySectionTicket.Get()));
  EXPECT_TRUE(Shown(display->_topCurrencySection->_topCurrencySection.Get()));
  EXPECT_FALSE(Shown(display->_playButtons->_playButtonTicket.Get())) << "classic mode plays for free";
  EXPECT_TRUE(Shown(display->_playButtons->_playButton.Get()));
}

TEST_F(BossDisplayPartsTest, InClassicModeAWonBossCountsItsLockDownAndOpensWithoutInput) {
  RemoteConfigServiceExtension::GetRemoteConfiguration<ABTesting_BossModeImprovement>().NewBossTicketSystem = false;
  Save().BossProgress = {{"Wolf", 1}};
  // The lock is an ordinary timer filed under the mission's chapter ID, so creating one by hand
  // stands for a battle just won.
  ContextLookup::Find<TimerManager>()->New(engine::TimeSpan(0, 0, 90), MissionAt(0).ChapterSettings.ID);
  int changed = 0;
  // Counts the display's announcements: one comes from Show and the second from the lock running
  // out.
  auto listening = display->BossLevelChanged().Subscribe([&](const BossMissionSO&) { ++changed; });
  Show(0);
  ASSERT_EQ(display->State(), BossUIState::LockedTimer);
  EXPECT_TRUE(Shown(display->_lockedTimer->_timerDisplay.Get()));
  EXPECT_EQ(display->_lockedTimer->_timerDisplay->GetText(), "1<size=80%>m</size> 30<size=80%>s</size>");
  EXPECT_TRUE(Shown(display->_playButtons->_lockedTimerButton.Get()));
  // 95 frames of one second each outlast the 90 second lock. Nothing is pressed or shown again, so
  // the display must notice the end by itself.
  Frames(95, 1.0);
  EXPECT_EQ(display->State(), BossUIState::Unlocked) << "the lock ended while shown";
  EXPECT_EQ(changed, 2);
  EXPECT_FALSE(Shown(display->_lockedTimer->_timerDisplay.Get()));
  EXPECT_TRUE(Shown(display->_playButtons->_playButton.Get()));
}

TEST_F(BossDisplayPartsTest, APressOnALockedBossIsRefused) {
  // The event carries whether a battle starts. A locked boss still reports the press, once, with
  // false.
  std::vector<bool> pressed;
  auto listening = display->PlayButtonPressed().Subscribe([&](bool starting) { pressed.push_back(starting); });
  Show(1);
  display->_playButtons->LockedButton()->Press();
  EXPECT_EQ(pressed, (std::vector<bool>{false}));
}

TEST_F(BossDisplayPartsTest, EachBossGetsOneBackgroundSceneWhilePagingAndNoneOnceTheScreenCloses) {
  screen->Open();
  // Two bosses shown twice each: going back must reuse the scene already made, so the count is 2
  // and not 4.
  Show(0);
  Show(1);
  Show(0);
  Show(1);
  EXPECT_EQ(environments->EnvironmentCount(), 2u);
  size_t active = 0;
  // Passing false leaves inactive objects out of the search. The rfind from position 0 is a test
  // for the prefix, so a suffix on an instance's name does no harm.
  for (auto* go : engine::Object::FindObjectsOfType<engine::Transform>(false))
    active += go->GetGameObject().GetName().rfind("BossEnvironment", 0) == 0 ? 1 : 0;
  EXPECT_EQ(active, 1u) << "only the shown boss's scene";
  // Closing has to switch off the last scene too, although no other boss takes its place.
  screen->Close();
  active = 0;
  for (auto* go : engine::Object::FindObjectsOfType<engine::Transform>(false))
    active += go->GetGameObject().GetName().rfind("BossEnvironment", 0) == 0 ? 1 : 0;
  EXPECT_EQ(active, 0u);
}

TEST_F(BossDisplayPartsTest, TheNewestSocketOfANameIsFollowedAndOnlyItsGoingRemovesTheName) {
  auto* older = engine::GameObject::Create("Older")->AddComponent<Socket>();
  older->_socketName = "Bubble";
  // The name was set after the component was added, so switching the object off and on registers
  // the socket again under that name.
  older->GetGameObject().SetActive(false);
  older->GetGameObject().SetActive(true);
  auto* newer = engine::GameObject::Create("Newer")->AddComponent<Socket>();
  newer->_socketName = "Bubble";
  newer->GetGameObject().SetActive(false);
  newer->GetGameObject().SetActive(true);
  Socket* found = nullptr;
  ASSERT_TRUE(Socket::TryGetSocket("Bubble", found));
  EXPECT_EQ(found, newer);
  // The older socket no longer holds the name, so its going must not remove the entry that now
  // points to the newer one.
  older->GetGameObject().SetActive(false);
  ASSERT_TRUE(Socket::TryGetSocket("Bubble", found)) << "the older one going leaves the newer one";
  EXPECT_EQ(found, newer);
  newer->GetGameObject().SetActive(false);
  EXPECT_FALSE(Socket::TryGetSocket("Bubble", found));
}

TEST_F(BossDisplayPartsTest, TheBossTabBadgeFollowsEveryTicketGainAndSpend) {
  Save().BossProgress = {{"Wolf", 1}};
  // Wolf's next level can be paid with 5 tickets but not with 4: 10 shows the badge, 10 - 6 = 4
  // hides it, and one more brings it back.
  SetTickets(10);
  auto* tab = engine::GameObject::Create("BossTab")->AddComponent<BossTabController>();
  tab->_notif = engine::GameObject::Create("Badge");
  // The badge object was assigned after the component was added; switching the tab off and on
  // makes it refresh with the badge in place.
  tab->GetGameObject().SetActive(false);
  tab->GetGameObject().SetActive(true);
  EXPECT_TRUE(tab->_notif->ActiveSelf());
  // From here the tab is not touched again, so the badge has to follow the currency changes
  // themselves.
  currencies->Consume(ItemNames::BossModeTicket, 6);
  EXPECT_FALSE(tab->_notif->ActiveSelf()) << "4 tickets cover no level";
  currencies->Add(ItemNames::BossModeTicket, 1);
  EXPECT_TRUE(tab->_notif->ActiveSelf());
}

}  // namespace
