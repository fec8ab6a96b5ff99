/*
 * Tests a component that plays a list of tween steps whenever its object becomes active. The
 * fixture builds the object inactive, so each test can fill the list first; Play then activates it
 * and Step(frames) advances time in tenths of a second. Blocking steps hold back those after them,
 * and the list may repeat as a whole. Counters on the start and complete events show how many
 * passes began and ended.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/screens/UIAnimation.h"

using namespace engine;

namespace {

// Frames of 0.1 s; the animated object starts inactive so its steps can be set first.
class UIAnimationTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    go = Box("animated", &Root(), {}, {100, 100});
    go->SetActive(false);
    anim = go->AddComponent<UIAnimation>();
    subs.push_back(anim->OnStart.Subscribe([this] { ++starts; }));
    subs.push_back(anim->OnComplete.Subscribe([this] { ++completes; }));
    Frame();
  }
  // Makes a step with linear easing, so that values halfway can be worked out from the elapsed
  // time. Not to be confused with the overload below, which advances frames.
  static AnimatedProperties Step(AnimationType type, float duration, Vector3 end = {}, bool blockNext = true) {
    AnimatedProperties p;
    p.AnimationType = type;
    p.Duration = duration;
    p.EaseType = Ease::Linear;
    p.startVector = Vector3::one();
    p.endVector = end;
    p.blockNext = blockNext;
    return p;
  }
  void Play() { go->SetActive(true); }
  void Step(int frames = 1) { Frames(frames, 0.1); }
  float ScaleX() const { return go->GetTransform().LocalScale().x; }

  GameObject* go = nullptr;
  UIAnimation* anim = nullptr;
  int starts = 0, completes = 0;
  std::vector<Subscription> subs;
};

TEST_F(UIAnimationTest, StepsPlayInOrderAndAPassRaisesStartAndComplete) {
  auto move = Step(AnimationType::Position, 0.5f, {50, 0, 0});
  // The builder starts vectors at one; this move must start at zero to make its waiting visible.
  move.startVector = {};
  anim->Animations = {Step(AnimationType::Scale, 0.5f, {2, 2, 2}), move};
  Play();
  EXPECT_EQ(starts, 1);
  // Five frames are 0.5 s, just the length of the scale, so the move is still at 0. The six that
  // follow cover its own 0.5 s with one frame to spare.
  Step(5);
  EXPECT_NEAR(ScaleX(), 2, 1e-4f);
  EXPECT_NEAR(RectOf(go).AnchoredPosition().x, 0, 1e-4f) << "the move waited for the scale";
  Step(6);
  EXPECT_NEAR(RectOf(go).AnchoredPosition().x, 50, 1e-4f) << "a rectangle moves by anchored position";
  EXPECT_EQ(completes, 1);
}

TEST_F(UIAnimationTest, ANonBlockingStepStillMakesTheNextOfItsKindWait) {
  auto first = Step(AnimationType::Scale, 0.5f, {2, 2, 2}, false);
  auto second = Step(AnimationType::Scale, 0.5f, {3, 3, 3});
  // Without a start value the second scale goes on from wherever the first one ended.
  second.hasStartValue = false;
  anim->Animations = {first, second};
  Play();
  Step(3);
  // After 0.3 s of 0.5 s the first scale is at 1 + 0.6 * (2 - 1) = 1.6. Steps of one kind must
  // queue, as both would write the same scale.
  EXPECT_NEAR(ScaleX(), 1.6f, 1e-3f) << "the second scale has not started";
  Step(3);
  Step(5);
  EXPECT_NEAR(ScaleX(), 3, 1e-3f);
}

TEST_F(UIAnimationTest, AnInstantSetAppliesAtOnceAndHoldsTheNextStepForItsDuration) {
  auto set = Step(AnimationType::SetScale, 1.0f);
  set.hasStartValue = false;  // instant kinds always apply their value
  // An instant step takes its value from the start vector, not from the end vector.
  set.startVector = {4, 4, 4};
  auto fade = Step(AnimationType::Fade, 0.5f);  // nothing to fade: a pause
  anim->Animations = {set, fade};
  Play();
  Frame(0.01);
  EXPECT_EQ(ScaleX(), 4);
  // 0.91 s have passed, less than the 1 s hold. Seven more frames make 1.61 s, past the hold and
  // the 0.5 s pause together.
  Step(9);
  EXPECT_EQ(completes, 0);
  Step(7);
  EXPECT_EQ(completes, 1);
}

TEST_F(UIAnimationTest, PassesRepeatLoopCountTimes) {
  anim->LoopCount = 3;
  anim->Animations = {Step(AnimationType::Scale, 0.2f, {2, 2, 2})};
  Play();
  // Three passes of 0.2 s need about 0.6 s; the 2 s played here would reveal a fourth.
  Step(20);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(completes, 3);
}

TEST_F(UIAnimationTest, AnEndlessStepNeverCompletesThePass) {
  auto endless = Step(AnimationType::Scale, 0.2f, {2, 2, 2});
  // This count belongs to the step, not to the whole list. The step blocks and never ends, so
  // ScaleY does not get its turn even after 5 s.
  endless.LoopCount = -1;
  anim->Animations = {endless, Step(AnimationType::ScaleY, 0.2f)};
  Play();
  Step(50);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(anim->animTypes, (std::vector<AnimationType>{AnimationType::Scale}));
}

TEST_F(UIAnimationTest, DisablingMidPassJumpsTweensToTheirEndsWithoutComplete) {
  auto* group = go->AddComponent<CanvasGroup>();
  auto fade = Step(AnimationType::Fade, 1.0f);
  fade.startValue = 0;
  fade.endValue = 1;
  // The scale does not block, so both tweens are running when the object is switched off 0.3 s
  // into their 1 s.
  anim->Animations = {Step(AnimationType::Scale, 1.0f, {2, 2, 2}, false), fade};
  Play();
  Step(3);
  go->SetActive(false);
  EXPECT_EQ(ScaleX(), 2);
  EXPECT_EQ(group->alpha, 1);
  Step(20);
  EXPECT_EQ(completes, 0);
}

TEST_F(UIAnimationTest, TheStartDelayHoldsTheFirstPassAndStartValuesApplyBeforeIt) {
  anim->StartDelay = 0.5f;
  anim->Animations = {Step(AnimationType::Scale, 0.1f, {2, 2, 2})};
  // An unusual scale, so that the 1 read right after Play can only come from the step's start
  // value.
  go->GetTransform().SetLocalScale({7, 7, 7});
  Play();
  EXPECT_EQ(ScaleX(), 1) << "start values at once";
  // 0.4 s is short of the 0.5 s delay, while 0.8 s is past it; the start event belongs to the pass
  // and waits with it.
  Step(4);
  EXPECT_EQ(starts, 0);
  Step(4);
  EXPECT_EQ(starts, 1);
}

TEST_F(UIAnimationTest, EditorListOperations) {
  anim->AddNewAnimation();
  anim->AddNewAnimation();
  anim->Animations[0].Duration = 5;
  std::string first = anim->Animations[0].uniqueID;
  EXPECT_NE(first, anim->Animations[1].uniqueID);
  // A copy keeps the id of its source; only newly added steps get one of their own.
  EXPECT_EQ(anim->Animations[0].Copy().uniqueID, first);
  // Moving the first step up or the last one down changes nothing. The later MoveDown(0) does swap
  // the two, so the 5 s step ends at index 1.
  anim->MoveUp(0);
  anim->MoveDown(1);
  EXPECT_EQ(anim->Animations[0].uniqueID, first);
  anim->MoveDown(0);
  EXPECT_EQ(anim->Animations[1].uniqueID, first);
  anim->RemoveAnimation(1);
  // An index past the end is ignored. The step left over is the untouched one, with its default
  // duration of 1.
  anim->RemoveAnimation(9);
  ASSERT_EQ(anim->Animations.size(), 1u);
  EXPECT_EQ(anim->Animations[0].Duration, 1.0f);
}

}  // namespace
