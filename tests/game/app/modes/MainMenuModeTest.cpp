// The main-menu mode's entry: the tutorial set a player is due, the entry
// sequence of an established player, a new player's straight start, the
// battle start against the deck rules, and the new chapter's reveal.
#include <gtest/gtest.h>

#include "game/app/boot/BuildList.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/core/sequences/SequenceService.h"
#include "game/core/events/NotificationService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/app/sequences/ZoneUnlockedPopUpSequenceItem.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/menu/ZoneUnlockedDisplayController.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/sdk/analytics/GameAnalyticsService.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/steps/LessonHand.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

// Boots the real game and moves it to the point a test needs. Boot stops while the main scene is
// still to come, so records and remote switches can be changed before the menu reads them;
// EnterMenu goes on until an established player can use the menu.
class MainMenuModeTest : public testing_support::EngineTest {
 protected:
  // The booted game, before the main scene: the player's records are loaded.
  void Boot() {
    Boot::RegisterBuildList();
    StartPlayer();
    // The context begins its start-up in its first frame, so one has to pass before the start-up
    // task is polled.
    Frame();
    ASSERT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
  }
  // An established player in the menu once its entry flow has ended.
  void EnterMenu() {
    Boot();
    // This flag makes the player an established one; without it the main scene goes straight to
    // the first battle. It has to be set after the boot, which loads the records, and before the
    // main scene picks its mode.
    CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
    ASSERT_TRUE(RunUntil([] {
      // The entry sequence waits on this popup, so it is closed whenever a poll finds it open;
      // otherwise the pregame state would not be reached.
      if (CompensationPopup* compensation = nullptr; Popup::TryGetActive(compensation)) compensation->Close();
      GameStateManager* states = GameStateManager::Instance();
      // The manager does not exist until the main scene is up, hence the null check in front of
      // the state.
      return states && states->CurrentGameState() == State::Pregame;
    }, 3000));
  }
  // Dereferences the search result, so it is for use only while the menu is in the scene.
  static MainMenu& Menu() { return *engine::Object::FindObjectOfType<MainMenu>(); }
  static Mode* CurrentMode() { return engine::Object::FindObjectOfType<ModeManager>()->CheatCurrentMode(); }
  // Reduces a sequence to its step names, so that a whole entry sequence can be compared as one
  // list.
  static std::vector<std::string> Names(const SequenceItemList& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->Name());
    return names;
  }
};

TEST_F(MainMenuModeTest, EachPlayerGetsTheTutorialSetOfItsCohortAndTests) {
  Boot();
  // A bare menu outside any scene is enough, because the choice depends only on the six sets
  // assigned here and on the records and remote switches written in the loop.
  MainMenu menu;
  // The funnel name serves as a label by which the chosen set is recognised.
  auto set = [](const char* funnel) {
    auto s = std::make_shared<TutorialSystemSO>();
    s->FunnelName = funnel;
    return s;
  };
  menu._defaultTutorial = set("default");
  menu._defaulTutoAbNewUpgrade = set("upgrade");
  menu._abFtue = set("ab");
  menu._abFtueAbNewUpgrade = set("ab+upgrade");
  menu._upgradingPlayersTutorial = set("upgrading");
  menu._gxpMigrationTutorial = set("gxp");
  struct Case {
    bool gxpCohort, migrating, newUpgrade, abFtue;
    const char* funnel;
  };
  // The rows go from the strongest condition to the weakest. The gxp cohort wins over everything,
  // then a running migration, each tried with the weaker flags still on. The last four rows go
  // through the combinations of the two remote tests, from both on to both off.
  for (const Case& c : std::vector<Case>{{true, true, true, true, "gxp"},
                                         {false, true, true, true, "upgrading"},
                                         {false, false, true, true, "ab+upgrade"},
                                         {false, false, true, false, "upgrade"},
                                         {false, false, false, true, "ab"},
                                         {false, false, false, false, "default"}}) {
    // All four conditions are written in each round, so nothing carries over from the row before.
    CairnManager::Instance()->GetData<RollbackSave>()->WasInGxpCohort = c.gxpCohort;
    BaseGameContext::Get<SaveGameService>()->Records().MigrationHelperSave.InMigrationTutorial = c.migrating;
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = c.newUpgrade;
    RemoteConfigOrDefaults<ABTestingFTUE>().Activate = c.abFtue;
    auto chosen = menu.ChooseTutorialSet();
    ASSERT_TRUE(chosen) << c.funnel;
    EXPECT_EQ(chosen->FunnelName, c.funnel);
  }
  // A cohort whose own set is absent falls through to the tests' choice.
  menu._gxpMigrationTutorial = nullptr;
  // The other three conditions are still off from the last row, so with the cohort's set gone the
  // choice falls to "default".
  CairnManager::Instance()->GetData<RollbackSave>()->WasInGxpCohort = true;
  EXPECT_EQ(menu.ChooseTutorialSet()->FunnelName, "default");
}

TEST_F(MainMenuModeTest, AnEstablishedPlayersEntryShowsWhatChangedInOrderAndEndsInPregame) {
  int completions = 0;
  Boot();
  // The notification service exists only after the boot, and the entry sequence runs in the main
  // scene, so the subscription has to be made between the two for the completion to be counted.
  auto completion = BaseGameContext::Get<NotificationService>()->Subscribe(
      ContextVariables::MAIN_MENU_SEQUENCE_COMPLETED, [&](NotificationEventData) { ++completions; });
  CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
  ASSERT_TRUE(RunUntil([] {
    if (CompensationPopup* compensation = nullptr; Popup::TryGetActive(compensation)) compensation->Close();
    return GameStateManager::Instance() && GameStateManager::Instance()->CurrentGameState() == State::Pregame;
  }, 3000));
  // A few more frames give a repeated completion the chance to show up before the count is
  // compared with 1.
  Frames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(dynamic_cast<MainMenu*>(CurrentMode()));
  EXPECT_EQ(CairnManager::Instance()->GetData<SharedData>()->Chapter, 1);
  EXPECT_TRUE(TutorialSystem::Instance()) << "the main scene holds the tutorial engine";

  // The expected steps are split where the variable parts go: a pending reward adds steps after
  // the head, and the offers go between the middle and the tail. The controls are switched back on
  // around the chapter rewards and the compensation popup.
  const std::vector<std::string> head{"Disable Controls", "WaitTransition", "ZoneUnlockedPopUp", "BossUnlockedPopUp",
                                      "Enable Controls", "ChapterRewardsPopUp", "Disable Controls"};
  const std::vector<std::string> middle{"Enable Controls", "CompensationPopUp", "Disable Controls", "WaitRewards"};
  const std::vector<std::string> tail{"Enable Controls", "RvConsecutiveLoss", "CallbackInitTutorial",
                                      "CallbackUpdateUI", "StateCallback"};
  // One step per offer type, with the controls enabled around them.
  std::vector<std::string> offers{"Enable Controls"};
  // The offer steps are derived from the loaded configuration, in its own order, so a new offer
  // type needs no change here.
  for (const auto& [type, config] : BaseGameContext::Get<OfferPackConfigService>()->GetOfferPacks().Configs)
    offers.push_back("Offer" + std::string(engine::json::EnumToString(type)));
  offers.push_back("Disable Controls");
  // The two control steps are there in any case; more than two entries means that at least one
  // offer is really being compared.
  ASSERT_GT(offers.size(), 2u);
  auto expected = [&](bool pending) {
    std::vector<std::string> names = head;
    if (pending) names.insert(names.end(), {"WaitForSeconds", "AnimateRewards", "WaitForSeconds"});
    names.insert(names.end(), middle.begin(), middle.end());
    names.insert(names.end(), offers.begin(), offers.end());
    names.insert(names.end(), tail.begin(), tail.end());
    return names;
  };
  // The sequence is built a second time just to read its names; this copy is not started.
  EXPECT_EQ(Names(*Menu().BuildEntrySequence()), expected(false));
  // Ten pending coins are enough to add the animation and the two waits around it, and the rest of
  // the order must stay the same.
  BaseGameContext::Get<ItemService>()->Reward().AddPending(ItemNames::BlueCoins, 10, TransactionLocation::None);
  EXPECT_EQ(Names(*Menu().BuildEntrySequence()), expected(true));
}

TEST_F(MainMenuModeTest, ANewPlayerSkipsTheMenuIntoTheFirstBattle) {
  // FirstTutorial is left as the boot loaded it, which is what makes this a new player.
  Boot();
  ASSERT_TRUE(RunUntil([] { return engine::Object::FindObjectOfType<ModeManager>() != nullptr; }, 600));
  // The manager may be found before it has entered a mode, so it gets a few frames to do so.
  Frames(3);
  EXPECT_TRUE(dynamic_cast<Gameplay*>(CurrentMode()));
  EXPECT_FALSE(BaseGameContext::Get<SequenceService>()->HasRunningSequences()) << "no entry sequence";
}

// The first shop a new player sees teaches its first lesson: the hand on
// the peg to fill, every other peg closed, the fight button held back until
// the gear is placed.
TEST_F(MainMenuModeTest, ANewPlayersFirstShopOpensOnTheFirstLesson) {
  Boot();
  ASSERT_TRUE(RunUntil([] {
    // The shop pointer is tested first, so the state is asked for only once a shop is open.
    return PurchaseShopController::OpenShop && GameStateManager::Instance()->CurrentGameState() == State::Store;
  }, 900));
  Frames(3);
  Tutorial* lesson = TutorialSystem::Instance()->CurrentTutorial();
  ASSERT_NE(lesson, nullptr) << "the first battle's lessons run";
  EXPECT_EQ(lesson->Id(), TutorialId::Core);
  const LessonHand* hand = nullptr;
  // Several hands may be in the scene; only one that has something to point at is of interest.
  for (LessonHand* shown : engine::Object::FindObjectsOfType<LessonHand>())
    if (shown->Current()) hand = shown;
  ASSERT_NE(hand, nullptr) << "the lesson's hand shows";
  // The peg index below has a meaning only when the hand points at a peg, so this has to be
  // settled first.
  ASSERT_EQ(hand->Current()->place, LessonHand::Place::Peg);
  GearGridController* board = GearGridController::Instance();
  GearPeg* target = board->TryGetPegFromIndex(hand->Current()->peg);
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(target->Locked) << "the hand's peg takes the gear";
  EXPECT_EQ(target->GearDisplay, nullptr);
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  // The list may hold empty entries, which are passed over. Besides the hand's target no peg may
  // be open, or the player could place the gear elsewhere and leave the lesson.
  for (GearPeg* peg : pegs)
    if (peg && peg != target) EXPECT_TRUE(peg->Locked) << peg->Cell.x << ", " << peg->Cell.y;
  EXPECT_FALSE(PurchaseShopController::OpenShop->Fight->GetGameObject().ActiveSelf());
}

TEST_F(MainMenuModeTest, TheBattleStartsOnlyWithAPlayableDeck) {
  EnterMenu();
  GearService& gears = *BaseGameContext::Get<GearService>();
  // Past the first levels, whose incomplete decks may play.
  CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = 5;
  ASSERT_FALSE(gears.IgnoreDeckSlotRestrictions());
  // The Deck tab has to be unlocked, because closing the popup is expected to lead the player
  // there.
  MainMenuScreen::Instance()->TabsController()->UnlockTab(TabId::Deck);
  // Emptying each slot makes the deck unplayable, which the assertion after it confirms before the
  // battle is tried.
  if (auto* deck = gears.Deckbuilding().CurrentDeck())
    for (int32_t index = 0; index < deck->Count(); ++index) deck->Unequip(index);
  ASSERT_FALSE(gears.Deckbuilding().CanPlay());
  // A refused start returns false and leaves the menu as the current mode; the reason is shown in
  // a popup that may take some frames to open.
  EXPECT_FALSE(Menu().PlayBossGameplay());
  EXPECT_TRUE(dynamic_cast<MainMenu*>(CurrentMode()));
  Items::IncompleteDeckPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 60));
  popup->Close();
  Frames(2);
  EXPECT_EQ(MainMenuScreen::Instance()->TabsController()->CurrentTabId(), TabId::Deck);

  // The deck is still empty: only the restriction is lifted, so the same call now succeeds. The
  // mode itself changes within the next frames, which is why it is checked after them.
  gears.SetIgnoreDeckSlotRestrictions(true);
  EXPECT_TRUE(Menu().PlayBossGameplay());
  EXPECT_EQ(GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService()->GameMode, "boss");
  Frames(2);
  EXPECT_TRUE(dynamic_cast<Gameplay*>(CurrentMode()));
}

TEST_F(MainMenuModeTest, ANewChapterIsRevealedOnceWithTheUiHidden) {
  EnterMenu();
  IGameplayImplementation* mode = GameplayModes::Current();
  ASSERT_TRUE(mode && mode->GetCurrentChapterData());
  // The chapter's settings are reached read-only but edited in place, so the cast is needed, and
  // the flag's old value is kept to be put back at the end.
  auto& chapter = const_cast<ChapterSettings&>(*mode->GetCurrentChapterData());
  const bool shown = chapter.ShowWorldUnlock;
  chapter.ShowWorldUnlock = true;
  // Returns the step along with its task, so that the test holds both while the reveal runs over
  // many frames.
  auto runStep = [&] {
    auto step = std::make_shared<ZoneUnlockedPopUpSequenceItem>("ZoneUnlockedPopUp");
    auto task = step->StartAsync();
    return std::pair{step, std::move(task)};
  };
  auto [step, task] = runStep();
  ZoneUnlockedDisplayController* reveal = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(reveal); }, 60));
  EXPECT_EQ(reveal->UniqueID, chapter.ID);
  EXPECT_FALSE(reveal->textForChapterName->GetText().empty());
  // The interface is hidden through its canvas group, whose alpha must be 0 during the reveal and
  // back at 1 once the step has finished.
  EXPECT_FLOAT_EQ(UIManager::Instance()->_canvasGroup->alpha, 0);
  EXPECT_FALSE(step->IsSequenceFinished);
  ASSERT_TRUE(RunUntil([&] { return step->IsSequenceFinished; }, 400)) << "the camera move ends the reveal";
  // The unlock is stored under the chapter's ID. That entry is what makes the second run below
  // finish without a reveal.
  EXPECT_TRUE(CairnManager::Instance()->GetData<UIUnlockSave>()->IsUnlocked(chapter.ID));
  EXPECT_FLOAT_EQ(UIManager::Instance()->_canvasGroup->alpha, 1);

  // No frame passes between this start and the check, so the step has to finish within the call
  // itself.
  auto [again, second] = runStep();
  EXPECT_TRUE(again->IsSequenceFinished) << "a revealed chapter ends the step at once";
  chapter.ShowWorldUnlock = shown;
}

}  // namespace
