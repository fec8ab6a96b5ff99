/*
 * Runs whole tutorials from generated template text against saved progress held in memory, and
 * checks what is queued, run, saved and undone. Each test describes its templates, hands them to
 * the system and steps frames, while the test steps note their names in a shared list and the test
 * handlers expose their launch and cancel actions by tutorial name. A counter stands in for a
 * shared lock, to show that failing, cancelling or destroying a run gives back what its steps
 * took. Further tests cover version comparison, conditional branches, a tutorial's own objects and
 * the templates that are refused. The shared list, handler map and counter are static, so the
 * fixture resets them before each test.
 */
#include "game/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/records/CollectionRecords.h"
#include "support/EngineTest.h"

namespace {

// What the test steps did, in order: "<tutorial step name>".
std::vector<std::string>& Ran() {
  // Static because steps are created from template text and have no way to reach the fixture.
  static std::vector<std::string> ran;
  return ran;
}

// A step that notes its name and waits one frame.
class NoteStep final : public ATutorialStep {
 public:
  std::string Name;
  engine::Task<> Execute(TutorialSystem&) override {
    // Noted before the wait, so a name in the list means the step has begun, not that it has
    // finished.
    Ran().push_back(Name);
    co_await engine::NextFrame();
  }
  // The base fields have to be joined in, or settings common to steps, such as _isSkippable in the
  // checkpoint test, would not be read for this kind.
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("Name", &NoteStep::Name)});
  }
};

// Locks something shared (a counter standing for the board's locks), pushes a
// value, waits a frame, then fails when asked to.
int gLocks = 0;
class LockThenFailStep final : public ATutorialStep {
 public:
  // True makes the step throw after one frame. False leaves it waiting until something cancels it,
  // which gives a test a run that stays in progress.
  bool Fail = true;
  engine::Task<> Execute(TutorialSystem& system) override {
    ++gLocks;
    // Registered right after the lock is taken and before the first wait, so there is no point at
    // which the run can end with the lock held and no undo known.
    system.CurrentRun()->OnAbort([] { --gLocks; });
    // Leaves a value on the data stack that only a rollback will remove, since no step here pops
    // it.
    system.PushData(7);
    co_await engine::NextFrame();
    if (Fail) throw engine::InvalidOperation("the step lost its target");
    co_await engine::WaitUntil([] { return false; });  // until cancelled
  }
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("Fail", &LockThenFailStep::Fail)});
  }
};

// Blocks input, points a finger and sets the interceptor's target, then fails.
class BlockThenFailStep final : public ATutorialStep {
 public:
  // Changes three things on the screen and registers no undo for them, so whatever is taken down
  // after the failure is the system's own doing.
  engine::Task<> Execute(TutorialSystem& system) override {
    system.UI()->ToggleInteractionBlocker(true);
    system.UI()->ShowFinger(TutorialUISystem::FingerType::Click, nullptr, {}, {});
    // Looks for a button on the overlay's own object. The test that uses this step has to add one
    // there.
    system.InputInterceptor()->SetInterceptTarget(system.UI()->GetComponent<engine::Button>(), [] {});
    co_await engine::NextFrame();
    throw engine::InvalidOperation("no such button");
  }
  static constexpr auto Fields() { return BaseFields(); }
};

class PopTextStep final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override {
    // The pop comes first, so a failed one notes nothing. The co_return makes this a coroutine,
    // which carries the exception in the task instead of throwing it at the caller of Execute.
    Ran().push_back(system.PopData<std::string>());
    co_return;
  }
  static constexpr auto Fields() { return BaseFields(); }
};

// A trigger whose actions the test calls by the tutorial's name.
std::map<std::string, TutorialHandlerActions>& Triggers() {
  // Keyed by the handler's name, which the template text sets to the tutorial's identifier.
  static std::map<std::string, TutorialHandlerActions> triggers;
  return triggers;
}
class TestHandler final : public ITutorialHandler {
 public:
  std::string Name;
  bool LaunchAtOnce = true;
  void Initialize(TutorialHandlerActions actions) override {
    // Stored before launching, so a test can launch again or cancel later. The entry goes with
    // Dispose; looking the name up after that would insert an empty one rather than find the old
    // actions.
    Triggers()[Name] = actions;
    // Launches from inside Initialize, so the request is already queued when the system gets to
    // starting tutorials. With LaunchAtOnce false the test decides when to ask.
    if (LaunchAtOnce) actions.launch();
  }
  void Dispose() override { Triggers().erase(Name); }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Name", &TestHandler::Name), Field("LaunchAtOnce", &TestHandler::LaunchAtOnce)};
  }
};

// A condition fixed by the template text, false unless the text says otherwise.
class Condition final : public AStepCondition {
 public:
  bool Valid = false;
  bool IsValid() const override { return Valid; }
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Valid", &Condition::Valid)}; }
};

// Describes one template with usable defaults, so a test names only what matters to it. The tests
// use designated initialisers, which must follow the order of these members.
struct TemplateFields {
  std::string id;
  std::string version = "1.0";
  int priority = 0;
  bool replayable = false;
  bool launchAtOnce = true;
  std::string steps = R"([{"$type":"NoteStep","Name":"a"}])";
  // When empty, the field is left out of the text altogether instead of being written as an empty
  // name.
  std::string visuals;
};

// Joins the fields into JSON without escaping, so the strings must not contain quotes and steps
// must already be a complete JSON array. The identifier is written twice, as the template's Id and
// as the handler's Name, which is what lets a test find a tutorial's actions under "Core".
std::string Text(const TemplateFields& s) {
  return R"({"Id":")" + s.id + R"(","Version":")" + s.version + R"(","Priority":)" + std::to_string(s.priority) +
         R"(,"Replayable":)" + (s.replayable ? "true" : "false") +
         (s.visuals.empty() ? std::string() : R"(,"_visuals":")" + s.visuals + "\"") + R"(,"_handler":{"$type":"TestHandler","Name":")" +
         s.id + R"(","LaunchAtOnce":)" + (s.launchAtOnce ? "true" : "false") + R"(},"_steps":)" + s.steps + "}";
}

// Owns the saved progress and creates the system when it is first needed, so a test can prepare
// old progress beforehand.
class TutorialSystemTest : public testing_support::EngineTest {
 protected:
  // The step, handler and condition kinds must be registered before any template text is read,
  // because their names in the text are looked up there.
  void SetUp() override {
    EngineTest::SetUp();
    using engine::json::Polymorphic;
    TutorialSteps::RegisterTypes();
    Polymorphic<ATutorialStep>::Register<NoteStep>("NoteStep");
    Polymorphic<ATutorialStep>::Register<LockThenFailStep>("LockThenFailStep");
    Polymorphic<ATutorialStep>::Register<PopTextStep>("PopTextStep");
    Polymorphic<ATutorialStep>::Register<BlockThenFailStep>("BlockThenFailStep");
    Polymorphic<ITutorialHandler>::Register<TestHandler>("TestHandler");
    Polymorphic<AStepCondition>::Register<Condition>("Condition");
    Ran().clear();
    Triggers().clear();
    gLocks = 0;
    data.OnSave = [this](ServerBaseData&) { ++saves; };
    Frame();
  }

  // Creates a new system whenever the pointer is null, always over the same saved data. Destroying
  // the object and clearing the pointer therefore acts as a restart of the game with its progress
  // kept.
  TutorialSystem& System() {
    if (!system) {
      system = engine::GameObject::Create("Tutorials")->AddComponent<TutorialSystem>();
      system->SetProgressSource([this] { return &data; });
    }
    return *system;
  }

  // Reads each description into a template. One that cannot be read fails the test but is left out
  // of the set, so the rest can still be run.
  static std::shared_ptr<TutorialSystemSO> Set(const std::vector<TemplateFields>& templates) {
    auto set = std::make_shared<TutorialSystemSO>();
    set->FunnelName = "ftue_test";
    for (const auto& s : templates) {
      auto t = TutorialTemplate::FromText("Tutorials/" + s.id, Text(s));
      EXPECT_TRUE(t) << s.id;
      if (t) set->Tutorials.push_back(std::move(t));
    }
    return set;
  }

  // The system reads and writes this object through a pointer, so tests can change it between runs
  // and see the effect at the next Initialize.
  TutorialData data;
  int saves = 0;
  TutorialSystem* system = nullptr;
};

TEST(TutorialVersionsTest, ComparesAsVersionsAndTreatsAnythingElseAsAMajorChange) {
  // Each case gives the completed version, the template's current one and the expected relation
  // between them.
  struct Case {
    const char* completed;
    const char* current;
    VersionRelation relation;
  };
  // A version needs two to four parts, none of them negative. That is why "1", five parts and
  // "1.-2" count as a major change, even where both sides are equal. A missing part ranks below
  // zero, so going from 1.0 to 1.0.0 is a minor step up, and the way back, like any lower version,
  // is treated as major.
  for (const auto& c : std::vector<Case>{{"1.2", "1.3", VersionRelation::NewerMinor},
                                         {"1.2", "2.0", VersionRelation::NewerMajor},
                                         {"1.1", "1.0", VersionRelation::NewerMajor},
                                         {"1.0", "1.0.0", VersionRelation::NewerMinor},
                                         {"1.0.0", "1.0", VersionRelation::NewerMajor},
                                         {"0.0", "0.3", VersionRelation::NewerMinor},
                                         {"0.0", "1.0", VersionRelation::NewerMajor},
                                         {"2.5.1.9", "2.5.1.9", VersionRelation::Same},
                                         {"abc", "1.0", VersionRelation::NewerMajor},
                                         {"1.0.0.0.1", "1.0.0.0.1", VersionRelation::NewerMajor},
                                         {"1", "1", VersionRelation::NewerMajor},
                                         {"1.-2", "1.3", VersionRelation::NewerMajor}})
    EXPECT_EQ(TutorialVersions::Compare(c.completed, c.current), c.relation) << c.completed << " -> " << c.current;
}

TEST_F(TutorialSystemTest, ANewPlayerGetsEntriesAndStatusesFromTheTemplatesVersions) {
  // No progress exists yet, so each tutorial gets an entry at 0.0. Deck's own version is 0.0 as
  // well, and it is accepted because it is replayable.
  System().Initialize(Set({{.id = "Core", .version = "1.0", .priority = 1},
                           {.id = "Summon", .version = "0.3", .priority = 2},
                           {.id = "Deck", .version = "0.0", .priority = 3, .replayable = true}}));
  for (const char* id : {"Core", "Summon", "Deck"}) {
    EXPECT_EQ(data.CompletedVersions.at(id), "0.0") << id;
  }
  // At least one save for each of the three new entries; the exact number is left open.
  EXPECT_GE(saves, 3);
  EXPECT_EQ(System().GetCurrentTutorialsIds(),
            (std::vector<TutorialId>{TutorialId::Core, TutorialId::Summon, TutorialId::Deck}));
  Frames(10);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"a", "a", "a"}));
  // A finished tutorial saves the index after its last step. With one step at index 0, that is 1.
  EXPECT_EQ(data.Tutorials.at("Core"), 1);
  EXPECT_EQ(data.CompletedVersions.at("Core"), "1.0");
  EXPECT_EQ(data.CompletedVersions.at("Summon"), "0.3");
  // Completed once-only tutorials are gone; the replayable one stays and
  // starts over, from its first step, whenever it asks again.
  EXPECT_EQ(System().GetCurrentTutorialsIds(), (std::vector<TutorialId>{}));
  // Core is completed at 1.0 and comes back as 1.0, so it is not made live again. Deck is
  // replayable and runs a second time, which brings the names noted from three to four.
  System().Initialize(Set({{.id = "Core"}, {.id = "Deck", .version = "0.0", .replayable = true}}));
  EXPECT_EQ(System().GetCurrentTutorialsIds(), (std::vector<TutorialId>{TutorialId::Deck}));
  Frames(5);
  EXPECT_EQ(Ran().size(), 4u);
}

// Both tutorials have a saved step and no version entry, as progress looks when only steps were
// recorded.
TEST_F(TutorialSystemTest, LegacyProgressWithoutAVersionCountsAsRunToTheEnd) {
  data.Tutorials["Core"] = 3;
  data.Tutorials["Summon"] = 3;
  std::string eight = "[";
  // Builds eight steps named s0 to s7, so the saved step 3 lies well inside the list.
  for (int i = 0; i < 8; ++i) eight += std::string(i ? "," : "") + R"({"$type":"NoteStep","Name":"s)" + std::to_string(i) + R"("})";
  eight += "]";
  System().Initialize(Set({{.id = "Core", .version = "0.2", .steps = eight},
                           {.id = "Summon", .version = "1.0", .priority = 1, .steps = eight}}));
  // The versions are filled in during Initialize, before any frame. Core's step also moves from 3
  // to 8, one past the last index, so nothing is left to resume.
  EXPECT_EQ(data.CompletedVersions.at("Core"), "0.2");
  EXPECT_EQ(data.Tutorials.at("Core"), 8);
  EXPECT_EQ(data.CompletedVersions.at("Summon"), "1.0");
  Frames(20);
  // The 0.2 tutorial resumed at its end and ran nothing; the 1.0 one ran whole.
  EXPECT_EQ(Ran().size(), 8u);
  // Summon began at s0, so its saved step 3 was not used as a starting point.
  EXPECT_EQ(Ran().front(), "s0");
}

TEST_F(TutorialSystemTest, QueuesByPriorityThenRequestOrderAndOnce) {
  // InitializeData queues the requests of the handlers but starts nothing, which leaves room to
  // launch by hand before StartTutorials.
  System().InitializeData(Set({{.id = "Core", .priority = 5, .steps = R"([{"$type":"NoteStep","Name":"core"}])"},
                               {.id = "Summon", .priority = 2, .steps = R"([{"$type":"NoteStep","Name":"summon"}])"},
                               {.id = "Deck", .priority = 2, .steps = R"([{"$type":"NoteStep","Name":"deck"}])"},
                               {.id = "Shop", .priority = 0, .launchAtOnce = false, .steps = R"([{"$type":"NoteStep","Name":"shop"}])"}}));
  Triggers()["Core"].launch();  // asked twice, queued once
  System().StartTutorials();
  Triggers()["Shop"].launch();  // after the start: waits for the next one
  Frames(10);
  // Lower numbers go first: Summon and Deck share 2 and keep the order in which they asked, and
  // Core follows with 5. Shop has priority 0 but asked too late for this round.
  EXPECT_EQ(Ran(), (std::vector<std::string>{"summon", "deck", "core"}));
  System().StartTutorials();
  Frames(3);
  EXPECT_EQ(Ran().back(), "shop");
}

TEST_F(TutorialSystemTest, SavesAtCheckpointsAndResumesPastSkippableSteps) {
  const std::string steps =
      R"([{"$type":"NoteStep","Name":"s0"},{"$type":"Checkpoint"},{"$type":"NoteStep","Name":"s2","_isSkippable":true},)"
      R"({"$type":"Checkpoint"},{"$type":"LockThenFailStep","Fail":false}])";
  // The indexes matter below: s0 is 0, the checkpoints are 1 and 3, the skippable s2 is 2 and the
  // step that holds the lock is 4.
  System().Initialize(Set({{.id = "Core", .version = "1.0", .steps = steps}}));
  Frames(2);
  // No checkpoint has been reached yet, so the saved step still reads -1 although s0 has run.
  EXPECT_EQ(data.Tutorials.at("Core"), -1);
  Frames(2);
  // A checkpoint saves its own index, not that of the step after it.
  EXPECT_EQ(data.Tutorials.at("Core"), 1);
  Frames(3);
  EXPECT_EQ(data.Tutorials.at("Core"), 3);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"s0", "s2"}));

  for (int saved : {1, 3}) {
    // A restart: the scene and its engine go (the running step's lock is given back).
    engine::Object::Destroy(&System().GetGameObject());
    Frame();
    EXPECT_EQ(gLocks, 0);
    // The destroyed object must not be reached through the old pointer. Clearing it makes the next
    // call build a fresh system.
    system = nullptr;
    Ran().clear();
    // Set again on each pass, because the run before it may have moved the saved step.
    data.Tutorials["Core"] = saved;
    data.CompletedVersions["Core"] = "1.0";  // same major, lower: Started
    System().Initialize(Set({{.id = "Core", .version = "1.1", .steps = steps}}));
    // From 1 the run passes over the skippable s2 and the second checkpoint to index 4; from 3 it
    // goes there directly. Neither notes a name, and both take the lock.
    Frames(3);
    EXPECT_TRUE(Ran().empty()) << saved;
    EXPECT_EQ(gLocks, 1) << "index 4 runs on a resume at " << saved;
  }
}

TEST_F(TutorialSystemTest, AFailingStepUndoesItsChangesAndTheNextTutorialStarts) {
  System().Initialize(Set(
      {{.id = "Core",
        .priority = 0,
        .steps = R"([{"$type":"NoteStep","Name":"before"},{"$type":"Checkpoint"},{"$type":"LockThenFailStep"}])"},
       {.id = "Summon", .priority = 1, .steps = R"([{"$type":"NoteStep","Name":"next"}])"}}));
  // Pushed outside the failing step, so it has to survive the rollback.
  System().PushData(std::string("kept"));
  Frames(3);
  EXPECT_EQ(gLocks, 1);
  // One value from the test and one from the step. The failure drops only the step's 7, which
  // brings the depth back to 1.
  EXPECT_EQ(System().DataDepth(), 2u);
  Frame();  // the step fails
  EXPECT_EQ(gLocks, 0);
  EXPECT_EQ(System().DataDepth(), 1u);
  // The checkpoint at index 1 stays saved, while the completed version stays at 0.0 because the
  // tutorial never reached its end.
  EXPECT_EQ(data.Tutorials.at("Core"), 1);
  EXPECT_EQ(data.CompletedVersions.at("Core"), "0.0");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the step lost its target"));
  Frames(2);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"before", "next"}));
  // The failed tutorial stays live and resumes at its checkpoint when asked again.
  EXPECT_EQ(System().GetCurrentTutorialsIds(), (std::vector<TutorialId>{TutorialId::Core}));
}

TEST_F(TutorialSystemTest, AFailedRunTakesDownTheOverlayItPutUp) {
  auto* overlayObject = engine::GameObject::Create("Overlay");
  auto* ui = overlayObject->AddComponent<TutorialUISystem>();
  auto* blocker = engine::GameObject::Create("Blocker", &overlayObject->GetTransform());
  ui->_interactionBlockerOverlay = blocker->AddComponent<engine::Image>();
  ui->_clickFinger = engine::GameObject::Create("Click", &overlayObject->GetTransform());
  ui->_root = &overlayObject->GetTransform();
  // The system gets its overlay and interceptor before Initialize, since the first step uses both.
  System()._ui = ui;
  System()._inputInterceptor = overlayObject->AddComponent<TutorialInputInterceptor>();
  // The step takes this button as its interceptor target.
  overlayObject->AddComponent<engine::Button>();
  System().Initialize(Set({{.id = "Core", .steps = R"([{"$type":"BlockThenFailStep"}])"}}));
  Frame();
  EXPECT_TRUE(ui->IsBlocking());
  EXPECT_TRUE(ui->_clickFinger->ActiveSelf());
  EXPECT_TRUE(System().InputInterceptor()->HasTarget());
  // In this frame the step throws, and the blocker, the finger and the target are all cleared with
  // it.
  Frame();
  EXPECT_FALSE(ui->IsBlocking());
  EXPECT_FALSE(ui->_clickFinger->ActiveSelf());
  EXPECT_FALSE(System().InputInterceptor()->HasTarget());
}

TEST_F(TutorialSystemTest, CancelStopsTheRunningTutorialAndUndoesItsSteps) {
  System().Initialize(Set({{.id = "Core", .steps = R"([{"$type":"LockThenFailStep","Fail":false}])"},
                           {.id = "Summon", .priority = 1, .steps = R"([{"$type":"NoteStep","Name":"next"}])"}}));
  Frames(3);
  EXPECT_EQ(gLocks, 1);
  // Cancelling a waiting tutorial writes step 0 for it but leaves it in the queue and does not
  // disturb the running one.
  Triggers()["Summon"].cancel();  // queued, not running: only its saved step
  EXPECT_EQ(data.Tutorials.at("Summon"), 0);
  EXPECT_EQ(gLocks, 1);
  // Takes effect within the call: the lock is back and no tutorial is current before another frame
  // has run.
  Triggers()["Core"].cancel();
  EXPECT_EQ(gLocks, 0);
  EXPECT_EQ(data.Tutorials.at("Core"), 0);
  EXPECT_EQ(System().CurrentTutorial(), nullptr);
  Frames(3);
  // Summon still runs after its earlier cancel, as it had kept its place in the queue.
  EXPECT_EQ(Ran(), (std::vector<std::string>{"next"}));
}

TEST_F(TutorialSystemTest, ASecondPassDoesNotInstantiateALiveTutorialAgain) {
  auto set = Set({{.id = "Core", .launchAtOnce = false}});
  System().InitializeData(set);
  // The same set is passed twice while its tutorial is live and waiting. Core must be listed once,
  // not twice.
  System().InitializeData(set);
  EXPECT_EQ(System().GetCurrentTutorialsIds(), (std::vector<TutorialId>{TutorialId::Core}));
}

TEST_F(TutorialSystemTest, TheDataStackFailsTheStepOnAnEmptyStackOrAnotherType) {
  System().Initialize(Set({{.id = "Core", .steps = R"([{"$type":"PopTextStep"}])"},
                           {.id = "Summon", .priority = 1, .steps = R"([{"$type":"PopTextStep"}])"},
                           {.id = "Deck", .priority = 2, .steps = R"([{"$type":"PopTextStep"}])"}}));
  // From the top down the stack holds "core", 5 and "deck". Core takes its text, Summon meets the
  // 5 and fails, and Deck meets the same 5, since a pop of the wrong type leaves the value in
  // place. That is why "deck" is never reached and two values remain.
  System().PushData(std::string("deck"));
  System().PushData(5);
  System().PushData(std::string("core"));
  Frames(6);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"core"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not of the type"));
  EXPECT_EQ(System().DataDepth(), 2u);  // the failed pop took nothing
}

TEST_F(TutorialSystemTest, ConditionalStepsRunTheirBranchOnlyWhenTheConditionHolds) {
  // Names the inner step after the index of its condition, so the list of names shows which
  // branches ran.
  auto branch = [](const char* condition, int index) {
    return std::string(R"({"$type":"ConditionalStep","_condition":)") + condition +
           R"(,"_steps":[{"$type":"NoteStep","Name":")" + std::to_string(index) + R"("}]})";
  };
  // In order: an empty AND holds, an empty OR does not, an OR holds with one true member, and an
  // AND fails with one false member. Only branches 0 and 2 run.
  const char* conditions[] = {R"({"$type":"ANDStepCondition"})", R"({"$type":"ORStepCondition"})",
                              R"({"$type":"ORStepCondition","_conditions":[{"$type":"Condition"},{"$type":"Condition","Valid":true}]})",
                              R"({"$type":"ANDStepCondition","_conditions":[{"$type":"Condition","Valid":true},{"$type":"Condition"}]})"};
  std::string steps = "[";
  for (int i = 0; i < 4; ++i) steps += (i ? "," : "") + branch(conditions[i], i);
  steps += "]";
  System().Initialize(Set({{.id = "Core", .steps = steps}}));
  Frames(6);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"0", "2"}));
}

TEST_F(TutorialSystemTest, ATemplateThatLeavesTheBlockerUpIsLoadedWithAWarning) {
  struct Case {
    std::string steps;
    bool warned;
  };
  // A later step can count as hiding the blocker without being EnableUIInteraction:
  // LeadPlayerToStartFight does too. Steps nested in a conditional are searched as well, so the
  // last case warns.
  const std::vector<Case> cases{
      {R"([{"$type":"DisableUIInteraction"},{"$type":"NoteStep","Name":"a"}])", true},
      {R"([{"$type":"DisableUIInteraction"},{"$type":"EnableUIInteraction"}])", false},
      {R"([{"$type":"DisableUIInteraction"},{"$type":"LeadPlayerToStartFight"}])", false},
      {R"([{"$type":"ConditionalStep","_steps":[{"$type":"DisableUIInteraction"}]}])", true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Emptied for each case, or a warning from an earlier one would be found again.
    log.Clear();
    // Only reads the template and never runs it, so the warning comes from loading. The tutorial
    // is still in the set, warned about or not.
    EXPECT_TRUE(Set({{.id = "Core", .steps = cases[i].steps}})->GetTutorial(TutorialId::Core));
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "does not hide it before its end"), cases[i].warned) << i;
  }
}

TEST_F(TutorialSystemTest, ASetActiveStepReachesTheTutorialsOwnObjectsByTheirPath) {
  // Both objects start inactive, Glow inside Hand, so each has to be switched on for itself.
  engine::Templates::Register("Tutorials/Visuals/Pointer", {"Pointer", [](engine::GameObject& root) {
                                engine::GameObject* hand = engine::GameObject::Create("Hand", &root.GetTransform());
                                engine::GameObject::Create("Glow", &hand->GetTransform())->SetActive(false);
                                hand->SetActive(false);
                              }});
  // The targets are paths below the tutorial's own objects, and the one that matches nothing is
  // passed over. The two notes that follow mark the moment after the switch and keep the tutorial
  // alive a little longer.
  const std::string steps =
      R"([{"$type":"SetActive","_targetType":1,"_targets":["Hand","Hand/Glow","Nothing"],"_targetIDs":["Hand"],)"
      R"("_value":true},{"$type":"NoteStep","Name":"shown"},{"$type":"NoteStep","Name":"end"}])";
  System().Initialize(Set({{.id = "Core", .steps = steps, .visuals = "Pointer"},
                           {.id = "Summon", .priority = 1, .visuals = "Missing"}}));
  // Objects that cannot be built are reported during Initialize and do not stop their tutorial,
  // whose "a" appears at the end.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no objects are built as Tutorials/Visuals/Missing"));
  engine::Transform* hand = System().GetTransform().Find("Core/Pointer(Clone)/Hand");
  ASSERT_NE(hand, nullptr) << "built under its tutorial as it was initialised";
  // Held as references that can be tested, since these objects belong to the tutorial and may not
  // outlast it.
  engine::Ref<engine::GameObject> glow(&hand->Find("Glow")->GetGameObject());
  engine::Ref<engine::GameObject> shown(&hand->GetGameObject());
  // Stops as soon as "shown" is noted: the switch has happened and the tutorial still has a step
  // to go, so its objects can be examined.
  ASSERT_TRUE(RunUntil([] { return !Ran().empty(); }, 10));
  EXPECT_TRUE(shown && shown->ActiveSelf());
  EXPECT_TRUE(glow && glow->ActiveSelf());
  Frames(10);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"shown", "end", "a"})) << "the other tutorial runs without its objects";
  // The templates are registered globally, so they are removed again for the tests that follow.
  engine::Templates::Clear();
}

TEST(TutorialTemplateTest, RefusesTemplatesThatDoNotReadWhole) {
  engine::LogCapture log;
  // There is no fixture here, so the kinds are registered by hand. Without that, a text could be
  // refused for an unknown kind and hide the reason it was written to show.
  TutorialSteps::RegisterTypes();
  engine::json::Polymorphic<ITutorialHandler>::Register<TestHandler>("TestHandler");
  // In order: an unknown step kind, no handler, version 0.0 without being replayable, an unknown
  // identifier, an array in place of an object, and text that breaks off.
  const char* refused[] = {
      R"({"Id":"Core","Version":"1.0","_handler":{"$type":"TestHandler"},"_steps":[{"$type":"NoSuchStep"}]})",
      R"({"Id":"Core","Version":"1.0","_steps":[]})",
      R"({"Id":"Core","Version":"0.0","_handler":{"$type":"TestHandler"},"_steps":[]})",
      R"({"Id":"Nobody","Version":"1.0","_handler":{"$type":"TestHandler"},"_steps":[]})",
      R"([1, 2])",
      R"({"Id":"Core",)",
      // Its own objects named, and none built.
      (R"({"Id":"Core","Version":"1.0","_handler":{"$type":"TestHandler"},)"
       R"("_steps":[{"$type":"SetActive","_targetType":1,"_targets":["Hand"]}]})")};
  for (const char* text : refused) EXPECT_FALSE(TutorialTemplate::FromText("Tutorials/Bad", text)) << text;
  // Exactly one error for each text, so a refusal is neither silent nor reported twice.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), std::size(refused));
  // The same version 0.0 is accepted once the template is replayable, and the steps may be left
  // out.
  EXPECT_TRUE(TutorialTemplate::FromText(
      "Tutorials/Good", R"({"Id":"Deck","Version":"0.0","Replayable":true,"_handler":{"$type":"TestHandler"}})"));
}

}  // namespace
