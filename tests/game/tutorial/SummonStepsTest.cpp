// The summon steps on the booted game's summon tab: forced results shown by
// the next summon, the device blacklist, a purchase button freed for a
// passage of a tutorial and given back (by a later step, or by the run when
// it ends half-way), and the banner bar's arrow handed through the blocker.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/RectTransform.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/SaveGameService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/progression/summon/BannerNavigationBar.h"
#include "game/meta/progression/summon/SummonInfoPopups.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/meta/progression/summon/SummonTabFixture.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/tutorial/ITutorialHandler.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/steps/OfferSteps.h"
#include "game/tutorial/steps/SummonSteps.h"
#include "game/tutorial/steps/WaitingSteps.h"
#include "game/ui/screens/PopupSystem.h"
#include "support/EngineTest.h"

namespace {

// Steps run on the booted game's own tutorial system and summon screen, so what a step changes is
// read back from the real inventory, buttons and save.
class SummonStepsTest : public summon_testing::OpenSummonTabTest {
 protected:
  void SetUp() override {
    OpenSummonTabTest::SetUp();
    // A fatal failure in the base SetUp leaves that function alone, and tab could then be unusable
    // below.
    if (HasFatalFailure()) return;
    TutorialSteps::RegisterTypes();
    screen = tab->CurrentScreen();
    // The registry is reached through one shared instance, so a second is made just when the boot
    // brought none.
    if (!TutorialTargetRegistry::Instance())
      engine::GameObject::Create("Registry")->AddComponent<TutorialTargetRegistry>();
    // The main scene's own engine, drawing on the UI's tutorial overlay.
    system = TutorialSystem::Instance();
    ASSERT_TRUE(system);
    // Progress is read from and written to the fixture's own data, so a run starts from an empty
    // record in each test.
    system->SetProgressSource([this] { return &data; });
  }
  // False after 120 frames without an end. The step is kept by the caller and may be run again,
  // which several tests do.
  bool Run(ATutorialStep& step) {
    engine::Task<> routine = step.Execute(*system);
    return RunUntil([&] { return routine.IsCompleted(); }, 120);
  }
  static GearService& Gears() { return *BaseGameContext::Get<GearService>(); }
  static int Owned(ItemNames id) {
    const auto& inventory = Gears().Inventory();
    return static_cast<int>(std::count_if(inventory.begin(), inventory.end(), [id](const auto& g) { return g->Id() == id; }));
  }
  // The items of the next summon on the tab's screen, by its x1 button.
  std::vector<ItemNames> SummonOnce() {
    std::vector<ItemNames> shown;
    // The subscription lives as long as this function, so a later summon cannot write into a list
    // that is gone. It has to be made before the purchase, whose result it records.
    engine::Subscription summoned = screen->OnSummoned().Subscribe([&](const std::vector<RewardData>& rewards) {
      for (const RewardData& reward : rewards) shown.push_back(reward.Item->Id());
    });
    screen->_summonX1Button->Purchase();
    Frames(2);
    return shown;
  }
  PurchaseButton& RegisteredX1() {
    // Steps look their button up by id in the registry, so it must be listed before a step that
    // names "SummonX1" runs.
    TutorialTargetRegistry::Instance()->Register("SummonX1", &screen->_summonX1Button->GetGameObject());
    return *screen->_summonX1Button;
  }
  static bool IsFree(const PurchaseButton& button) {
    // The kind of transaction decides, not a displayed price.
    return dynamic_cast<const FreeTransaction*>(button.GetCurrentTransaction().get()) != nullptr;
  }

  SummonScreen* screen = nullptr;
  TutorialSystem* system = nullptr;
  TutorialData data;
};

TEST_F(SummonStepsTest, ForcedRewardsAreGrantedAtOnceAndShownByTheNextSummonOnly) {
  const int before = Owned(ItemNames::GearSpartan);
  SetNextSummonRewards step;
  // The UNDEFINED entry must neither be granted nor shown: of the seven gears asked for, two
  // remain.
  step._rewards = {{ItemNames::GearSpartan, 2}, {ItemNames::UNDEFINED, 5}};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Owned(ItemNames::GearSpartan), before + 2) << "granted whether or not the player summons";
  EXPECT_TRUE(screen->HasOverrideRewards());

  // The summon is paid for as usual; forced results do not make it free.
  CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 5000);
  EXPECT_EQ(SummonOnce(), (std::vector<ItemNames>{ItemNames::GearSpartan, ItemNames::GearSpartan}));
  EXPECT_FALSE(screen->HasOverrideRewards()) << "one summon uses them up";
}

TEST_F(SummonStepsTest, ScreenMadeGearsAreThePlayersOnceAndAnExistingListStays) {
  const int before = Owned(ItemNames::GearSpartan);
  SetOverrideRewardsInSummon step;
  step._rewards = {{ItemNames::GearSpartan, 1}};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Owned(ItemNames::GearSpartan), before + 1) << "the summon shows a gear the player has";
  // The list from the first run is still waiting, as no summon has used it. A step that made its
  // gear regardless would give the player a second one.
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Owned(ItemNames::GearSpartan), before + 1) << "the screen already had its list: nothing made";
}

TEST_F(SummonStepsTest, TheBlacklistListsAnIdOnceInTheDeviceFileAndForgetsRemovedOnes) {
  SaveGameService* saves = BaseGameContext::Get<SaveGameService>();
  ASSERT_NE(saves, nullptr);
  // A reference into the loaded records, so it follows what the steps and the reload do to the
  // list.
  auto& list = saves->Records().localTransientSave.SummonBlacklistedGears;
  list.clear();
  AddGearsToSummonBlacklist add;
  add._gearsToBlacklist = {ItemNames::GearSpartan, ItemNames::GearSpartan, ItemNames::GearCaveman};
  ASSERT_TRUE(Run(add));
  EXPECT_EQ(list, (std::vector<ItemNames>{ItemNames::GearSpartan, ItemNames::GearCaveman}));
  RemoveGearsFromSummonBlacklist remove;
  // GearSamurai was never listed, and removing it must change nothing.
  remove._gearsToRemoveFromBlacklist = {ItemNames::GearCaveman, ItemNames::GearSamurai};
  ASSERT_TRUE(Run(remove));
  // Emptied in memory first, so that what is found after the load can have come just from the
  // file.
  list.clear();
  saves->LoadLocalData();
  EXPECT_EQ(list, (std::vector<ItemNames>{ItemNames::GearSpartan})) << "what the device file holds";
}

TEST_F(SummonStepsTest, AFreedButtonIsGivenBackByALaterStepWithItsOwnPrice) {
  PurchaseButton& button = RegisteredX1();
  // The transaction object itself is kept, so the later comparison asks for the same object back
  // and not for one with an equal price.
  const auto own = button.GetCurrentTransaction();
  SetPurchaseButtonFree free("SummonX1", true);
  ASSERT_TRUE(Run(free));
  EXPECT_TRUE(IsFree(button));
  // A second recording would store the free transaction as the button's own, and the restore below
  // would then leave the button free.
  ASSERT_TRUE(Run(free));  // freed twice: what it had is recorded once
  SetPurchaseButtonFree restore("SummonX1", false);
  ASSERT_TRUE(Run(restore));
  EXPECT_EQ(button.GetCurrentTransaction(), own);
  EXPECT_FALSE(SetPurchaseButtonFree::IsHeldFree(button));

  // The first restore used up the record, so this one finds nothing to give back and warns instead
  // of touching the button.
  ASSERT_TRUE(Run(restore));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Trying to restore 'SummonX1' but it has never been set free."));
  SetPurchaseButtonFree missing("NoSuchButton", true);
  ASSERT_TRUE(Run(missing));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PurchaseButton with ID 'NoSuchButton' not found."));
}

// The blessings' buttons are freed in the record's order, each once it shows.
TEST_F(SummonStepsTest, FreeBlessingsAreFreedInTheRecordsOrderAndGivenBackTogether) {
  ABTestingFTUE& ftue = RemoteConfigOrDefaults<ABTestingFTUE>();
  // Health is listed twice. The repeat must not record the freed state as the button's price, or
  // the last check on healthPrice would fail.
  ftue.FreeBlessings = {BlessingType::Health, BlessingType::Speed, BlessingType::Health};
  PurchaseButton& health = *screen->_summonX1Button;
  PurchaseButton& speed = *screen->_summonX10Button;
  const auto healthPrice = health.GetCurrentTransaction(), speedPrice = speed.GetCurrentTransaction();
  // The step knows the blessings' buttons by their ids alone, so two summon buttons can take their
  // place here.
  TutorialTargetRegistry::Instance()->Register(ABTestingFTUE::HEALTH_TARGET_ID, &health.GetGameObject());
  TutorialTargetRegistry::Instance()->Register(ABTestingFTUE::SPEED_TARGET_ID, &speed.GetGameObject());
  health.GetGameObject().SetActive(false);
  SetFreeBlessingsStep free;
  engine::Task<> freeing = free.Execute(*system);
  Frames(5);
  EXPECT_FALSE(IsFree(speed)) << "Health comes first and is not shown yet";
  health.GetGameObject().SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return freeing.IsCompleted(); }, 30));
  EXPECT_TRUE(IsFree(health));
  EXPECT_TRUE(IsFree(speed));

  // A second step object gives the buttons back, so what they had before cannot be kept inside the
  // step that freed them.
  SetFreeBlessingsStep restore;
  restore._setFree = false;
  ASSERT_TRUE(Run(restore));
  EXPECT_EQ(health.GetCurrentTransaction(), healthPrice);
  EXPECT_EQ(speed.GetCurrentTransaction(), speedPrice);
}

// A step that fails: the run it belongs to ends half-way.
class FailStep final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem&) override {
    // Waiting a frame makes the step fail after it has been suspended, and leaves the test a
    // moment in which the freed button can be seen.
    co_await engine::NextFrame();
    throw engine::InvalidOperation("the tutorial lost its screen");
  }
  static constexpr auto Fields() { return BaseFields(); }
};
// Asks for the launch from within Initialize, so initialising the system is enough to start the
// run.
class LaunchNow final : public ITutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override { actions.launch(); }
  void Dispose() override {}
  static constexpr auto Fields() { return std::tuple{}; }
};

TEST_F(SummonStepsTest, ARunThatFailsGivesBackTheButtonsItFreed) {
  // The "$type" names are looked up when the template's text is read, so both types are registered
  // before that.
  engine::json::Polymorphic<ATutorialStep>::Register<FailStep>("FailStep");
  engine::json::Polymorphic<ITutorialHandler>::Register<LaunchNow>("LaunchNow");
  PurchaseButton& button = RegisteredX1();
  const auto own = button.GetCurrentTransaction();
  auto set = std::make_shared<TutorialSystemSO>();
  auto summon = TutorialTemplate::FromText("Tutorials/Summon", R"({"Id":"Summon","Version":"1.0",
      "_handler":{"$type":"LaunchNow"},
      "_steps":[{"$type":"SetPurchaseButtonFree","_targetID":"SummonX1"},{"$type":"FailStep"}]})");
  ASSERT_TRUE(summon);
  set->Tutorials.push_back(std::move(summon));
  system->Initialize(set);
  // The freed state has to be seen first. Without this wait the final checks would also pass for a
  // run that had never freed the button.
  ASSERT_TRUE(RunUntil([&] { return IsFree(button); }, 30));
  ASSERT_TRUE(RunUntil([&] { return system->CurrentTutorial() == nullptr; }, 30));
  // No restoring step stands in the template, so it is the end of the run that must have put the
  // price back.
  EXPECT_EQ(button.GetCurrentTransaction(), own);
  EXPECT_FALSE(SetPurchaseButtonFree::IsHeldFree(button));
}

TEST_F(SummonStepsTest, TheBannerStepHandsTheArrowThroughTheBlockerAndClearsItAtTheEnd) {
  WaitForSummonBannerButton step;
  // The finger is off, so the arrow must be handed through on its own account and not as a side
  // effect of pointing at it.
  step._showFinger = false;
  step._direction = WaitForSummonBannerButton::Direction::Right;
  engine::Task<> routine = step.Execute(*system);
  Frames(2);
  BannerNavigationBar* bar = tab->NavigationBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(system->InputInterceptor()->GetCurrentTarget(), bar->RightButton());
  EXPECT_FALSE(routine.IsCompleted());
  // The press goes to the bar's real button. The step should end within two frames and take its
  // target away, otherwise the blocker would keep letting the arrow through.
  bar->RightButton()->Press();
  Frames(2);
  EXPECT_TRUE(routine.IsCompleted());
  EXPECT_FALSE(system->InputInterceptor()->HasTarget());
}

// The reset runs as a separate step and has to undo what the first one set on the same bar.
TEST_F(SummonStepsTest, TheBannerBarShowsTheAskedNumberOfButtonsUntilReset) {
  SetPortalButtonsAmount one;
  one._amount = 1;
  ASSERT_TRUE(Run(one));
  EXPECT_TRUE(tab->NavigationBar()->IsSingleButtonMode());
  ResetPortalButtonsAmount reset;
  ASSERT_TRUE(Run(reset));
  EXPECT_TRUE(tab->NavigationBar()->IsCarouselMode());
}

TEST_F(SummonStepsTest, TheDuplicatePopupClosesThroughTheBlockerAndThePopupWaitEndsThen) {
  WaitForPopupsToClose none;
  engine::Task<> nothingOpen = none.Execute(*system);
  Frame();
  EXPECT_TRUE(nothingOpen.IsCompleted()) << "no popup open or queued";

  OpenAndWaitForDuplicatePopup duplicate;
  engine::Task<> shown = duplicate.Execute(*system);
  DuplicateInfoPopup* popup = nullptr;
  // The popup counts as shown once it is both active and open; its close button is looked at after
  // that.
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup) && popup->IsOpen(); }, 60));
  EXPECT_EQ(system->InputInterceptor()->GetCurrentTarget(), popup->CloseButton());
  // Begun while the popup is open. Started earlier it would end at once, as the first wait in this
  // test does.
  WaitForPopupsToClose wait;
  engine::Task<> closed = wait.Execute(*system);
  Frames(3);
  EXPECT_FALSE(shown.IsCompleted());
  EXPECT_FALSE(closed.IsCompleted());
  // One press has to end both routines: the one that opened the popup and the one that waits for
  // no popup to be left.
  popup->CloseButton()->Press();
  EXPECT_TRUE(RunUntil([&] { return shown.IsCompleted() && closed.IsCompleted(); }, 60));
}

// The deck's grid cards count from 15 % to 80 % of the viewport's height,
// both bounds included.
class HighlightInventoryGearsTest : public testing_support::EngineTest {};

TEST_F(HighlightInventoryGearsTest, AGridCardCountsWhenItsCentreLiesInsideTheViewportsBand) {
  engine::GameObject* viewportObject = engine::GameObject::CreateWith<engine::RectTransform>("Viewport");
  auto& viewport = static_cast<engine::RectTransform&>(viewportObject->GetTransform());
  // With a height of 1000, a share reads directly as a distance from the bottom: 0.15 is 150 and
  // 0.80 is 800.
  viewport.SetSizeDelta({100, 1000});
  engine::GameObject* cardObject = engine::GameObject::CreateWith<engine::RectTransform>("Card");
  auto& card = static_cast<engine::RectTransform&>(cardObject->GetTransform());
  card.SetSizeDelta({100, 100});
  HighlightInventoryGears step;
  // Centred pivots: the card's centre stands where it is put.
  const float bottom = viewport.WorldRect().y;
  for (const auto& [share, visible] : std::vector<std::pair<float, bool>>{
           {0.10f, false}, {0.15f, true}, {0.5f, true}, {0.80f, true}, {0.81f, false}}) {
    // The bottom edge is added because the viewport's pivot is its centre. At 0.15 the centre lies
    // on the bound at 150 while the card's lower edge is at 100, and it counts; at 0.81 the centre
    // is at 810, past 800, and it does not.
    card.SetPosition({0, bottom + 1000 * share, 0});
    EXPECT_EQ(step.IsVisibleInScrollRect(&card, &viewport), visible) << share;
  }
  EXPECT_TRUE(step.IsVisibleInScrollRect(&card, nullptr)) << "without a scroll view every card counts";
}

}  // namespace
