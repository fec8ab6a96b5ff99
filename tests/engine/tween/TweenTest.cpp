/*
 * Plays tweens in frames of fixed length and checks the values, callbacks and handle states they
 * leave behind. A test builds a tween, usually over the fixture's value field, advances it with
 * Step and compares the result with one worked out from the elapsed time. The ease curves are also
 * checked without frames, by comparing EaseValue with a separate table of formulas. Later tests
 * cover lifetime, sequences and the shortcuts that move engine objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Frames of 0.1 s make tween times easy to read.
class TweenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();  // the first frame has no elapsed time
  }
  void Step(int frames = 1) { Frames(frames, 0.1); }
  // The tween reads and writes the fixture's value through this, so two of them alive at once
  // overwrite each other's result. Tests that need separate numbers call Tweens::To with their own
  // variables.
  Tween FloatTween(float end, float duration) {
    return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  float value = 0;
};

TEST_F(TweenTest, EasesShapeTheValueBetweenStartAndEnd) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // The expected numbers are ten times the eased half: InQuad gives 0.5 * 0.5 * 10 = 2.5, InCubic
  // 0.125 * 10 = 1.25, and OutSine sin(45°) * 10 = 7.071.
  const Case cases[] = {{Ease::Linear, 5},    {Ease::InQuad, 2.5f},        {Ease::OutQuad, 7.5f},
                        {Ease::InOutSine, 5}, {Ease::OutSine, 7.0710678f}, {Ease::InCubic, 1.25f}};
  for (const Case& c : cases) {
    value = 0;
    FloatTween(10, 1).SetEase(c.ease);
    Step(5);
    EXPECT_NEAR(value, c.atHalf, 1e-3f) << static_cast<int>(c.ease);
    Step(5);
    EXPECT_NEAR(value, 10, 1e-5f);
  }
  // The ends must be exact, not just near. The plain formula of InOutExpo gives 2^-10 / 2, about
  // 0.0005, at 0, which would leave a tween slightly off its start.
  for (Ease e : {Ease::OutBack, Ease::OutElastic, Ease::OutBounce, Ease::InOutExpo, Ease::InOutCirc}) {
    EXPECT_EQ(EaseValue(e, 0), 0);
    EXPECT_EQ(EaseValue(e, 1), 1);
  }
}

// The standard closed forms of every ease, in double, written out one by one
// (not through the in/out mirroring the engine uses) as an independent table.
double ReferenceEase(Ease ease, double t) {
  constexpr double pi = 3.14159265358979323846;
  // s sets how far the Back eases swing past their ends; InOutBack uses the larger s2, about
  // 2.595.
  constexpr double s = 1.70158, s2 = 1.70158 * 1.525;
  // Four parabolas that meet where they change over: at x = 1 / 2.75 the first gives 7.5625 /
  // 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. InBounce and InOutBounce below are built
  // from this one.
  auto outBounce = [](double x) {
    if (x < 1 / 2.75) return 7.5625 * x * x;
    if (x < 2 / 2.75) return 7.5625 * (x - 1.5 / 2.75) * (x - 1.5 / 2.75) + 0.75;
    if (x < 2.5 / 2.75) return 7.5625 * (x - 2.25 / 2.75) * (x - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (x - 2.625 / 2.75) * (x - 2.625 / 2.75) + 0.984375;
  };
  // Pins both ends before any formula runs, since the exponential ones miss them: InExpo would
  // give 2^-10, about 0.001, at 0, far outside the tolerance of the comparison.
  if (t == 0 || t == 1) return t;
  double u = 2 * t;  // the in-out forms' time over half the duration
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return u < 1 ? u * u / 2 : -((u - 1) * (u - 3) - 1) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return (t - 1) * (t - 1) * (t - 1) + 1;
    case Ease::InOutCubic: return u < 1 ? u * u * u / 2 : ((u - 2) * (u - 2) * (u - 2) + 2) / 2;
    case Ease::InQuart: return std::pow(t, 4);
    case Ease::OutQuart: return 1 - std::pow(t - 1, 4);
    case Ease::InOutQuart: return u < 1 ? std::pow(u, 4) / 2 : -(std::pow(u - 2, 4) - 2) / 2;
    case Ease::InQuint: return std::pow(t, 5);
    case Ease::OutQuint: return std::pow(t - 1, 5) + 1;
    case Ease::InOutQuint: return u < 1 ? std::pow(u, 5) / 2 : (std::pow(u - 2, 5) + 2) / 2;
    case Ease::InExpo: return std::pow(2, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo: return u < 1 ? std::pow(2, 10 * (u - 1)) / 2 : (2 - std::pow(2, -10 * (u - 1))) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return u < 1 ? -(std::sqrt(1 - u * u) - 1) / 2 : (std::sqrt(1 - (u - 2) * (u - 2)) + 1) / 2;
    case Ease::InElastic: return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * pi / 0.3);
    case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * pi / 0.3) + 1;
    case Ease::InOutElastic: {
      // The in-out form has a period 1.5 times that of the other two, 0.45 instead of 0.3, and its
      // shift is a quarter of that, 0.1125.
      constexpr double p = 0.3 * 1.5, shift = p / 4;
      return u < 1 ? -std::pow(2, 10 * (u - 1)) * std::sin((u - 1 - shift) * 2 * pi / p) / 2
                   : std::pow(2, -10 * (u - 1)) * std::sin((u - 1 - shift) * 2 * pi / p) / 2 + 1;
    }
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1;
    case Ease::InOutBack:
      return u < 1 ? u * u * ((s2 + 1) * u - s2) / 2 : ((u - 2) * (u - 2) * ((s2 + 1) * (u - 2) + s2) + 2) / 2;
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return u < 1 ? (1 - outBounce(1 - u)) / 2 : outBounce(u - 1) / 2 + 0.5;
  }
  // Reached by an ease that has no case above. EXPECT_NEAR fails on NaN, so such an ease cannot
  // pass unnoticed.
  return std::nan("");
}

TEST(Ease, EveryEaseFollowsItsStandardCurve) {
  // Walks the enum by number, so Linear must stay the first and InOutBounce the last of an
  // unbroken run. An ease added between them needs its own case in ReferenceEase.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    auto ease = static_cast<Ease>(e);
    for (int i = 0; i <= 20; ++i) {
      // Both functions get this same float, so the rounding of i / 20 does not count as a
      // difference between them.
      float t = static_cast<float>(i) / 20;
      EXPECT_NEAR(EaseValue(ease, t), ReferenceEase(ease, t), 1e-5) << "ease " << e << " at " << t;
    }
  }
}

TEST_F(TweenTest, ACurveEasesInsteadOfTheNamedEase) {
  // The curve already reaches 1 at half time, so the value is 10 after 0.5 s, where a linear ease
  // would be at 5.
  FloatTween(10, 1).SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}));
  Step(5);
  EXPECT_NEAR(value, 10, 1e-4f);
}

TEST_F(TweenTest, TheDelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  std::vector<std::string> trace;
  FloatTween(10, 0.5f)
      .SetEase(Ease::Linear)
      .SetDelay(0.3f)
      .OnStart([&] { trace.push_back("start " + std::to_string(static_cast<int>(value))); })
      .OnComplete([&] { trace.push_back("complete"); })
      .OnKill([&] { trace.push_back("kill"); });
  Step(2);
  value = 5;  // changed during the delay: the tween starts from here
  // The third frame uses up the 0.3 s delay. OnStart fires here and sees 5, the value set during
  // the wait, not the 0 from when the tween was made.
  Step(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"start 5"}));
  EXPECT_NEAR(value, 5, 1e-4f);
  // 0.3 s of the 0.5 s have now played: 5 + 0.6 * (10 - 5) = 8.
  Step(3);
  EXPECT_NEAR(value, 8, 1e-3f);
  Step(2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(trace, (std::vector<std::string>{"start 5", "complete", "kill"}));
}

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrAddUp) {
  struct Case {
    LoopType type;
    float afterOneAndHalf;
    float atEnd;
  };
  // After 1.5 s each type is halfway through its second loop: Restart runs 0 to 10 again, Yoyo
  // runs back from 10 to 0, and Incremental goes on from 10 to 20.
  const Case cases[] = {{LoopType::Restart, 5, 10}, {LoopType::Yoyo, 5, 0}, {LoopType::Incremental, 15, 20}};
  for (const Case& c : cases) {
    value = 0;
    int steps = 0;
    Tween t = FloatTween(10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    Step(15);
    EXPECT_NEAR(value, c.afterOneAndHalf, 1e-3f);
    EXPECT_EQ(steps, 1);
    // Runs half a second past the end of the second loop, so the value must stay where that loop
    // left it and no third step may be counted.
    Step(10);
    EXPECT_NEAR(value, c.atEnd, 1e-3f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  bool completed = false;
  Tween t = FloatTween(1, 0.2f).SetLoops(-1).OnComplete([&] { completed = true; });
  // 5.1 s over loops of 0.2 s is 25.5 loops. Stopping in the middle of a loop keeps rounding from
  // tipping the count to 24 or 26.
  Step(51);
  // Endless loops have no end to jump to, so this must leave the tween playing and not call
  // OnComplete.
  t.Complete();
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.CompletedLoops(), 25);
}

TEST_F(TweenTest, RelativeEndsAddToTheStart) {
  value = 3;
  FloatTween(10, 1).SetRelative();
  Step(10);
  EXPECT_NEAR(value, 13, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float unscaled = 0;
  // SetUpdate(true) puts this tween on unscaled time. With the time scale at 0 it still covers 0.5
  // s of its 1 s, while the plain tween below stays at 0.
  Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  FloatTween(1, 1).SetEase(Ease::Linear);
  Time::SetTimeScale(0);
  Step(5);
  EXPECT_EQ(value, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, DelayedCallsRunOnRealTimeByDefault) {
  int calls = 0;
  Tweens::DelayedCall(0.3f, [&] { ++calls; });
  Time::SetTimeScale(0);
  // Two frames make 0.2 s, still short of the 0.3 s delay; the third brings the call, and later
  // frames must not repeat it.
  Step(2);
  EXPECT_EQ(calls, 0);
  Step(1);
  EXPECT_EQ(calls, 1);
  Step(5);
  EXPECT_EQ(calls, 1);
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, KillAndCompleteByTargetOrId) {
  int target = 0;
  std::vector<std::string> trace;
  FloatTween(10, 1).SetTarget(&target).OnComplete([&] { trace.push_back("a complete"); });
  FloatTween(10, 1).SetId("b").OnKill([&] { trace.push_back("b killed"); });
  Tween other = FloatTween(10, 1).SetId("c");
  EXPECT_TRUE(Tweens::IsTweening(&target));
  // The second argument completes the tween before it is killed, so OnComplete runs and value
  // jumps to 10. The result is the number of tweens found.
  EXPECT_EQ(Tweens::Kill(&target, true), 1);
  EXPECT_EQ(value, 10) << "completing jumps to the end";
  EXPECT_EQ(Tweens::KillById("b"), 1);
  EXPECT_EQ(Tweens::KillById("nothing"), 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"a complete", "b killed"}));
  EXPECT_FALSE(Tweens::IsTweening(&target));
  EXPECT_TRUE(other.IsActive());
  // Completing by id also ends the tween: its handle is inactive straight away, without another
  // frame.
  EXPECT_EQ(Tweens::CompleteById("c"), 1);
  EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, ATweenDiesWithItsTargetOrLinkedObjectAndNeverTouchesIt) {
  GameObject* go = GameObject::Create("moving");
  bool killed = false;
  // No link is set here: the shortcut itself ties the tween to the transform it moves.
  Tween t = DOLocalMove(go->GetTransform(), {10, 0, 0}, 1).OnKill([&] { killed = true; });
  GameObject* owner = GameObject::Create("owner");
  // This tween drives the fixture's value, which has nothing to do with owner, so SetLink is what
  // makes it end with that object.
  Tween linked = FloatTween(10, 1).SetLink(owner);
  Step(2);
  Object::Destroy(go);
  Object::Destroy(owner);
  Step(1);  // the objects are freed at the end of the frame they die in
  // Only 0.4 s of the 1 s tweens has passed by now, so they can be inactive only because their
  // objects died, not because they finished.
  Step(1);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillTheirTweenAndMakeNewOnes) {
  // Declared before the callback, which captures both by reference: t has to be assigned by the
  // time the first update kills through it.
  Tween t;
  int updates = 0;
  Tween inner;
  t = FloatTween(10, 1).OnUpdate([&] {
    ++updates;
    t.Kill();
    // Made while the frame's tweens are being updated. It needs one frame of its own to reach -1,
    // and the killed tween must not write value again after that.
    inner = FloatTween(-1, 0.1f);
  });
  Step(3);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(value, -1) << "the tween made in the callback played from the next frame";
}

TEST_F(TweenTest, AHandleOutlivesItsTweenWhoseRecordIsReused) {
  // Dropped tweens give their records back for new ones: a handle kept to a
  // dead tween must stay dead, and reach nothing of the tween made after it.
  Tween old = FloatTween(10, 0.1f);
  Step(2);
  ASSERT_FALSE(old.IsActive());
  bool newDone = false;
  // These four and the one below take new records, so that the one given back by old is likely to
  // be among those used again.
  for (int i = 0; i < 4; ++i) Tweens::DelayedCall(0.2f, [] {});
  Tween fresh = FloatTween(-10, 0.2f).OnComplete([&] { newDone = true; });
  // If the old handle reached the new tween, this would finish it early and the Goto below would
  // move it. fresh must still be active after both.
  old.Kill(true);
  old.Goto(5);
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old == fresh);
  EXPECT_TRUE(fresh.IsActive());
  Step(3);
  EXPECT_TRUE(newDone);
  EXPECT_EQ(value, -10);
}

TEST_F(TweenTest, CallbacksHoldTheirCapturesUntilTheTweenIsDropped) {
  auto token = std::make_shared<int>(1);
  std::weak_ptr<int> watch = token;
  int seen = 0;
  // The token is moved into the callback, which then holds the last strong reference. watch can
  // therefore expire only once the tween has let go of its callback.
  Tweens::DelayedCall(0.1f, [token = std::move(token), &seen] { seen = *token; }, false);
  EXPECT_FALSE(watch.expired());
  Step(2);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(watch.expired()) << "a finished tween lets go of what its callbacks captured";
}

TEST_F(TweenTest, SpeedBasedTweensTurnTheirSpeedIntoADuration) {
  // SetSpeedBased turns the 5 from seconds into units per second: 10 units at that speed take 2 s,
  // so after 1 s the value is 5.
  Tween t = FloatTween(10, 5).SetSpeedBased().SetEase(Ease::Linear);
  Step(10);
  EXPECT_NEAR(value, 5, 1e-3f);
  EXPECT_NEAR(t.Duration(), 2, 1e-5f);
}

TEST_F(TweenTest, SequencesPlaceTweensAndCallbacksOnOneTimeline) {
  std::vector<std::string> trace;
  float a = 0, b = 0, c = 0;
  // The tween keeps a reference to v, so the variable passed in must outlive it. The name is
  // copied as a pointer, which is fine for the string literals used below.
  auto make = [&](float& v, float duration, const char* name) {
    return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, duration)
        .SetEase(Ease::Linear)
        .OnStart([&trace, name] { trace.push_back(std::string(name) + " start"); })
        .OnComplete([&trace, name] { trace.push_back(std::string(name) + " done"); });
  };
  Sequence s = Tweens::NewSequence();
  // Join starts b together with a instead of after it. The timeline is a from 0 to 0.5, b from 0
  // to 0.2, a gap up to 0.7, the callback at 0.7, and c from 0.7 to 1.
  s.Append(make(a, 0.5f, "a"))
      .Join(make(b, 0.2f, "b"))
      .AppendInterval(0.2f)
      .AppendCallback([&] { trace.push_back("callback"); })
      .Append(make(c, 0.3f, "c"));
  s.OnComplete([&] { trace.push_back("sequence done"); });
  EXPECT_EQ(Tweens::TotalActiveTweens(), 1) << "placed tweens play through the sequence only";
  EXPECT_NEAR(s.Duration(), 1.0f, 1e-5f);
  Step(3);
  EXPECT_NEAR(a, 0.6f, 1e-4f);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
  // At 0.8 s c has played 0.1 of its 0.3 s, hence one third.
  Step(5);
  EXPECT_NEAR(c, 1.0f / 3, 1e-4f);
  Step(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "b start", "b done", "a done", "callback", "c start", "c done",
                                             "sequence done"}));
}

TEST_F(TweenTest, ASequenceLoopRunsItsTweensAgainFromTheirStart) {
  Sequence s = Tweens::NewSequence();
  int starts = 0;
  s.Append(FloatTween(10, 0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; })).SetLoops(2);
  // 0.7 s is one full run of 0.5 s and 0.2 s of the next: 0.2 / 0.5 * 10 = 4. Had the second run
  // read its start again, it would have begun at 10 and stayed there.
  Step(7);
  EXPECT_NEAR(value, 4, 1e-3f);
  Step(3);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(starts, 1) << "start values are captured once";
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingASequenceWithCompletionFinishesItsTweens) {
  float other = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTween(10, 1)).Append(Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 3, 1));
  // The target is set on the sequence, not on its tweens, so one Kill reaches both, including the
  // second, which has not started after 0.1 s.
  s.SetTarget(&other);
  Step(1);
  Tweens::Kill(&other, true);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(other, 3);
}

TEST_F(TweenTest, ShortcutsMoveEngineObjects) {
  GameObject* go = GameObject::Create("x");
  Transform& t = go->GetTransform();
  t.SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees up, so the angle runs through 360 to 370 and is
  // read back without being wrapped.
  DOLocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
  // Rotation, scale and position are separate parts of the transform, so the three tweens can run
  // at once without overwriting each other.
  DOPunchScale(t, {1, 1, 1}, 1);
  DOLocalJump(t, {10, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Step(5);
  EXPECT_NEAR(t.LocalEulerAngles().z, 360, 1e-3f) << "the short way round";
  EXPECT_NEAR(t.LocalPosition().x, 5, 1e-3f);
  Step(5);
  EXPECT_NEAR(t.LocalEulerAngles().z, 370, 1e-3f);
  EXPECT_EQ(t.LocalScale(), Vector3::one()) << "a punch comes back to rest";
  EXPECT_NEAR(t.LocalPosition().y, 0, 1e-4f);
}

TEST_F(TweenTest, ASpriteTintFadesToTransparentBlackAndStopsWithItsSprite) {
  auto* sprite = GameObject::Create("Rocks")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 1)) << "drawn as it is until tinted";
  DOColor(*sprite, {0, 0, 0, 0}, 1).SetEase(Ease::Linear);
  Step(5);
  EXPECT_NEAR(sprite->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
  Step(5);
  EXPECT_EQ(sprite->color, Color(0, 0, 0, 0));

  auto* gone = GameObject::Create("Gone")->AddComponent<SpriteRenderer>();
  Tween fade = DOColor(*gone, {0, 0, 0, 0}, 1);
  Object::Destroy(&gone->GetGameObject());
  Step(3);
  EXPECT_FALSE(fade.IsActive()) << "the tint dies with its sprite";
}

}  // namespace
