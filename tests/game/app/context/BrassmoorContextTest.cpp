/*
 * Boots the game's context through a real scene list and checks its start-up, its restart and its
 * input blocking. Three probe services, registered after the game's own, write each call they get
 * into one shared trace, and two of them throw at chosen points, so the tests can see both the
 * order of calls and that a failure stays with its service. Boot runs the player until the
 * start-up task has completed, and the tests then work on the context it returns. A parameterised
 * suite breaks the first scene instead and expects the start-up to end before a probe is reached.
 */
#include "game/app/context/BrassmoorContext.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/loop/Application.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/scene/SceneManager.h"
#include "game/app/boot/BuildList.h"
#include "game/app/context/BrassmoorContextExtensions.h"
#include "game/app/modes/GameModeService.h"
#include "game/app/modes/MainMenuGameMode.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/headless/HeadlessBoardContext.h"
#include "game/battle/flow/GameplayService.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The probes are created deep inside the boot with no way to reach the fixture, so they write
// through this pointer. They use it unchecked: it must be set before the context starts, which
// SetUp does.
std::vector<std::string>* trace = nullptr;

// A service that records its calls and fails where told.
class Probe : public Interfaces::IService, public ISceneAwareService {
 public:
  explicit Probe(std::string name, bool failInit = false, bool failUnload = false)
      : name_(std::move(name)), failInit_(failInit), failUnload_(failUnload) {}
  std::string Name() const override { return name_; }
  bool IsInitialized() const override { return initialized_; }
  // The call is recorded before the throw, so the trace shows attempts and not just successes. As
  // this is a coroutine, the exception ends up in the returned task and initialized_ stays false.
  Task<> InitializeAsync(IInitializeData*) override {
    trace->push_back("init " + name_);
    if (failInit_) throw InvalidOperation("init broke");
    initialized_ = true;
    co_return;
  }
  // Fails after recording, like the initialisation, so a failed unload still leaves its line in
  // the trace.
  Task<> OnSceneUnloadedAsync(std::string scene) override {
    trace->push_back(name_ + " unloaded " + scene);
    if (failUnload_) throw InvalidOperation("unload broke");
    co_return;
  }
  Task<> OnBeforeSceneLoadAsync(std::string scene) override {
    trace->push_back(name_ + " before load " + scene);
    co_return;
  }

 private:
  std::string name_;
  bool failInit_, failUnload_;
  bool initialized_ = false;
};
// Initialises well and fails only when a scene is unloaded, which is what the restart test needs.
class First final : public Probe {
 public:
  First() : Probe("first", false, true) {}
};
// Fails only at initialisation; its scene calls succeed.
class Broken final : public Probe {
 public:
  Broken() : Probe("broken", true) {}
};
class Last final : public Probe {
 public:
  Last() : Probe("last") {}
};

// The game's context with three probes after its own table, the middle one failing.
class ProbedContext final : public BrassmoorContext {
 protected:
  void RegisterServices(CairnManager& cairn, UIService& ui) override {
    BrassmoorContext::RegisterServices(cairn, ui);
    Registry().Add(std::make_unique<First>()).Add(std::make_unique<Broken>()).Add(std::make_unique<Last>());
  }
};

class BrassmoorContextTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace = &calls;
  }
  void TearDown() override {
    trace = nullptr;
    EngineTest::TearDown();
  }
  // The method shares its name with the scope of the scene builders. Name lookup in front of ::
  // ignores functions, so Boot::BuildBootScene still resolves to that scope.
  BrassmoorContext& Boot() {
    SceneManager::SetBuildList({
        {"Boot", [] { Boot::BuildBootScene([](GameObject& go) { return go.AddComponent<ProbedContext>(); }); }},
        {"MainScene", Boot::BuildMainScene},
    });
    StartPlayer();
    Frame();  // the context starts its stages in its first frame
    EXPECT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    return *BrassmoorContextExtensions::GetBXCContext();
  }
  // The boot puts the context settings' chapter progression in force, or the
  // first-time experience's when the remote switch is on.
  void ExpectTheBootPlaysItsProgression(bool firstTimeSwitch) {
    // The switch is set before the boot, since the progression is chosen during start-up.
    PublisherSdk::SetRemoteConfiguration({{"ABTestingFTUE", {{"Activate", firstTimeSwitch}}}});
    BrassmoorContext& context = Boot();
    const BrassmoorContextSettings& settings = context.Settings();
    // The expected progression is loaded afresh from the asset named in the settings and compared
    // by name and by the level count of its first chapter.
    const ChaptersProgressionSettings played = ChaptersProgressionSettings::LoadAsset(
        firstTimeSwitch ? settings.ProgressionSettingsAbFtue : settings.ProgressionSettings);
    EXPECT_EQ(ChaptersProgressionSettings::Current().ProgressionName, played.ProgressionName);
    EXPECT_EQ(context.GetService<ProgressContextService>()->Progression().LevelsOf(0),
              played.chapters.at(0).LevelCount());
  }
  std::vector<std::string> calls;
};

TEST_F(BrassmoorContextTest, AFailingServiceIsLoggedAndTheBootStillReachesTheMainMenu) {
  BrassmoorContext& context = Boot();
  // "init last" after "init broken" proves that the failure did not stop the loop over the
  // services.
  EXPECT_EQ(calls, (std::vector<std::string>{"init first", "init broken", "init last"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Initialize service failed: broken"));
  // The registry counts as initialised even though one of its services failed.
  EXPECT_TRUE(context.Registry().IsInitialized());
  auto* modes = context.GetService<GameModeService>();
  EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuGameMode>(modes->ActiveGameMode()));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "[BrassmoorContext] PostInitializeAsync"));
  // Offline (no server configured): said so, not an empty user id.
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Playing offline: the records stay on this device"));
  EXPECT_FALSE(log.Contains(LogLevel::Log, "UserID = "));
}

TEST_F(BrassmoorContextTest, RestartCallsTheSceneAwareServicesInOrderThenReloadsHalfASecondLater) {
  BrassmoorContext& context = Boot();
  RunUntil([] { return SceneManager::GetSceneByName("MainScene").IsLoaded(); });
  ASSERT_TRUE(SceneManager::GetSceneByName("MainScene").IsLoaded());
  // Drops the lines of the boot, so that the trace and the log hold only what the restart causes.
  // The version set next is the one whose patch is looked for at the end.
  calls.clear();
  log.Clear();
  Application::SetVersion("6.0.0");

  Task<> restart = context.RestartAsync();
  ASSERT_TRUE(RunUntil([] { return !SceneManager::GetSceneByName("MainScene").IsValid(); }, 10));
  // The failing first call skips that service's second call; the others follow.
  ASSERT_TRUE(RunUntil([&] { return !calls.empty() && calls.back() == "last before load MainScene"; }, 10));
  // Each service gets both of its calls before the next service gets its first. "first" throws on
  // unload and so has no "before load" line, while "broken" gets both calls although its
  // initialisation failed.
  EXPECT_EQ(calls, (std::vector<std::string>{"first unloaded MainScene", "broken unloaded MainScene",
                                             "broken before load MainScene", "last unloaded MainScene",
                                             "last before load MainScene"}));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "unload broke"));
  double servicesDone = Time::realtimeSinceStartup();

  ASSERT_TRUE(RunUntil([] { return SceneManager::GetSceneByName("MainScene").IsLoaded(); }, 120));
  // The pause is measured from the last service call to the loaded scene. The tolerance of 3.0 /
  // 60.0 is 0.05 seconds, or three frames at 60 per second, to allow for frame granularity and the
  // load itself.
  EXPECT_NEAR(Time::realtimeSinceStartup() - servicesDone, 0.5, 3.0 / 60.0);
  ASSERT_TRUE(RunUntil([&] { return restart.IsCompleted(); }, 5));
  EXPECT_TRUE(restart.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Applied patch: Patch600")) << "the patches ran on the reloaded records";
}

TEST_F(BrassmoorContextTest, TheBootPlaysTheSettingsProgressionWhileTheFirstTimeSwitchIsOff) {
  ExpectTheBootPlaysItsProgression(false);
}

TEST_F(BrassmoorContextTest, TheBootPlaysTheFirstTimeProgressionUnderItsRemoteSwitch) {
  ExpectTheBootPlaysItsProgression(true);
}

TEST_F(BrassmoorContextTest, InputTokensBlockOnceAndReleaseOnce) {
  BrassmoorContext& context = Boot();
  // The steps run in order on one context and build on each other. "ad" is accepted once, refused
  // while held, released once and then unknown; an empty token is refused both ways, as is the
  // release of a token that was not taken.
  struct Step {
    bool block;
    std::string token;
    bool expected;
  } steps[] = {
      {true, "ad", true},    {true, "ad", false},    {true, "", false},     {false, "ad", true},
      {false, "ad", false},  {false, "never", false}, {false, "", false},
  };
  for (const Step& s : steps) {
    bool result = s.block ? BrassmoorContextExtensions::BlockInput(s.token)
                          : BrassmoorContextExtensions::UnblockInput(s.token);
    EXPECT_EQ(result, s.expected) << (s.block ? "block " : "unblock ") << s.token;
  }
  EXPECT_TRUE(context.BlockAllInputs("pause"));
}

TEST_F(BrassmoorContextTest, AnInputTokenLocksEveryPegAndTheBoardsInputUntilItsRelease) {
  BrassmoorContext& context = Boot();
  ASSERT_TRUE(BoardTemplates::RegisterAll());
  HeadlessBoardContext battle;
  auto* board = GameObject::Create("Board")->AddComponent<GearGridController>();
  board->SetBattleContext(&battle);
  // Three columns of two cells, each given a peg, make the six pegs counted below.
  ScriptableGridData grid(3, 2);
  for (auto& column : grid.AllPegGears)
    for (auto& cell : column) cell.PegObject = "Board/Pegs/Peg";
  board->defaultGridData = grid;
  board->Initialize();
  auto* input = GameObject::Create("Input")->AddComponent<GearInputController>();
  // The context is not handed this board, so the test first makes sure that it is the current
  // instance.
  ASSERT_EQ(GearGridController::Instance(), board);
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  ASSERT_EQ(pegs.size(), 6u);
  auto locked = [&] { return std::count_if(pegs.begin(), pegs.end(), [](GearPeg* peg) { return peg->Locked; }); };

  // The token's text is built afresh at each call: the release still finds its locks.
  EXPECT_TRUE(context.BlockAllInputs(std::string("a")));
  EXPECT_FALSE(context.BlockAllInputs("a"));
  EXPECT_EQ(locked(), 6);
  EXPECT_TRUE(input->IsBlocked());
  // This block goes to the board alone and is separate from the tokens of BlockAllInputs.
  // Releasing "a" therefore leaves all six pegs locked, and only the matching UnblockInputOnGrid
  // brings the count to 0.
  context.BlockInputOnGrid("pause");
  EXPECT_TRUE(context.UnblockAllInputs(std::string("a")));
  EXPECT_FALSE(context.UnblockAllInputs("a"));
  EXPECT_EQ(locked(), 6) << "the pause still holds the board";
  EXPECT_FALSE(context.UnblockAllInputs("pause")) << "the board's block holds no token";
  context.UnblockInputOnGrid("pause");
  EXPECT_EQ(locked(), 0);
  EXPECT_FALSE(input->IsBlocked());
}

// A first scene without one of the objects the context needs, or with settings
// of another type: the start-up ends with the logged error before any service.
class BrokenFirstSceneTest : public BrassmoorContextTest, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenFirstSceneTest, EndsTheStartUpBeforeTheServices) {
  std::string broken = GetParam();
  // The cause is copied into the builder, which runs later, when the player starts. The damage is
  // done right after the scene is built and before the context's first frame, when its stages
  // would begin. No main scene is listed, as the start-up ends before one is needed.
  SceneManager::SetBuildList({{"Boot", [broken] {
                                 Boot::BuildBootScene([](GameObject& go) { return go.AddComponent<ProbedContext>(); });
                                 if (broken == "settings")
                                   BaseGameContext::Instance()->SetSettings(std::make_unique<BaseContextSettings>());
                                 else
                                   Object::Destroy(GameObject::Find(broken));
                               }}});
  StartPlayer();
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error initializing game context: ")) << broken;
  // An empty trace means that not even the first probe was asked to initialise.
  EXPECT_TRUE(calls.empty());
}

// "settings" selects the branch that swaps the settings; another value is taken as the name of an
// object in the boot scene, which is found and destroyed.
INSTANTIATE_TEST_SUITE_P(Causes, BrokenFirstSceneTest, testing::Values("settings", "CairnManager", "UIService"));

}  // namespace
