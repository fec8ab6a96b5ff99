/*
 * Runs single tutorial steps outside any tutorial, by calling their Execute with a hand-wired
 * system and stepping frames until the returned task completes. Most tests register buttons under
 * identifiers, start a step, tap the screen and check both when the step ends and which buttons
 * were clicked. Steps reach their targets through the registry and the screen through the system's
 * overlay and input interceptor. The last test reads steps from template text instead and inspects
 * the objects that come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/steps/GameFlowSteps.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/steps/WaitingSteps.h"
#include "game/ui/screens/Popup.h"
#include "support/TutorialFakes.h"

using engine::GameObject;

namespace {

// Gives each test a registry, a system, an overlay and an interceptor that are already connected,
// so a step can be executed without initialising any tutorial.
class TutorialStepsTest : public testing_support::UiTest {
 protected:
  // Only the blocker and the click finger are set on the overlay. A step that needs the highlight
  // image or one of the other fingers must have it added here first.
  void SetUp() override {
    UiTest::SetUp();
    Frame();
    registry = GameObject::Create("Registry")->AddComponent<TutorialTargetRegistry>();
    GameObject* root = Box("Tutorial", &Root(), {}, {1000, 2000});
    system = root->AddComponent<TutorialSystem>();
    ui = root->AddComponent<TutorialUISystem>();
    ui->_root = &root->GetTransform();
    ui->_interactionBlockerOverlay =
        ImageAt("Blocker", &root->GetTransform(), {}, {1000, 2000})->GetComponent<engine::Image>();
    ui->_interactionBlockerOverlay->GetGameObject().SetActive(false);
    ui->_clickFinger = Box("Click", &root->GetTransform(), {}, {10, 10});
    ui->HideFinger();
    system->_ui = ui;
    system->_inputInterceptor = root->AddComponent<TutorialInputInterceptor>();
    system->_inputInterceptor->_graphicRaycasters = {canvas};
  }
  // A button registered under `id`, counting its clicks; drawn under the overlay.
  engine::Button* Registered(const std::string& id, engine::Vector2 at) {
    GameObject* go = ImageAt(id, &Root(), at, {100, 100});
    // The tutorial root already exists from the set-up, so a new button would be in front of the
    // blocker. Moving it to the front of the child list draws it behind, and taps have to pass the
    // blocker to reach it.
    go->GetTransform().SetAsFirstSibling();
    go->AddComponent<TutorialTarget>(id);
    auto* button = go->AddComponent<engine::Button>();
    subscriptions.push_back(button->onClick.Subscribe([this, id] { clicks.push_back(id); }));
    return button;
  }
  // Runs the step until it ends; the frames it took, or -1 past the limit.
  int Run(ATutorialStep& step, int maxFrames = 600) {
    // Execute runs up to its first wait straight away, so the check before the first frame lets a
    // step that never waits report 0. The step is taken by reference and must outlive the task,
    // which works on the step's own fields.
    engine::Task<> routine = step.Execute(*system);
    for (int frames = 0; frames <= maxFrames; ++frames) {
      if (routine.IsCompleted()) return frames;
      Frame();
    }
    return -1;
  }

  TutorialTargetRegistry* registry = nullptr;
  TutorialSystem* system = nullptr;
  TutorialUISystem* ui = nullptr;
  std::vector<std::string> clicks;
  std::vector<engine::Subscription> subscriptions;
};

// A missing target is reported and passed over, as a tutorial that waited for a button nobody can
// press would never end.
TEST_F(TutorialStepsTest, AFingerOnAMissingButtonWarnsAndDoesNotHold) {
  ShowFingerAndWaitForButton step;
  step._fingerType = TutorialUISystem::FingerType::Click;
  step._targetID = "UIMenu_PlayButton";
  EXPECT_EQ(Run(step), 2) << "only the allow and hide parts wait, a frame each";
  // The two messages come from different parts of the step: the warning from showing the finger,
  // the error from waiting for the button.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Target with ID 'UIMenu_PlayButton' not found"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WaitForButton: Button with ID 'UIMenu_PlayButton'"));
  EXPECT_FALSE(ui->_clickFinger->ActiveSelf());
}

TEST_F(TutorialStepsTest, AFingerOnAButtonUnderTheBlockerEndsWithOneTapThroughIt) {
  Registered("UIMenu_PlayButton", {0, 0});
  Registered("UIMenu_FightButton", {0, 400});
  ui->ToggleInteractionBlocker(true);
  ShowFingerAndWaitForButton step;
  step._fingerType = TutorialUISystem::FingerType::Click;
  step._targetID = "UIMenu_PlayButton";
  // The step is started by hand rather than through Run, because the test has to tap between
  // frames while it is still waiting.
  engine::Task<> routine = step.Execute(*system);
  Frames(3);
  EXPECT_TRUE(ui->_clickFinger->ActiveSelf());
  engine::EventSystem::Tap(Screen(0, 400));
  Frames(3);
  EXPECT_FALSE(routine.IsCompleted()) << "a tap on another button is taken by the blocker";
  engine::EventSystem::Tap(Screen(0, 0));
  Frames(3);
  EXPECT_TRUE(routine.IsCompleted());
  EXPECT_EQ(clicks, (std::vector<std::string>{"UIMenu_PlayButton"}));
  EXPECT_FALSE(ui->_clickFinger->ActiveSelf());
}

TEST_F(TutorialStepsTest, ATapTakenWithoutActionEndsTheStepWithoutClicking) {
  Registered("UIDailyChest", {0, 0});
  ui->ToggleInteractionBlocker(true);
  WaitForButtonClickWithoutAction step;
  step._targetID = "UIDailyChest";
  engine::Task<> routine = step.Execute(*system);
  // This tap lands on empty space away from the target, so the step has to keep waiting.
  engine::EventSystem::Tap(Screen(0, 500));
  Frames(2);
  EXPECT_FALSE(routine.IsCompleted());
  engine::EventSystem::Tap(Screen(0, 0));
  Frames(2);
  EXPECT_TRUE(routine.IsCompleted());
  // The tap was consumed by the step, so the button's own listener has not run.
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TutorialStepsTest, TimedWaitsCountGameTimeAndEndOnTheirEvent) {
  Registered("UIMenuReward", {0, 0});
  WaitOrClick click;
  click._time = 2;
  click._targetID = "UIMenuReward";
  EXPECT_NEAR(Run(click), 120, 2) << "two seconds at 60 frames a second";
  // At a time scale of 0 the 300 frames are five seconds of real time, well over the two the step
  // waits for, yet no game time passes. The scale is set back to 1 afterwards, or the waits below
  // would not advance either.
  engine::Time::SetTimeScale(0);
  EXPECT_EQ(Run(click, 300), -1) << "a paused game holds it";
  engine::Time::SetTimeScale(1);

  // The same step again, now ended by a tap on its target in the first frame, long before its two
  // seconds are up.
  engine::Task<> clicked = click.Execute(*system);
  engine::EventSystem::Tap(Screen(0, 0));
  Frame();
  EXPECT_TRUE(clicked.IsCompleted());

  // A finger already down: WaitForTouch ends at once, WaitOrTouch at the end of its first frame.
  engine::EventSystem::PointerDown(Screen(300, 300));
  Frame();
  WaitForTouch touch;
  // Zero frames means the touch was already seen while Execute was being called, so no frame had
  // to pass.
  EXPECT_EQ(Run(touch), 0);
  WaitOrTouch orTouch;
  orTouch._time = 5;
  EXPECT_EQ(Run(orTouch), 1);
  engine::EventSystem::PointerUp(Screen(300, 300));

  WaitFor unknown;
  // A value cast from outside the named kinds ends the step at once instead of holding the
  // tutorial.
  unknown._type = static_cast<WaitFor::Type>(7);
  EXPECT_EQ(Run(unknown), 0);
}

TEST_F(TutorialStepsTest, ButtonWaitsEndWhenTheirButtonGoesAway) {
  engine::Button* button = Registered("UIMenu_PlayButton", {0, 0});
  WaitForButton wait("UIMenu_PlayButton");
  engine::Task<> routine = wait.Execute(*system);
  Frames(2);
  // The target is destroyed during the wait. No click can come any more, so the step ends by
  // itself and leaves a warning.
  engine::Object::Destroy(&button->GetGameObject());
  Frames(2);
  EXPECT_TRUE(routine.IsCompleted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "went away"));
}

TEST_F(TutorialStepsTest, RegistrationWaitsEndOnceEveryTargetIsThere) {
  // An empty list has nothing missing, so it is complete before the first frame.
  WaitUntilAllTargetsRegistered none;
  EXPECT_EQ(Run(none), 0);
  WaitUntilAllTargetsRegistered both;
  both._targetIDs = {"A", "B"};
  engine::Task<> routine = both.Execute(*system);
  // These objects are registered directly, without a target component. One of two identifiers is
  // not enough, and the wait ends in the frame after the second arrives.
  registry->Register("A", GameObject::Create("A"));
  Frames(2);
  EXPECT_FALSE(routine.IsCompleted());
  registry->Register("B", GameObject::Create("B"));
  Frame();
  EXPECT_TRUE(routine.IsCompleted());
  WaitUntilTargetRegistered already;
  already._targetID = "A";
  EXPECT_EQ(Run(already), 0);
}

TEST_F(TutorialStepsTest, ScriptedClicksAndSwitchesActOnTheirTargets) {
  engine::Button* button = Registered("UIMenu_PlayButton", {0, 0});
  button->SetInteractable(false);
  InvokeButtonClick invoke;
  invoke._targetID = "UIMenu_PlayButton";
  Run(invoke);
  EXPECT_EQ(clicks, (std::vector<std::string>{"UIMenu_PlayButton"})) << "listeners run, interactable or not";

  // Switches off the button component but spares the target component and the object itself, so
  // the identifier can still be found. The next step relies on that to hide the same object.
  SetComponentsActive off;
  off._targetIDs = {"UIMenu_PlayButton"};
  Run(off);
  EXPECT_FALSE(button->Enabled());
  EXPECT_TRUE(button->GetGameObject().GetComponent<TutorialTarget>()->Enabled());
  EXPECT_TRUE(button->GetGameObject().ActiveSelf());

  // The unknown identifier in the list is skipped and does not keep the other object from being
  // hidden.
  SetActive hide;
  hide._targetIDs = {"UIMenu_PlayButton", "Nobody"};
  Run(hide);
  EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

TEST_F(TutorialStepsTest, TheLeadToAFightPointsAtPlayThenFightUnderTheBlocker) {
  Registered("UIMenu_PlayButton", {0, 0});
  Registered("UIMenu_FightButton", {0, 400});
  tutorial_fakes::MainMenu menu;
  LeadPlayerToStartFight step;
  engine::Task<> routine = step.Execute(*system);
  Frames(3);
  // The step puts the blocker up by itself; the test never switched it on.
  EXPECT_TRUE(ui->IsBlocking());
  engine::EventSystem::Tap(Screen(0, 400));
  Frames(3);
  EXPECT_TRUE(clicks.empty()) << "the fight button waits for the play button";
  engine::EventSystem::Tap(Screen(0, 0));
  Frames(3);
  engine::EventSystem::Tap(Screen(0, 400));
  Frames(4);
  EXPECT_TRUE(routine.IsCompleted());
  // The early tap on the fight button left no trace, so each button appears once and in the order
  // it was pointed at. The blocker and the interceptor's target are both gone when the step ends.
  EXPECT_EQ(clicks, (std::vector<std::string>{"UIMenu_PlayButton", "UIMenu_FightButton"}));
  EXPECT_FALSE(ui->IsBlocking());
  EXPECT_FALSE(system->InputInterceptor()->HasTarget());

  // With the pre-game screen open only the fight button is pointed at, and
  // the blocker is not shown.
  clicks.clear();
  menu.preGameOpen = true;
  engine::Task<> again = step.Execute(*system);
  Frames(3);
  EXPECT_FALSE(ui->IsBlocking());
  engine::EventSystem::Tap(Screen(0, 400));
  Frames(4);
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "UIMenu_PlayButton"), 0);

  // The pre-game flag is still true here, so a closed main menu outweighs it: the step logs an
  // error and ends without waiting.
  menu.menuOpen = false;
  EXPECT_EQ(Run(step), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MainMenuScreen is not opened. Cannot lead player to start fight."));
}

class OfferPopup : public Popup {};
// Derives from the expected popup so that a check by inheritance would accept it. The step must
// compare the exact class and let this one pass.
class ChainedOfferPopup : public OfferPopup {};

TEST_F(TutorialStepsTest, ALiveOpsWaitEndsOnlyOnItsExactPopupClass) {
  tutorial_fakes::LiveOps<ChainedOfferPopup> liveOps;
  auto* derived = GameObject::Create("Chained")->AddComponent<ChainedOfferPopup>();
  auto* expected = GameObject::Create("Offer")->AddComponent<OfferPopup>();
  WaitForLiveOpsPopupOpening step;
  // The expected class is given as text, so renaming the class above means changing this string as
  // well.
  step._expectedPopup = "OfferPopup";
  engine::Task<> routine = step.Execute(*system);
  liveOps.shown.Invoke(*derived);
  Frames(2);
  EXPECT_FALSE(routine.IsCompleted());
  liveOps.shown.Invoke(*expected);
  Frames(2);
  EXPECT_TRUE(routine.IsCompleted());
}

TEST(TutorialStepKindsTest, TemplatesReadTheStepLibrary) {
  engine::LogCapture log;
  // The smallest handler a template can name. It launches nothing, since the template is only read
  // and never run.
  struct Handler final : ITutorialHandler {
    void Initialize(TutorialHandlerActions) override {}
    void Dispose() override {}
    static constexpr auto Fields() { return std::tuple{}; }
  };
  engine::json::Polymorphic<ITutorialHandler>::Register<Handler>("StepKindsHandler");
  auto t = TutorialTemplate::FromText("Tutorials/Core", R"({"Id":"Core","Version":"1.0",
    "_handler":{"$type":"StepKindsHandler"},
    "_steps":[{"$type":"ShowDialogStep","_character":"UNDEFINED","_textType":0,"_text":"Spin!",
               "_options":[{"$type":"SideOption","Side":0},{"$type":"ButtonOption","ButtonLocKey":"l_ok"}]},
              {"$type":"WaitForDialogButtonClick"},{"$type":"CloseDialogStep"},
              {"$type":"ShowFingerAndWaitForButton","_targetID":"UIMenu_PlayButton","_position":{"x":0,"y":50,"z":0}},
              {"$type":"WaitFor","_type":1,"_time":0.5},{"$type":"WaitForGameState","_gameState":1},
              {"$type":"Highlight","_targetIDs":["UIDailyChest"]},{"$type":"HideHighlight","_hideOverlay":true}]})");
  // On failure the first captured log entry is printed, which says why the text was refused.
  ASSERT_TRUE(t) << (log.Entries().empty() ? "" : log.Entries().front().text);
  TutorialContent content = t->Instantiate();
  // The indexes follow the order of the steps in the text: the dialog is entry 0 and the finger
  // entry 3. Inserting a step before them shifts both.
  auto* dialog = dynamic_cast<ShowDialogStep*>(content._steps[0].get());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->_character, ItemNames::UNDEFINED);
  EXPECT_EQ(dialog->_options.size(), 2u);
  auto* finger = dynamic_cast<ShowFingerAndWaitForButton*>(content._steps[3].get());
  ASSERT_TRUE(finger);
  EXPECT_EQ(finger->_position.y, 50);
  // The text gives no scale, so the step keeps its default of 1.
  EXPECT_EQ(finger->_scale.x, 1);
}

}  // namespace
