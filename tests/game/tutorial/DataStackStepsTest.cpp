/*
 * Checks tutorial steps that hand values to each other through a data stack held by the tutorial
 * system. The fixture boots the services with a small patch table, and each test runs steps to
 * completion against the one shared system. A push in one step is therefore visible to the next,
 * so the order of runs within a test matters.
 */
#include "game/tutorial/steps/DataStackSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/core/CoreTestContext.h"
#include "game/data/CairnManager.h"
#include "game/meta/patches/PatchService.h"
#include "game/data/records/ProgressRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"

using engine::GameObject;

namespace {

// One row per chapter and mission. The second row mixes zeros with real ranks and levels, so a
// test can tell raised values from untouched ones.
constexpr const char* kTable =
    "Chapter;Mission;TreeUpgrades;CommonAmount;UncommonAmount;RareAmount;EpicAmount;LegendaryAmount;CommonRank;"
    "CommonLevel;UncommonRank;UncommonLevel;RareRank;RareLevel;EpicRank;EpicLevel;LegendaryRank;LegendaryLevel;"
    "BlueCoinsMultiplier;GreenCoinsMultiplier;GemsMultiplier\n"
    "1;5;1;5;2;1;0;0;1;1;1;1;1;1;1;1;1;1;12;6;1\n"
    "2;3;1;7;4;2;0;0;0;0;2;3;0;5;0;0;0;0;12;6;1\n";

class DataStackStepsTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    cairn = GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    // A failed assertion here or below ends SetUp early and leaves the later pointers null.
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    CreateContext([](Services::ServiceLocator& services) { services.Add(PatchService::WithGamePatches(kTable)); });
    ASSERT_TRUE(Boot());
    registry = GameObject::Create("Registry")->AddComponent<TutorialTargetRegistry>();
    system = GameObject::Create("Tutorials")->AddComponent<TutorialSystem>();
  }
  GameObject* Registered(const std::string& id, engine::Vector3 at) {
    GameObject* object = GameObject::Create(id);
    object->GetTransform().SetPosition(at);
    // The id serves as both object name and registry key, so steps can find the object by the same
    // string.
    registry->Register(id, object);
    return object;
  }
  // Runs the step to its end; the failure it ended with, if any.
  std::string Run(ATutorialStep& step) {
    engine::Task<> routine = step.Execute(*system);
    EXPECT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 60));
    try {
      // Result rethrows what the step threw, which turns a failure into its message; an empty
      // string therefore means success.
      routine.Result();
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  CairnManager* cairn = nullptr;
  TutorialTargetRegistry* registry = nullptr;
  TutorialSystem* system = nullptr;
};

TEST_F(DataStackStepsTest, APushedTransformIsReadWhereItStandsWhenPopped) {
  GameObject* marker = Registered("Marker", {10, 20, 0});
  GameObject* moved = Registered("Moved", {0, 0, 0});
  AddTransformToStack push;
  auto selector = std::make_unique<GetFromTutorialTarget>();
  selector->_targetID = "Marker";
  push._transformSelector = std::move(selector);
  EXPECT_EQ(Run(push), "");
  // Moving the marker between push and pop tells a live transform from a copied position, which
  // would still give 10, 20, 0.
  marker->GetTransform().SetPosition({30, 40, 0});
  SetPositionFromStack pop;
  pop._transform = "Moved";
  EXPECT_EQ(Run(pop), "");
  EXPECT_EQ(moved->GetTransform().Position(), (engine::Vector3{30, 40, 0}));
  EXPECT_EQ(system->DataDepth(), 0u);

  // An empty value is popped and moves nothing; a missing target fails the push.
  system->PushData(engine::Ref<engine::Transform>());
  EXPECT_EQ(Run(pop), "");
  EXPECT_EQ(moved->GetTransform().Position(), (engine::Vector3{30, 40, 0}));
  EXPECT_EQ(system->DataDepth(), 0u);
  // The selector now belongs to the push step, so it is changed through the step's own pointer.
  // The cast holds because that exact type was moved in above.
  static_cast<GetFromTutorialTarget&>(*push._transformSelector)._targetID = "Nowhere";
  EXPECT_NE(Run(push), "");
  // This also shows that the failed push left nothing behind, since a leftover value would let the
  // pop succeed.
  EXPECT_NE(Run(pop), "") << "an empty stack fails the pop";
}

TEST_F(DataStackStepsTest, MigrationValuesRaiseRanksAndLevelsToOneAndKeepAmounts) {
  // The saved numbers count from zero: 1 and 2 select the row for chapter 2, mission 3.
  cairn->GetData<GameParams>()->SceneOn = 1;
  cairn->GetData<GameVariables>()->Level = 2;
  SetMigrationValueInStack step;
  EXPECT_EQ(Run(step), "");
  // The row's common rank 0 and rare level 0-or-more follow one rule: zeros become 1, while
  // uncommon 2 and 3 and rare level 5 stay. Epic and legendary amounts remain 0.
  MigrationValues expected{.CommonRank = 1, .CommonLevel = 1, .UncommonRank = 2, .UncommonLevel = 3,
                           .RareRank = 1, .RareLevel = 5, .EpicRank = 1, .EpicLevel = 1, .LegendaryRank = 1,
                           .LegendaryLevel = 1, .CommonAmount = 7, .UncommonAmount = 4, .RareAmount = 2,
                           .EpicAmount = 0, .LegendaryAmount = 0};
  EXPECT_EQ(system->PeekData<MigrationValues>(), expected);

  // Peek leaves the value, pop takes the values from the top down.
  system->PushData(MigrationValues{.CommonRank = 9});
  MigrationValuesGetter getter;
  getter._operationType = MigrationValuesGetter::OperationType::Peek;
  EXPECT_EQ(getter.Get(*system).CommonRank, 9);
  EXPECT_EQ(getter.Get(*system).CommonRank, 9);
  getter._operationType = MigrationValuesGetter::OperationType::Pop;
  EXPECT_EQ(getter.Get(*system).CommonRank, 9);
  EXPECT_EQ(getter.Get(*system), expected);
  // Both values are popped by now, and a mode outside the enum must throw.
  getter._operationType = static_cast<MigrationValuesGetter::OperationType>(7);
  EXPECT_THROW(getter.Get(*system), engine::ArgumentOutOfRange);
}

TEST_F(DataStackStepsTest, LogWritesAtItsLevelAndFailsOnAnUnknownOne) {
  struct Case {
    Log::LogType type;
    bool fails;
  };
  for (const Case& c : std::vector<Case>{{Log::LogType::Info, false},
                                         {Log::LogType::Warning, false},
                                         {Log::LogType::Error, false},
                                         {static_cast<Log::LogType>(3), true}}) {
    Log step;
    step._message = "tutorial says hello";
    step._logType = c.type;
    // The streamed number names the failing case, as the loop shares one expectation.
    EXPECT_EQ(Run(step).empty(), !c.fails) << static_cast<int>(c.type);
  }
}

}  // namespace
