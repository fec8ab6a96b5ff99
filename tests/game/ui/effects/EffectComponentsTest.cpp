/*
 * Exercises the UI effect components by building small scenes in code, advancing the engine clock
 * in fixed frames and reading back object state, material floats, scales and the captured log.
 * Each test creates its own objects, calls the component under test and then steps time, since
 * fades, waits and tweens only progress when frames run. The checks fall just before and just
 * after the moment something should finish, so the frame counts and the durations set on the
 * components belong together. Where a component acts on activation, its object is kept inactive
 * until the fields are filled in.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/effects/AnimationCallbacks.h"
#include "game/ui/effects/EffectComponents.h"
#include "game/ui/effects/IViewRoot.h"
#include "game/ui/effects/ScriptableTweenSequence.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class EffectsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
  }
  // Frames last 0.1 s here, so a step count reads directly as tenths of a second: Step(4) is 0.4
  // s.
  void Step(int frames = 1) { Frames(frames, 0.1); }
};

// Builds a controller with a single state whose clip lasts `length` seconds. The two parameters
// are the ones the tests drive: "Go" is set as a trigger, "Flag" is toggled as a bool.
std::shared_ptr<AnimatorController> OneState(float length) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", AnimatorParameterType::Trigger}, {"Flag", AnimatorParameterType::Bool}};
  c->states = {{"Show", {"show", length, false, {}}, 1}};
  return c;
}

TEST_F(EffectsTest, TheAnimatorHandlerSwitchesItsAnimatorOffOnceAfterTheLastTrigger) {
  GameObject* go = GameObject::Create("animated");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(OneState(0.5f));
  auto* handler = go->AddComponent<AnimatorHandler>();
  handler->SetTrigger("Go");
  Step(3);
  handler->SetTrigger("Go");  // restarts the wait
  Step(4);
  // Now 0.7 s after the first trigger but only 0.4 s after the second. With a 0.5 s clip, a wait
  // that had not been restarted would already have switched the animator off.
  EXPECT_TRUE(animator->Enabled());
  Step(2);
  EXPECT_FALSE(animator->Enabled());
  // Triggering still turns the animator back on, but nothing switches it off again: ten steps are
  // 1 s, twice the clip length.
  handler->SetEnabled(false);
  handler->SetTrigger("Go");
  Step(10);
  EXPECT_TRUE(animator->Enabled()) << "no routine while the handler is disabled";
}

TEST_F(EffectsTest, ActivateObjectsWaitsRealTimeAndADisableCancelsIt) {
  GameObject* holder = GameObject::Create("holder");
  // Inactive while the delay and the objects are assigned, so that the activation further down is
  // what starts the wait.
  holder->SetActive(false);
  auto* activate = holder->AddComponent<ActivateObjects>();
  activate->_delay = 0.3f;
  GameObject* target = GameObject::Create("target");
  target->SetActive(false);
  activate->objects = {target};
  // With scaled time stopped, only a wait on real time can ever finish.
  Time::SetTimeScale(0);
  holder->SetActive(true);
  Step(2);
  // Cancels after 0.2 s of the 0.3 s delay. The 0.5 s that follow would be ample for a wait that
  // had survived.
  holder->SetActive(false);
  Step(5);
  EXPECT_FALSE(target->ActiveSelf());
  holder->SetActive(true);
  // The delay counts from zero again after reactivation, and 0.4 s covers it in full.
  Step(4);
  EXPECT_TRUE(target->ActiveSelf());
  // The time scale is static state, not owned by these objects, so it is put back by hand.
  Time::SetTimeScale(1);
}

TEST_F(EffectsTest, AFadeAwayClimbsAtItsRateOnItsOwnMaterialThenHides) {
  GameObject* go = GameObject::Create("fading");
  auto* image = go->AddComponent<Image>();
  auto shared = std::make_shared<Material>();
  image->SetMaterial(shared);
  auto* fade = go->AddComponent<UIFadeAway>();
  fade->image = image;
  fade->fadeRate = 2;
  fade->FadeAway();
  EXPECT_NE(image->GetMaterial(), shared) << "the image gets its own copy";
  Step(5);
  EXPECT_TRUE(go->ActiveSelf());
  // Five steps at rate 2 add 1.0, so a reading of 0.9 fits a climb that begins at -0.1, not 0. The
  // whole way to 1 is then 1.1 / 2 = 0.55 s, which the sixth step passes.
  EXPECT_NEAR(image->GetMaterial()->GetFloat("_FadeAmount"), 0.9f, 1e-4f);
  Step(1);  // 0.55 s of fading reaches 1
  EXPECT_FALSE(go->ActiveSelf());
  // The fade wrote only to the copy, so other users of the shared material would see no change.
  EXPECT_EQ(shared->GetFloat("_FadeAmount"), 0);
}

TEST_F(EffectsTest, AWhiteFlashRisesAndFallsAndRestartsFromZero) {
  GameObject* go = GameObject::Create("flash");
  go->SetActive(false);
  auto* image = go->AddComponent<Image>();
  image->SetMaterial(std::make_shared<Material>());
  auto* flash = go->AddComponent<UIWhiteFlashEffect>();
  flash->targetGraphic = image;
  flash->flashDuration = 0.4f;
  go->SetActive(true);
  const auto& m = flash->RuntimeMaterial();
  ASSERT_TRUE(m);
  flash->TriggerWhiteFlash();
  Step(2);
  // 0.2 s in, which is half of the 0.4 s flash.
  EXPECT_NEAR(m->GetFloat("_WhiteOverlayAmount"), 0.8f, 1e-4f);
  flash->TriggerWhiteFlash();
  // Checked before any frame runs: the restart itself must reset the amount, or the new flash
  // would begin from 0.8.
  EXPECT_EQ(m->GetFloat("_WhiteOverlayAmount"), 0);
  Step(4);
  EXPECT_NEAR(m->GetFloat("_WhiteOverlayAmount"), 0, 1e-4f);

  // The same component without a target graphic reports the problem on activation, with no frame
  // needed.
  GameObject* bare = GameObject::Create("bare");
  bare->SetActive(false);
  bare->AddComponent<UIWhiteFlashEffect>();
  bare->SetActive(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing material on targetGraphic."));
}

// The smallest possible view: its own transform is the root that the chain scales.
class View : public Behaviour, public IViewRoot {
 public:
  Transform* Root() override { return &GetTransform(); }
};

TEST_F(EffectsTest, DoChainStaggersThePopInsAndCompletesRunningOnes) {
  std::vector<IViewRoot*> views;
  for (int i = 0; i < 3; ++i) views.push_back(GameObject::Create("view")->AddComponent<View>());
  IViewRootExtension::DoChain(views, 0.1f);
  Frame(0.05);
  auto scale = [&](int i) { return views[static_cast<size_t>(i)]->Root()->LocalScale().x; };
  // At 0.05 s only the first view has started. The second, due at 0.1 s, still waits at the
  // starting scale of 0.5.
  EXPECT_GT(scale(0), 0.5f);
  EXPECT_EQ(scale(1), 0.5f);
  Frame(0.1);
  // At 0.15 s the second view is 0.05 s into its pop-in, while the third is not due until 0.2 s.
  EXPECT_GT(scale(1), 0.5f);
  EXPECT_EQ(scale(2), 0.5f);
  IViewRootExtension::DoChain(views, 0.1f);  // the running pop-ins jump to full size first
  Frames(10, 0.1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), 1, 1e-5f);
}

TEST_F(EffectsTest, TheCallbackHandlerRelaysTriggersAndNamedAnimationEvents) {
  GameObject* go = GameObject::Create("handler");
  auto* handler = go->AddComponent<SimpleAnimationCallbackHandler>();
  int fired = 0;
  Subscription s = (*handler)[3].Subscribe([&] { ++fired; });
  handler->Trigger3();
  // The event carries the method name as text and must reach the same subscribers as the direct
  // call above, hence a count of 2.
  handler->OnAnimationEvent({"Trigger3"});
  EXPECT_EQ(fired, 2);
  handler->ToggleAnimationBool("Flag");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Did not assign the Animator on handler!"));
  handler->anim = go->AddComponent<Animator>();
  handler->anim->SetController(OneState(1));
  // The third field of the event is the text argument, here the parameter to flip. The bool starts
  // out false, so one toggle leaves it true.
  handler->OnAnimationEvent({"ToggleAnimationBool", 0, "Flag"});
  EXPECT_TRUE(handler->anim->GetBool("Flag"));
  GameObject* extra = GameObject::Create("extra");
  handler->additionalObjects = {extra};
  handler->DeactivateThis();
  EXPECT_FALSE(extra->ActiveSelf());
  EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(EffectsTest, EventsByIdKeepTheFirstOfAnIdAndAnUnknownIdLogs) {
  GameObject* go = GameObject::Create("events");
  auto* component = go->AddComponent<AnimatorEventComponent>();
  component->_animatorEvents.emplace_back().Id = "pop";
  // A duplicate id on purpose: the lookup must settle on the first entry and leave the second
  // silent.
  component->_animatorEvents.emplace_back().Id = "pop";
  int first = 0, second = 0;
  Subscription a = component->_animatorEvents[0].Event.Subscribe([&] { ++first; });
  Subscription b = component->_animatorEvents[1].Event.Subscribe([&] { ++second; });
  Frame();
  component->OnAnimationEvent({"TriggerEvent", 0, "pop"});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  component->TriggerEvent("nothing");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no event with the id nothing"));
}

TEST_F(EffectsTest, AnAuthoredSequenceMovesScalesAndRestoresTheScaleWhenDone) {
  ScriptableTweenSequence authored;
  authored.duration = 1;
  TweenWrapper move;
  TweenWrapper scale;
  scale.tweenType = TweenType::Scale;
  // Joined, so the scale tween runs alongside the move and does not wait for it.
  scale.joinType = TweenJoinType::Join;
  authored.allTweens = {move, scale};
  GameObject* go = GameObject::Create("moving");
  Sequence s = authored.GenerateSequence(go->GetTransform(), {10, 0, 0}, true, 2, 0.2f);
  Step(1);
  EXPECT_EQ(go->GetTransform().LocalPosition().x, 0) << "the additional delay";
  Step(2);
  EXPECT_GT(go->GetTransform().LocalScale().x, 1);
  // 0.8 s have now passed, beyond the 0.2 s delay plus 1 s / 2 = 0.5 s of motion, so the sequence
  // has completed and gone inactive.
  Step(5);
  EXPECT_EQ(go->GetTransform().LocalPosition().x, 10) << "half a second at double speed";
  EXPECT_EQ(go->GetTransform().LocalScale(), (Vector3{1, 1, 0})) << "back to the scale before, flat";
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
