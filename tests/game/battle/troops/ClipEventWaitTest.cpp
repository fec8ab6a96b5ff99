// Skills waiting on clip events: the event ends the wait, and a clip that
// never fires it ends the wait at its length plus the grace, with one error
// per template.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "game/battle/troops/ClipEventNeeds.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopLibrary.h"
#include "support/EngineTest.h"

namespace {

class ClipEventWaitTest : public testing_support::EngineTest {
 protected:
  // A unit whose "Special1" clip (0.5 s, on its trigger) fires "Open" at 0.2 s
  // when `withEvent`.
  TroopAnimationController& Unit(const char* name, bool withEvent) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Special1Trigger", engine::AnimatorParameterType::Trigger});
    controller->states.push_back({"Idle", engine::AnimationClip{"Idle", 1, true, {}}});
    engine::AnimationClip special{"Special1", 0.5f, false, {}};
    if (withEvent) special.events.push_back({"Open", 0.2f});
    controller->states.push_back({"Special1", special});
    controller->transitions.push_back({"", "Special1", {{engine::AnimatorCondition::Mode::If, "Special1Trigger"}}});
    engine::GameObject* go = engine::GameObject::Create(name);
    animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return *go->AddComponent<TroopAnimationController>();
  }
  engine::Animator* animator = nullptr;
};

TEST_F(ClipEventWaitTest, TheEventEndsTheWaitOnceAndLogsNothing) {
  TroopAnimationController& unit = Unit("Mummy(Clone)", true);
  int calls = 0;
  ClipEventWait wait = unit.WaitForClipEvent("Special1", "Open", [&] { ++calls; });
  animator->SetTrigger("Special1Trigger");
  Frames(6);  // 0.1 s
  EXPECT_EQ(calls, 0);
  Frames(12);  // past 0.2 s
  EXPECT_EQ(calls, 1);
  Frames(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(unit.PendingWaits(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ClipEventWaitTest, AClipWithoutTheEventEndsTheWaitAtItsLengthPlusTheGraceWithOneErrorPerTemplate) {
  TroopAnimationController& unit = Unit("Mummy(Clone)", false);
  int calls = 0;
  ClipEventWait first = unit.WaitForClipEvent("Special1", "Open", [&] { ++calls; });
  animator->SetTrigger("Special1Trigger");
  Frames(84);  // 1.4 s
  EXPECT_EQ(calls, 0) << "not before 0.5 s + 1 s";
  Frames(12);  // 1.6 s
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mummy waited for \"Open\" of its clip \"Special1\""));
  // The next wait of the same template ends the same way, silently.
  ClipEventWait second = unit.WaitForClipEvent("Special1", "Open", [&] { ++calls; });
  Frames(96);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ClipEventWaitTest, AResetOrDestroyedWaitIsNeverCalledAndOutlivesItsUnit) {
  TroopAnimationController& unit = Unit("Mummy", true);
  int calls = 0;
  ClipEventWait cancelled = unit.WaitForClipEvent("Special1", "Open", [&] { ++calls; });
  { ClipEventWait dropped = unit.WaitForClipEvent("Special1", "Open", [&] { ++calls; }); }
  cancelled.Reset();
  EXPECT_EQ(unit.PendingWaits(), 0u);
  animator->SetTrigger("Special1Trigger");
  Frames(120);
  EXPECT_EQ(calls, 0);

  ClipEventWait kept = unit.WaitForClipEvent("Special1", "Open", [&] { ++calls; });
  engine::Object::Destroy(&unit.GetGameObject());
  Frames(2);
  kept.Reset();  // its unit is gone: nothing to cancel
  EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

// Every clip event a hand-written skill waits on is fired by its shipped template.
TEST_F(ClipEventWaitTest, EveryShippedTemplateFiresTheClipEventsItsSkillsWaitOn) {
  for (const ClipEventNeed& need : ClipEventNeeds()) {
    SCOPED_TRACE(std::string(need.templatePath) + " " + std::string(need.clip) + " " + std::string(need.event));
    const engine::Prefab* prefab = TroopLibrary::GetTemplate(std::string(need.templatePath));
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* unit = engine::Instantiate(*prefab);
    auto* playing = unit->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(playing && playing->Controller());
    bool fired = false;
    for (const engine::AnimatorState& state : playing->Controller()->states)
      if (state.clip.name == need.clip)
        for (const engine::AnimationEvent& event : state.clip.events) fired |= event.functionName == need.event;
    EXPECT_TRUE(fired);
  }
}

}  // namespace
