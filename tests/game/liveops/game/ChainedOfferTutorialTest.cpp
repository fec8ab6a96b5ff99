// The tutorial step that guides the purchase of a chained offer's first step,
// on the offer's real popup, and the authored tutorial that asks for it.
#include "game/liveops/game/ChainedOfferTestSupport.h"
#include "game/liveops/game/LiveOpsTutorialPort.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/tutorial/steps/OfferSteps.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

namespace {

using namespace chained_offer_test;

// A tutorial engine over the offers' screen, with the live-ops port the
// live-ops service installs in the game.
class ChainedOfferTutorialTest : public ChainedOfferViewsTest {
 protected:
  void SetUp() override {
    ChainedOfferViewsTest::SetUp();
    using engine::GameObject;
    GameObject* root = GameObject::CreateWith<engine::RectTransform>("Tutorial");
    system = root->AddComponent<TutorialSystem>();
    system->SetProgressSource([this] { return &progress; });
    ui = root->AddComponent<TutorialUISystem>();
    ui->_root = &root->GetTransform();
    ui->_interactionBlockerOverlay = GameObject::CreateWith<engine::RectTransform>("Blocker", &root->GetTransform())
                                         ->AddComponent<engine::Image>();
    ui->_clickFinger = GameObject::CreateWith<engine::RectTransform>("Click", &root->GetTransform());
    ui->HideFinger();
    system->_ui = ui;
    system->_inputInterceptor = root->AddComponent<TutorialInputInterceptor>();
    port = std::make_unique<LiveOpsTutorialPort>(*manager);
    port->Install();
  }
  void TearDown() override {
    port.reset();
    ChainedOfferViewsTest::TearDown();
  }

  TutorialSystem* system = nullptr;
  TutorialUISystem* ui = nullptr;
  TutorialData progress;
  std::unique_ptr<LiveOpsTutorialPort> port;
};

// The first step's purchase guided through the blocker by the tutorial's
// step; without the popup open the step shows nothing.
TEST_F(ChainedOfferTutorialTest, TheStepGuidesTheFirstStepsPurchaseOfAnOpenPopupOnly) {
  ChainedOfferStep step;
  step._fingerType = TutorialUISystem::FingerType::Click;
  step._scale = {2, 2, 2};

  engine::Task<> none = step.Execute(*system);
  Frame();
  EXPECT_TRUE(none.IsCompleted()) << "ends with its first frame";
  EXPECT_FALSE(ui->_clickFinger->ActiveSelf());
  EXPECT_FALSE(system->InputInterceptor()->HasTarget());

  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  engine::Task<> routine = step.Execute(*system);
  Frames(2);
  ChainedOfferButton& first = *popup->GetFirstButton();
  ASSERT_FALSE(routine.IsCompleted());
  EXPECT_TRUE(ui->_clickFinger->ActiveSelf());
  EXPECT_EQ(ui->_clickFinger->GetTransform().Position(), first.GetTransform().Position()) << "on the step itself";
  EXPECT_EQ(ui->_clickFinger->GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(system->InputInterceptor()->GetCurrentTarget(), first.PurchaseButtonComponent());
  Buy(*popup, 0);
  Frames(2);
  EXPECT_TRUE(routine.IsCompleted());
  EXPECT_FALSE(ui->_clickFinger->ActiveSelf());
  EXPECT_EQ(system->InputInterceptor()->GetCurrentTarget(), first.PurchaseButtonComponent())
      << "the next step changes the target";
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":1})") << "the button's own purchase";
}

// The authored tutorial asks to start when the chained offer's popup shows,
// guides its first purchase and completes, leaving the screen free.
TEST_F(ChainedOfferTutorialTest, TheAuthoredTutorialGuidesThePurchaseOfTheFirstPopupShown) {
  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/IAPChainOffers"));
  Frames(2);
  EXPECT_EQ(system->CurrentTutorial(), nullptr) << "waits for the popup";

  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  Frames(2);
  EXPECT_EQ(system->CurrentTutorial(), nullptr) << "a launch waits for the engine's next start";
  system->StartTutorials();
  ASSERT_TRUE(RunUntil([&] { return system->InputInterceptor()->HasTarget(); }, 30));
  EXPECT_EQ(system->InputInterceptor()->GetCurrentTarget(), popup->GetFirstButton()->PurchaseButtonComponent());
  EXPECT_TRUE(ui->_interactionBlockerOverlay->GetGameObject().ActiveSelf());
  Buy(*popup, 0);
  ASSERT_TRUE(RunUntil([&] { return progress.CompletedVersions["IAPChainOffers"] == "1.0"; }, 30)) << "completed";
  EXPECT_FALSE(ui->_interactionBlockerOverlay->GetGameObject().ActiveSelf());
  EXPECT_FALSE(system->InputInterceptor()->HasTarget());
}

}  // namespace
