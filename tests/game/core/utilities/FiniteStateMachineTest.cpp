/*
 * Drives the state machine with small test doubles: states that write their entries and exits to a
 * shared journal, and a transition decorator that ends on request or as soon as it starts. Tests
 * register states and transitions first and start the machine afterwards, because starting looks
 * up state 0 at once. From then on, control moves through requests to end the current state.
 * Results are read from the journal for order, from the machine for its current state and
 * transition, and from the log capture for refused calls, which are reported there instead of
 * being thrown.
 */
#include "game/core/utilities/fsm/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/core/utilities/fsm/StateTransitionDecorator.h"

enum class Phase { Idle = 0, Run = 1, Rest = 2 };
// The expected journal entries and log texts below spell the states exactly like these strings, so
// a changed name has to be changed there too.
template <>
struct engine::json::EnumNames<Phase> {
  static constexpr std::array<std::pair<Phase, std::string_view>, 3> values{
      {{Phase::Idle, "Idle"}, {Phase::Run, "Run"}, {Phase::Rest, "Rest"}}};
};

namespace {

using namespace Tallowmere::FiniteStateMachine;
using engine::LogLevel;

// The class name appears in the expected log text "[STATE (Machine)]".
class Machine : public FiniteStateMachine {};

struct Journal {
  std::vector<std::string> entries;
};

class TestState : public AState {
 public:
  // Leaving out `next` gives a state with no follow-up. The journal is held by reference, so it
  // has to outlive the state.
  TestState(FiniteStateMachine* owner, Phase phase, Journal& journal, std::optional<Phase> next = std::nullopt)
      : AState(owner, phase, next), journal_(journal) {}
  float updated = 0;
  using AState::NextStateId;

 protected:
  void OnEnterState() override { journal_.entries.push_back("enter " + Name()); }
  void OnExitState() override { journal_.entries.push_back("exit " + Name()); }
  void OnUpdateState(float dt) override { updated += dt; }

 private:
  Journal& journal_;
};

class Fade : public StateTransitionDecorator {
 public:
  // When set, the transition ends from inside its own start, before the call that started it has
  // returned.
  bool completeAtStart = false;
  float updated = 0;
  using StateTransitionDecorator::RequestEndTransition;

 protected:
  void OnStartTransition() override {
    if (completeAtStart) RequestEndTransition();
  }
  void OnUpdateTransition(float dt) override { updated += dt; }
  void OnFinishTransition() override {}
};

class FiniteStateMachineTest : public ::testing::Test {
 protected:
  // The machine takes ownership, so the raw pointer is fetched before the move and stays usable
  // only as long as the machine keeps the state.
  TestState* Add(Phase phase, std::optional<Phase> next = std::nullopt) {
    auto state = std::make_unique<TestState>(&machine, phase, journal, next);
    TestState* raw = state.get();
    machine.AddState(std::move(state));
    return raw;
  }
  // Members are destroyed in reverse order: the machine and its states go first, while the journal
  // they refer to and the log capture still exist.
  engine::LogCapture log;
  Journal journal;
  Machine machine;
};

TEST_F(FiniteStateMachineTest, StartsInStateZeroAndLogsEntries) {
  Add(Phase::Idle);
  machine.StartStateMachine();
  EXPECT_EQ(journal.entries, std::vector<std::string>{"enter Idle"});
  // -1 means that no state came before the current one.
  EXPECT_EQ(machine.LastStateId(), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "[FiniteStateMachine] [STATE (Machine)] - Enter in state Idle."));
}

TEST_F(FiniteStateMachineTest, DeclaredTransitionsChangeStateAndOthersAreErrors) {
  Add(Phase::Idle);
  Add(Phase::Run);
  machine.AddTransition(Phase::Idle, Phase::Run);
  // Declaring the same pair twice, both times without a decorator, is reported as an error.
  machine.AddTransition(Phase::Idle, Phase::Run);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "_transitions already contains the destination Run."));
  machine.StartStateMachine();
  // Idle has a transition to 1 but none to 2. The refused request leaves Idle running, which is
  // why the journal below shows a single exit.
  EXPECT_FALSE(machine.TryRequestStateEnd(2));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find destination transition from Idle to state id : 2."));
  EXPECT_TRUE(machine.TryRequestStateEnd(1));
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Run"}));
  EXPECT_EQ(machine.LastStateId(), 0);
  // Run has no outgoing transition whatever, so the error names the missing origin and not a
  // missing destination.
  EXPECT_FALSE(machine.TryRequestStateEnd(0));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find initial transition from Run to Idle."));
}

TEST_F(FiniteStateMachineTest, StateEndWithoutNextStateIsAnError) {
  TestState* idle = Add(Phase::Idle);
  TestState* run = Add(Phase::Run, Phase::Idle);
  machine.StartStateMachine();
  // Idle was built without a next state, so its own request fails and it stays current. Run was
  // given Phase::Idle, which is kept as the id 0.
  EXPECT_FALSE(idle->TryRequestStateEnd(1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "_nextStateId is equal to int.MinValue, there is no NextState.."));
  EXPECT_EQ(machine.CurrentState(), idle);
  EXPECT_EQ(run->NextStateId(), 0);
}

TEST_F(FiniteStateMachineTest, DuplicateStateIdKeepsTheFirst) {
  TestState* first = Add(Phase::Idle);
  Add(Phase::Idle);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already contains a state with the id : 0."));
  // The second state with id 0 is refused, and the list still holds the first pointer alone.
  EXPECT_EQ(machine.States(), std::vector<AState*>{first});
}

TEST_F(FiniteStateMachineTest, TheFirstDeclaredHandlerWins) {
  Add(Phase::Idle);
  Add(Phase::Run);
  Fade fade;
  machine.AddTransition(Phase::Idle, Phase::Run);
  // Repeating the pair with a decorator logs no error, yet the plain first declaration stays in
  // force. The change to Run therefore happens within the request, and no transition is left
  // current.
  machine.AddTransition(Phase::Idle, Phase::Run, &fade);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  machine.StartStateMachine();
  machine.TryRequestStateEnd(1);
  EXPECT_EQ(machine.CurrentTransition(), nullptr);
  EXPECT_EQ(journal.entries.back(), "enter Run");
}

TEST_F(FiniteStateMachineTest, ADecoratorRunsBetweenExitAndEntry) {
  TestState* idle = Add(Phase::Idle);
  Add(Phase::Run);
  Fade fade;
  machine.AddTransition(Phase::Idle, Phase::Run, &fade);
  machine.StartStateMachine();
  machine.TryRequestStateEnd(1);
  EXPECT_EQ(journal.entries.back(), "exit Idle");
  EXPECT_EQ(machine.CurrentState(), idle);  // exited, still current while the decorator runs
  // One update reaches both the decorator and the state that has already exited, so each of them
  // collects the full 0.5.
  machine.UpdateStateMachine(0.5f);
  EXPECT_EQ(fade.updated, 0.5f);
  EXPECT_EQ(idle->updated, 0.5f);
  fade.RequestEndTransition();
  EXPECT_EQ(journal.entries.back(), "enter Run");
  EXPECT_EQ(machine.CurrentTransition(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "[Transition (Fade)] - Finish Transition."));
  fade.RequestEndTransition();  // the handler unsubscribed itself
  EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "enter Run"), 1);
}

// Here the decorator ends during its own start, so Run is entered within the request. Unlike a
// decorator that is ended later, it remains the current transition and still receives updates, as
// the 0.25 shows.
TEST_F(FiniteStateMachineTest, ADecoratorDoneAtStartStaysRecorded) {
  Add(Phase::Idle);
  Add(Phase::Run);
  Fade fade;
  fade.completeAtStart = true;
  machine.AddTransition(Phase::Idle, Phase::Run, &fade);
  machine.StartStateMachine();
  machine.TryRequestStateEnd(1);
  EXPECT_EQ(journal.entries.back(), "enter Run");
  EXPECT_EQ(machine.CurrentTransition(), &fade);
  machine.UpdateStateMachine(0.25f);
  EXPECT_EQ(fade.updated, 0.25f);
}

// The pause comes in the middle of a transition, when both the exited state and the decorator
// would receive updates. After the resume each total is 1 and not 2, so time passed during the
// pause is not made up.
TEST_F(FiniteStateMachineTest, PauseStopsUpdatesUntilResume) {
  TestState* idle = Add(Phase::Idle);
  Add(Phase::Run);
  Fade fade;
  machine.AddTransition(Phase::Idle, Phase::Run, &fade);
  machine.StartStateMachine();
  machine.TryRequestStateEnd(1);
  (void)machine.Pause();
  machine.UpdateStateMachine(1);
  machine.FixedUpdateStateMachine(1);
  EXPECT_EQ(idle->updated, 0);
  EXPECT_EQ(fade.updated, 0);
  (void)machine.Resume();
  machine.UpdateStateMachine(1);
  EXPECT_EQ(idle->updated, 1);
  EXPECT_EQ(fade.updated, 1);
}

// Starting looks for id 0, but only Run with id 1 is registered. The machine logs the failure, has
// no current state, and can still be disposed, which empties its list.
TEST_F(FiniteStateMachineTest, AnUnregisteredStateLeavesNoCurrentState) {
  Add(Phase::Run);
  machine.StartStateMachine();
  EXPECT_EQ(machine.CurrentState(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find the state with id :0 in _states."));
  machine.Dispose();
  EXPECT_TRUE(machine.States().empty());
}

}  // namespace
