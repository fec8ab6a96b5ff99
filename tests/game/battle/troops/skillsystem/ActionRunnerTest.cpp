#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "game/core/sequences/SequenceService.h"
#include "game/battle/troops/skillsystem/Skill.h"
#include "game/battle/troops/skillsystem/actions/FlowActions.h"
#include "game/kernel/BaseGameContext.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/skillsystem/SkillTestSupport.h"

namespace {

using namespace skill_tests;

class SequenceContext final : public BaseGameContext {
 protected:
  engine::Task<> InitializeAsync() override {
    Registry().Add(std::make_unique<SequenceService>());
    co_return;
  }
};

class ActionRunnerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("Context")->AddComponent<SequenceContext>();
    Frames(2);
    sequences = SequenceServiceExtensions::GetSequenceService();
    ASSERT_NE(sequences, nullptr);
  }
  // One runner tick, then a frame in which the waits see it (their checks run
  // on 1 ms delays resumed by the frame pump).
  void Tick() {
    sequences->Update(ActionSequenceRunner::CLOCK_TICK);
    Frame();
  }
  std::shared_ptr<ActionSequenceRunner> Run(const ActionDataList& records, std::function<void()> done = {}) {
    auto runner = std::make_shared<ActionSequenceRunner>(CreateActions(records, unit.References(), parameters),
                                                         "Test", std::move(done));
    sequences->StartNewSequence(runner);
    return runner;
  }

  SequenceService* sequences = nullptr;
  FakeUnit unit;
  Parameters parameters = std::make_shared<ParametersContainer>();
  Journal journal;
};

// The remainder is single precision: 0.1 s holds two ticks and keeps just
// under a third.
TEST_F(ActionRunnerTest, FramesDeliverWholeTicksInSinglePrecisionWithNoCap) {
  struct Case {
    std::vector<float> frames;
    std::vector<int64_t> ticksAfterEach;
  };
  const Case cases[] = {{{0.02f, 0.02f}, {0, 1}},
                        {{0.2f}, {6}},
                        {{0.1f}, {2}},
                        {{0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, {1, 2, 4, 5, 7, 8}},
                        // 300 in exact arithmetic; 300 subtractions of the float tick leave just under one.
                        {{10.0f}, {299}}};
  for (const Case& c : cases) {
    ActionSequenceRunner runner({}, "Ticks", {});
    for (size_t i = 0; i < c.frames.size(); ++i) {
      runner.Update(c.frames[i]);
      EXPECT_EQ(runner.Ticks(), c.ticksAfterEach[i]) << "frame " << i;
    }
  }
  ActionSequenceRunner sixty({}, "Sixty", {});
  for (int i = 0; i < 60; ++i) sixty.Update(1.0f / 60.0f);
  EXPECT_EQ(sixty.Ticks(), 30);
}

TEST_F(ActionRunnerTest, WaitsEndOnTheTickTheirSinglePrecisionRemainderReachesZero) {
  const std::pair<float, int> cases[] = {{0.0f, 1}, {0.1f, 3},  {0.2f, 7},  {0.5f, 16},
                                         {1.0f, 30}, {1.5f, 46}, {2.0f, 61}, {3.0f, 91}};
  for (auto [duration, step] : cases) {
    SCOPED_TRACE(duration);
    WaitActionData wait(duration);
    ProbeData after(journal, "after");
    journal = {};
    auto runner = Run({std::shared_ptr<const IActionData>(&wait, [](auto*) {}),
                       std::shared_ptr<const IActionData>(&after, [](auto*) {})});
    int ticks = 0;
    while (journal.events.empty() && ticks < 200) {
      Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, step);
  }
}

// The service steps the latest sequence first; waits that end on one tick
// still complete in the order they began, as their checks came due.
TEST_F(ActionRunnerTest, WaitsEndingOnOneTickCompleteInTheOrderTheyBegan) {
  WaitActionData wait(0.1f);
  ProbeData a(journal, "a"), b(journal, "b"), c(journal, "c");
  auto record = [](const IActionData& data) { return std::shared_ptr<const IActionData>(&data, [](auto*) {}); };
  Run({record(wait), record(a)});
  Frame();
  Run({record(wait), record(b)});
  Run({record(wait), record(c)});
  for (int i = 0; i < 2; ++i) Tick();
  EXPECT_TRUE(journal.events.empty());
  Tick();
  EXPECT_EQ(journal.events, (std::vector<std::string>{"start a", "start b", "start c"}));
}

// What a wait stands for, literally: a loop of 1 ms real-time delays that
// ends at the first check after the runner has ticked.
engine::Task<> OwnDelays(const ActionSequenceRunner& runner, std::vector<std::string>& ends, std::string name,
                         const int& frame) {
  const int64_t ticks = runner.Ticks();
  while (runner.Ticks() == ticks) co_await engine::Delay(1);
  ends.push_back("start " + name + " @" + std::to_string(frame));
}

// Frames less than 1 ms apart (and of no length) let waits begun in different
// frames fall due between each other's checks: every wait still ends in the
// frame, and in the order, of its own loop of delays.
TEST_F(ActionRunnerTest, WaitsEndWhereTheirOwnDelaysWouldHaveHoweverShortTheFrames) {
  WaitActionData wait(0.0f);  // ends on the next tick
  auto record = [](const IActionData& data) { return std::shared_ptr<const IActionData>(&data, [](auto*) {}); };
  const double lengths[] = {0.0004, 0.0007, 0.0, 0.0013, 0.0002, 0.0009, 0.0016, 0.0005, 0.0003};
  std::vector<std::unique_ptr<ProbeData>> probes;
  std::vector<std::shared_ptr<ActionSequenceRunner>> runners;
  std::vector<std::string> ends, expected;
  int frame = 0;
  for (; frame < 150; ++frame) {
    if (frame % 2 == 0 && frame < 100) {
      probes.push_back(std::make_unique<ProbeData>(journal, std::to_string(frame)));
      runners.push_back(Run({record(wait), record(*probes.back())}));
      engine::Forget(OwnDelays(*runners.back(), expected, probes.back()->name, frame));
    }
    if (frame % 5 == 0) sequences->Update(ActionSequenceRunner::CLOCK_TICK);
    Frame(lengths[frame % std::size(lengths)]);
    for (const std::string& event : journal.events) ends.push_back(event + " @" + std::to_string(frame));
    journal.events.clear();
  }
  EXPECT_EQ(expected.size(), probes.size());
  EXPECT_EQ(ends, expected);
  EXPECT_FALSE(sequences->HasRunningSequences());
}

TEST_F(ActionRunnerTest, AFailingActionIsLoggedAndTheNextRunsAndTheEndIsReportedOnce) {
  auto first = std::make_shared<ProbeData>(journal, "first", true);
  auto second = std::make_shared<ProbeData>(journal, "second");
  int ended = 0;
  Run({first, second}, [&] { ++ended; });
  EXPECT_EQ(journal.events, (std::vector<std::string>{"start first", "start second"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: Action.\n"));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(sequences->HasRunningSequences());
}

TEST_F(ActionRunnerTest, ARepeatBuildsEveryRepetitionWithItsDelaysAndACountOfZeroRunsNothing) {
  auto repeat = std::make_shared<RepeatActionData>();
  repeat->Actions = {std::make_shared<ProbeData>(journal, "act")};
  repeat->RepeatCount = 3;
  repeat->RepeatDelay = 0.5f;
  Run({repeat});
  EXPECT_EQ(journal.events, (std::vector<std::string>{"start act"}));
  for (int i = 0; i < 16; ++i) Tick();
  EXPECT_EQ(journal.events.size(), 2u) << "the second repetition follows the 16-tick delay";
  for (int i = 0; i < 16; ++i) Tick();
  EXPECT_EQ(journal.events.size(), 3u);
  EXPECT_FALSE(sequences->HasRunningSequences());

  journal = {};
  repeat->RepeatCount = 0;
  int ended = 0;
  Run({repeat}, [&] { ++ended; });
  EXPECT_TRUE(journal.events.empty());
  EXPECT_EQ(ended, 1);
}

TEST_F(ActionRunnerTest, CancellingASkillCleansUpEveryActionAndTheUnstartedOnesNeverStart) {
  auto data = std::make_shared<SkillData>();
  data->Name = "Probe";
  data->Condition = std::make_shared<AlwaysTrueData>();
  data->Targeting = std::make_shared<NoTarget>();
  data->Actions = {std::make_shared<ProbeData>(journal, "one"), std::make_shared<WaitActionData>(1.0f),
                   std::make_shared<ProbeData>(journal, "three")};
  SkillReferences references{"Stand-in", &unit, &unit, &unit, &unit, std::nullopt};
  Skills::Skill skill(data, references, parameters);
  int completed = 0;
  engine::Subscription done = skill.OnComplete.Subscribe([&] { ++completed; });
  ASSERT_TRUE(skill.TryExecute());
  Tick();
  skill.Cancel();
  EXPECT_FALSE(skill.IsExecuting()) << "ready again at once";
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(journal.events, (std::vector<std::string>{"start one", "cleanup one", "cleanup three"}));
  EXPECT_EQ(completed, 1);
  skill.Cancel();  // nothing runs: nothing happens
  EXPECT_EQ(completed, 1);
}

// An execution's actions share one store: a repeat that builds far more than
// its first block holds still runs every action, the actions built inside
// composites live as long as the execution, and the whole store goes when the
// last holder lets go (a composite's children do not keep it alive).
TEST_F(ActionRunnerTest, AnExecutionKeepsItsActionsTogetherAndFreesThemWithItsLastHolder) {
  FloatParameter value("Value");
  auto add = std::make_shared<FloatOperationData>();
  add->ValueInput = &value;
  add->ModifierInput = 1.0f;
  auto repeat = std::make_shared<RepeatActionData>();
  repeat->Actions = {add, std::make_shared<ProbeData>(journal, "made elsewhere")};
  repeat->RepeatCount = 300;
  auto branch = std::make_shared<ConditionalActionData>();
  branch->Condition = std::make_shared<AlwaysTrueData>();
  branch->ActionsOnTrue = {std::make_shared<WaitActionData>(0.1f), repeat};
  std::weak_ptr<AActionBase> first;
  {
    ActionList actions = CreateActions({branch, add}, unit.References(), parameters);
    first = actions.front();
    auto runner = std::make_shared<ActionSequenceRunner>(actions, "Store", nullptr);
    sequences->StartNewSequence(runner);
  }
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_FALSE(sequences->HasRunningSequences());
  EXPECT_EQ(parameters->GetParameter(&value), 301.0f);
  EXPECT_EQ(journal.events.size(), 300u);
  EXPECT_TRUE(first.expired()) << "the finished execution's store is freed";
}

// A skill without condition warns once when built; one without targeting
// warns once however often it is tried.
TEST_F(ActionRunnerTest, MissingConditionAndTargetingWarnOnce) {
  auto data = std::make_shared<SkillData>();
  data->Name = "Bare";
  SkillReferences references{"Stand-in", &unit, &unit, &unit, &unit, std::nullopt};
  Skills::Skill skill(data, references, parameters);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(skill.TryExecute());
    Frame();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Skill [Bare] from [Stand-in] has no condition. Please integrate AlwaysTrue"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Skill [Bare] from [Stand-in] has no targeting. Please integrate NoTarget"));
}

}  // namespace
