// The shipped quests, shop and blessings tutorials walked on the booted menu's
// real screens as a player follows them: each dialog read and dismissed, and
// each button the tutorial lets through its blocker tapped once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/localization/Localization.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/Transactions.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/shop/BlessingsManager.h"
#include "game/shop/blessings/BlessingsPopUp.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/shop/freebies/IShopPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/steps/SummonSteps.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/tutorial/Dialog.h"

namespace {

// A test calls Enter, then Start, then Follow, and judges the Walk it gets back together with the
// game's own state. The system pointer is null until Enter has succeeded.
class MenuFeatureTutorialsTest : public testing_support::BootedMenuTest {
 protected:
  // beforeMenu is handed to the boot, so unlocks and settings can be in place by the time the menu
  // comes up. A fatal assertion in here leaves just this helper, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void Enter(int32_t levelCounter, const std::function<void()>& beforeMenu = {}) {
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(levelCounter, beforeMenu));
    Frame();
    system = TutorialSystem::Instance();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->UI(), nullptr);
    ASSERT_NE(system->InputInterceptor(), nullptr);
  }
  void Start(const std::string& name) {
    tutorial_testing::StartShippedTutorial(*system, "Tutorials/" + name);
  }

  struct Walk {
    std::vector<std::string> dialogs;  // the texts read, in order
    // Borrowed pointers, kept for comparing identity. Null is never stored, so comparing an entry
    // with a failed lookup cannot pass by accident.
    std::vector<engine::Button*> tapped;
  };
  // Follows the tutorial until `id` is completed, answering each dialog and
  // each button newly let through the blocker once, a few frames after it
  // shows (as a player reacts).
  Walk Follow(TutorialId id) {
    constexpr int kReactionFrames = 3;
    Walk walk;
    // The dialog is fetched once for the whole walk. If there is none, no dialog is ever read and
    // the walk goes on with buttons alone.
    Dialog* dialog = system->UI()->GetDialog();
    int dialogFrames = 0;
    engine::Button* seen = nullptr;
    int seenFrames = 0;
    // A non-fatal check, since a fatal one cannot be used in a function that returns a value. On a
    // timeout the caller still gets the partial walk, and its own assertions show how far the
    // tutorial came.
    EXPECT_TRUE(RunUntil(
        [&] {
          // The dialog's button must be active too, because the text can be on screen while its
          // button is not yet there to press.
          const bool dialogUp = dialog && dialog->GetGameObject().ActiveInHierarchy() && dialog->_button &&
                                dialog->_button->GetGameObject().ActiveInHierarchy();
          dialogFrames = dialogUp ? dialogFrames + 1 : 0;
          // Compared for equality, so one showing is answered once: the counter passes 3 and keeps
          // rising while the dialog stays up. It falls back to 0 when the dialog or its button
          // hides, and the next showing is answered anew.
          if (dialogFrames == kReactionFrames) {
            walk.dialogs.push_back(dialog->_dialogText->GetText());
            dialog->_button->Press();
          }
          engine::Button* target = system->InputInterceptor()->GetCurrentTarget();
          // The poll that first sees a target counts as 0, so the tap falls on the fourth poll in
          // a row with the same button: 0, 1, 2, 3. A change of target or a gap starts the count
          // again, so a button let through a second time after a gap is tapped a second time.
          seenFrames = target && target == seen ? seenFrames + 1 : 0;
          // Stored after the comparison above; stored before it, a new button would look as if it
          // had been there all along.
          seen = target;
          if (target && seenFrames == kReactionFrames) {
            walk.tapped.push_back(target);
            target->Press();
          }
          // The walk ends when the tutorial is recorded as completed, not when the screen falls
          // quiet, so a tutorial that shows nothing still has to complete.
          return TutorialHelpers::IsTutorialCompleted(id);
        },
        1800))
        << "the tutorial reached its end; dialogs " << walk.dialogs.size() << ", taps " << walk.tapped.size();
    return walk;
  }
  // The tutorial left the screen to the player.
  void ExpectScreenFreed() const {
    // The three checks are separate because a run can end and still leave the blocker up or a
    // button assigned.
    EXPECT_FALSE(system->UI()->IsBlocking());
    EXPECT_FALSE(system->InputInterceptor()->HasTarget());
    EXPECT_EQ(system->CurrentTutorial(), nullptr);
  }
  static void ExpectNoTutorialComplaint(const engine::LogCapture& log) {
    for (const engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error}) {
      EXPECT_FALSE(log.Contains(level, "not found")) << "every target the steps name is registered";
      EXPECT_FALSE(log.Contains(level, "went away"));
      // The first letter is left out so that both "Tutorial" and "tutorial" match. As the check is
      // this broad, the capture has to begin after the test's own setup.
      EXPECT_FALSE(log.Contains(level, "utorial"));
    }
  }
  static std::string Translated(const char* key) { return Orvane::Distribution::Localization::GetTranslation(key); }
  // Null when there is no registry or no button under that id.
  static engine::Button* Registered(const std::string& id) {
    auto* registry = TutorialTargetRegistry::Instance();
    return registry ? registry->GetTarget<engine::Button>(id) : nullptr;
  }
  static double Balance(ItemNames item) { return CurrencyServiceExtensions::Find()->GetAmount(item); }

  TutorialSystem* system = nullptr;
};

// A finished daily quest waits; the player is shown the quests button, and in
// the popup the tutorial opened on the daily screen, that quest's claim.
TEST_F(MenuFeatureTutorialsTest, TheQuestsTutorialLeadsFromTheMenuButtonToTheFinishedQuestsClaim) {
  ASSERT_NO_FATAL_FAILURE(Enter(6, [] {
    // The lock is opened by writing the saved flag directly, before the menu exists.
    CairnManager::Instance()->GetData<UIUnlockSave>()->UIAsset[QuestManager::MISSIONS_LOCK_ID] = true;
  }));
  QuestManager* quests = QuestManager::Instance();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(quests->QuestsEnabled());
  // Quests already waiting would make the tutorial's target uncertain, so they are claimed first.
  // The one completed below is then the one that waits.
  for (QuestSO* pending : quests->GetPendingQuestsToClaim()) ASSERT_TRUE(quests->ClaimQuestRewards({}, *pending));
  QuestGroupSO* daily = quests->GetActiveQuestGroupNoRefresh(QuestGroupType::Daily);
  ASSERT_NE(daily, nullptr);
  auto unfinished = std::ranges::find_if(daily->Quests, [](const QuestSO* q) { return !q->IsCompleted(); });
  ASSERT_NE(unfinished, daily->Quests.end());
  QuestSO& quest = **unfinished;
  // Adds just what is missing: with a goal of 5 and progress at 2 this adds 3, which completes the
  // quest without going past its goal.
  quest.AddProgression(quest.GoalAmount - quest.GetProgression());
  ASSERT_TRUE(quest.IsCompleted());
  ASSERT_TRUE(quests->HasPendingQuestsToClaim());
  // Read after the clean-up claims above, so that their rewards do not count towards the
  // difference checked at the end.
  const double gems = Balance(ItemNames::Diamonds);

  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Start("Quests"));
  const Walk walk = Follow(TutorialId::Quests);

  EXPECT_EQ(walk.dialogs, std::vector<std::string>{Translated("l_tuto_quests")});
  // The comparison above would also hold if both sides were the bare key, so the text is checked
  // against the key as well.
  EXPECT_NE(walk.dialogs.front(), "l_tuto_quests") << "the text has a translation";
  ASSERT_EQ(walk.tapped.size(), 2u) << "the quests button, then the claim";
  EXPECT_EQ(walk.tapped[0], Registered("UIMenu_QuestsButton"));
  QuestPopup* popup = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(popup)) << "left open for the player";
  EXPECT_TRUE(popup->dailyQuestScreen->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(quest.HasBeenClaimed());
  // The exact sum shows that the reward came once; a second payment would raise it by quest.Reward
  // again.
  EXPECT_EQ(Balance(ItemNames::Diamonds), gems + quest.Reward) << "claimed once";
  ExpectScreenFreed();
  ExpectNoTutorialComplaint(log);
}

// The shop has just opened: the player is shown its tab, the shop scrolls to
// its gifts and each ready currency gift is claimed, the rotating one left.
TEST_F(MenuFeatureTutorialsTest, TheShopTutorialOpensTheShopAndClaimsEachReadyCurrencyGift) {
  ASSERT_NO_FATAL_FAILURE(Enter(4, [] { CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock("IAPShopDisplay"); }));
  const double gems = Balance(ItemNames::Diamonds);
  const double blue = Balance(ItemNames::BlueCoins);
  const double green = Balance(ItemNames::GreenCoins);

  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Start("Shop"));
  const Walk walk = Follow(TutorialId::Shop);

  EXPECT_EQ(walk.dialogs, std::vector<std::string>{Translated("l_tuto_shop")});
  EXPECT_NE(walk.dialogs.front(), "l_tuto_shop");
  IShopPort* shop = TutorialPort<IShopPort>::Current();
  ASSERT_NE(shop, nullptr) << "the shop screen was shown";
  // Read after the walk, so the claimable flags below tell what the claims have left behind.
  const std::vector<TutorialFreebie> gifts = shop->Freebies();
  ASSERT_EQ(gifts.size(), 4u);
  ASSERT_EQ(walk.tapped.size(), 4u) << "the shop tab, then the three currency gifts";
  EXPECT_EQ(walk.tapped[0], Registered("UIMenu_IAPShopTab"));
  // Tap 0 is the shop tab, so gift k belongs to tap k + 1. The loop stops before gift 3, the
  // rotating one, and the count of four taps above shows that it was not pressed.
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(walk.tapped[k + 1], gifts[k].claim.Get()) << k;
    EXPECT_FALSE(gifts[k].claimable) << k;
  }
  EXPECT_EQ(Balance(ItemNames::Diamonds), gems + 3);
  // The diamond gift is checked to the exact amount, the two coin gifts just for having raised the
  // balance.
  EXPECT_GT(Balance(ItemNames::BlueCoins), blue);
  EXPECT_GT(Balance(ItemNames::GreenCoins), green);
  ExpectScreenFreed();
  ExpectNoTutorialComplaint(log);
}

// Asked to start in a battle (the shop unlocks as a level is won, and a
// tutorial queued in the menu may start after Play), the shop tutorial shows
// nothing over the battle and looks for no menu tab there: it waits for the
// menu, then leads to the shop's tab.
TEST_F(MenuFeatureTutorialsTest, TheShopTutorialAskedInABattleWaitsForTheMenu) {
  ASSERT_NO_FATAL_FAILURE(Enter(4, [] { CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock("IAPShopDisplay"); }));
  GameStateManager* states = GameStateManager::Instance();
  ASSERT_NE(states, nullptr);
  // The capture covers the wait in battle as well, so a complaint there about a menu target that
  // cannot be found fails the test at the end.
  engine::LogCapture log;
  for (const GameStateManager::GameState battle :
       {GameStateManager::GameState::Store, GameStateManager::GameState::Combat}) {
    states->SetGameState(battle);
    // Started in the first state alone. The run is still current when the loop reaches Combat, so
    // the second pass checks that same waiting run under another battle state.
    if (!system->CurrentTutorial()) ASSERT_NO_FATAL_FAILURE(Start("Shop"));
    // Nothing is expected to happen, so time has to pass: checking right after the start would
    // prove little about a step that acts some frames later.
    Frames(60);
    ASSERT_NE(system->CurrentTutorial(), nullptr);
    EXPECT_FALSE(system->UI()->IsBlocking()) << engine::json::EnumToString(battle);
    EXPECT_FALSE(system->InputInterceptor()->HasTarget()) << engine::json::EnumToString(battle);
    Dialog* dialog = system->UI()->GetDialog();
    EXPECT_FALSE(dialog && dialog->GetGameObject().ActiveInHierarchy()) << engine::json::EnumToString(battle);
  }
  // Returning to the menu is what releases the wait. Start is not called again, so the walk that
  // follows belongs to the run begun in battle.
  states->SetGameState(GameStateManager::GameState::Pregame);
  const Walk walk = Follow(TutorialId::Shop);
  ASSERT_FALSE(walk.tapped.empty());
  EXPECT_EQ(walk.tapped[0], Registered("UIMenu_IAPShopTab"));
  ExpectScreenFreed();
  ExpectNoTutorialComplaint(log);
}

// With the free-blessings variant on, the popup's buttons of the listed
// blessings are made free and claimed in the record's order, then given back
// their video, although a started boost hides them.
TEST_F(MenuFeatureTutorialsTest, TheBlessingsTutorialGivesTheListedBlessingsFreeThenGivesTheirButtonsBack) {
  ASSERT_NO_FATAL_FAILURE(Enter(2, [] {
    // The settings are changed before the menu is built. The order of the list matters, as the
    // taps are later expected as Health, then Speed.
    ABTestingFTUE& ftue = RemoteConfigOrDefaults<ABTestingFTUE>();
    ftue.BlessingsActive = true;
    ftue.FreeBlessings = {BlessingType::Health, BlessingType::Speed};
  }));
  BlessingsManager* blessings = BlessingsManager::Instance();
  ASSERT_NE(blessings, nullptr);
  ASSERT_TRUE(blessings->BlessingsEnabled());

  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Start("Blessings"));
  const Walk walk = Follow(TutorialId::Blessings);

  EXPECT_EQ(walk.dialogs, std::vector<std::string>{Translated("l_tuto_blessings")});
  EXPECT_NE(walk.dialogs.front(), "l_tuto_blessings");
  BlessingsPopUp* popup = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(popup));
  // The popup's displays are indexed by the numeric value of the blessing type, so their order has
  // to match the enum's.
  auto purchase = [&](BlessingType type) { return popup->_displays[static_cast<size_t>(type)]->_purchaseButton.Get(); };
  ASSERT_EQ(walk.tapped.size(), 3u) << "the blessings button, then the two free blessings";
  EXPECT_EQ(walk.tapped[0], Registered("UIMenu_BlessingsButton"));
  EXPECT_EQ(walk.tapped[1], purchase(BlessingType::Health)->Button.Get()) << "in the record's order";
  EXPECT_EQ(walk.tapped[2], purchase(BlessingType::Speed)->Button.Get());
  EXPECT_TRUE(blessings->IsActive(BlessingType::Health));
  EXPECT_TRUE(blessings->IsActive(BlessingType::Speed));
  // Currency was not in the list. It shows that the tutorial frees and claims the listed blessings
  // alone.
  EXPECT_FALSE(blessings->IsActive(BlessingType::Currency));
  for (BlessingType type : {BlessingType::Speed, BlessingType::Currency, BlessingType::Health}) {
    PurchaseButton* button = purchase(type);
    EXPECT_FALSE(SetPurchaseButtonFree::IsHeldFree(*button)) << static_cast<int>(type);
    // The transaction's type is looked at, not just the held-free mark, because a button could
    // lose the mark and still be left with the free price.
    EXPECT_NE(dynamic_cast<const AdTransaction*>(button->GetCurrentTransaction().get()), nullptr)
        << "back on its video: " << static_cast<int>(type);
  }
  // The button is hidden and yet was given back above, so restoring must not depend on the button
  // being visible.
  EXPECT_FALSE(purchase(BlessingType::Speed)->GetGameObject().ActiveSelf()) << "hidden while its boost runs";
  ExpectScreenFreed();
  ExpectNoTutorialComplaint(log);
}

TEST_F(MenuFeatureTutorialsTest, WithTheFreeBlessingsVariantOffTheBlessingsTutorialEndsShowingNothing) {
  ASSERT_NO_FATAL_FAILURE(Enter(2, [] {
    ABTestingFTUE& ftue = RemoteConfigOrDefaults<ABTestingFTUE>();
    ftue.BlessingsActive = false;
    // The list is filled although the variant is off, so it is the flag that must keep the
    // blessing from being given, not an empty list.
    ftue.FreeBlessings = {BlessingType::Speed};
  }));
  ASSERT_NO_FATAL_FAILURE(Start("Blessings"));
  // Follow returns in good order once the tutorial counts as completed, so a switched-off variant
  // has to finish the tutorial and not merely skip it.
  const Walk walk = Follow(TutorialId::Blessings);
  EXPECT_TRUE(walk.dialogs.empty());
  EXPECT_TRUE(walk.tapped.empty());
  BlessingsPopUp* popup = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(popup));
  EXPECT_FALSE(BlessingsManager::Instance()->IsActive(BlessingType::Speed));
  ExpectScreenFreed();
}

}  // namespace
