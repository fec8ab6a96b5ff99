#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Receiver : public Behaviour, public IAnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  void OnAnimationEvent(const AnimationEvent& e) override { calls.push_back(e.functionName); }
};

// Idle (looping, 1 s) and Pop (0.5 s, events at 0.1 and at its end), Pop on
// the trigger "Go" from any state, back to Idle at the end of Pop; a bool "Active".
std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", AnimatorParameterType::Trigger}, {"Active", AnimatorParameterType::Bool},
                   {"Count", AnimatorParameterType::Int, 0, 3}};
  c->states = {{"Idle", {"idle", 1, true, {{"Tick", 0.5f}}}, 1},
               {"Pop", {"pop", 0.5f, false, {{"Early", 0.1f}, {"End", 0.5f}}}, 1}};
  c->transitions = {{"", "Pop", {{AnimatorCondition::Mode::If, "Go"}}},
                    {"Pop", "Idle", {}, true, 1}};
  return c;
}

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("animated");
    animator = go->AddComponent<Animator>();
    receiver = go->AddComponent<Receiver>();
    animator->SetController(MakeController());
    Frame();
  }
  Animator* animator = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndRecordWhatIsSet) {
  EXPECT_EQ(animator->GetInteger("Count"), 3);
  animator->SetBool("Active", true);
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Active")));
  animator->SetBool("Missing", true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter does not exist"));
}

TEST_F(AnimatorTest, ClipsRunAtTheirSpeedRaiseTimedEventsAndTriggersAreUsedUp) {
  Frames(6, 0.1);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Tick"}));
  animator->SetTrigger("Go");
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pop"));
  EXPECT_FALSE(animator->IsTriggerSet("Go"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);
  animator->speed = 2;
  Frames(3, 0.1);  // 0.6 s of clip at double speed: Pop ends, back to Idle
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Tick", "Early", "End"}));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTime) {
  animator->Play("Pop", 0, 1.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  animator->Play("Nowhere");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "state could not be found"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pop"));
}

TEST_F(AnimatorTest, DisablingResetsStateUnlessToldToKeepIt) {
  animator->SetBool("Active", true);
  animator->Play("Pop");
  animator->keepAnimatorStateOnDisable = true;
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->GetBool("Active"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pop"));
  animator->keepAnimatorStateOnDisable = false;
  animator->SetEnabled(false);
  EXPECT_FALSE(animator->GetBool("Active"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

// Transitions read their parameters by position: the positions must survive a
// reset to the defaults, a name declared twice, and a name never declared.
TEST_F(AnimatorTest, TransitionsFindTheirParametersAfterAResetAndNeverAnUndeclaredOne) {
  auto c = MakeController();
  c->parameters.insert(c->parameters.begin(), {"Go", AnimatorParameterType::Trigger});  // declared twice
  c->states.push_back({"Hidden", {"hidden", 1, true, {}}, 1});
  c->transitions.insert(c->transitions.begin(), {"Idle", "Hidden", {{AnimatorCondition::Mode::If, "Undeclared"}}});
  animator->SetController(c);
  animator->SetEnabled(false);  // back to the defaults
  animator->SetEnabled(true);
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  animator->SetTrigger("Go");
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pop"));
  EXPECT_FALSE(animator->IsTriggerSet("Go"));
}

// A state with no transition to take keeps none until something changes:
// a parameter set to a new value (not the same one again), or another
// controller whose parameters stand in another order.
TEST_F(AnimatorTest, AStateThatTookNoTransitionTakesOneOnceAParameterChanges) {
  auto c = MakeController();
  c->states.push_back({"Walk", {"walk", 1, true, {}}, 1});
  c->transitions.push_back({"Idle", "Walk", {{AnimatorCondition::Mode::If, "Active"}}});
  c->transitions.push_back({"Walk", "Idle", {{AnimatorCondition::Mode::Less, "Count", 1}}});
  animator->SetController(c);
  for (int frame = 0; frame < 3; ++frame) {
    animator->SetBool("Active", false);
    Frame(0.1);
  }
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  animator->SetBool("Active", true);
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
  Frames(3, 0.1);
  animator->SetInteger("Count", 0);
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "Count fell below 1";

  auto reordered = std::make_shared<AnimatorController>(*c);
  std::swap(reordered->parameters[0], reordered->parameters[1]);  // "Active" first, then "Go"
  animator->SetController(reordered);
  Frame(0.1);
  animator->SetBool("Active", true);
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
  EXPECT_FALSE(animator->IsTriggerSet("Go"));
}

// A state whose transitions wait for exit times takes the nearest one once its
// time comes, though the looks before found none, and one whose condition
// comes true while it waits.
TEST_F(AnimatorTest, ATimedStateTakesATransitionAtItsExitTimeOrOnceItsConditionHolds) {
  auto c = MakeController();
  c->states.push_back({"Walk", {"walk", 1, true, {}}, 1});
  c->transitions.insert(c->transitions.begin() + 1,
                        {"Pop", "Walk", {{AnimatorCondition::Mode::If, "Active"}}, true, 0.5f});
  animator->SetController(c);
  animator->SetBool("Active", true);
  animator->SetTrigger("Go");
  Frame(0.1);
  Frames(2, 0.1);  // 0.4 of Pop: short of the exit time
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pop"));
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk")) << "0.6 of Pop, Active";

  animator->SetBool("Active", false);
  animator->SetTrigger("Go");
  Frame(0.1);
  Frames(3, 0.1);  // 0.6 of Pop: past the exit time, but not Active
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pop"));
  animator->SetBool("Active", true);
  Frame(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk")) << "Active while waiting";
}

}  // namespace
