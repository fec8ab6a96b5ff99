/*
 * Covers how the game mode service switches modes and passes frames, pauses and resumes on to the
 * active mode's sub-services, and how a mode initialises and looks up those sub-services. Probe
 * sub-services append each call to the fixture's list, so one comparison checks which calls
 * arrived and in what order. Failures are expected to end up in the log while the returned tasks
 * still complete successfully.
 */
#include "game/app/modes/GameModeService.h"

#include <gtest/gtest.h>

#include "game/app/modes/MainMenuGameMode.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A sub-service that records what reaches it and fails on demand.
class Probe : public IGameModeService, public IUpdate, public IPausable {
 public:
  Probe(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  std::string Name() const override { return name_; }
  bool IsInitialized() const override { return initialized_; }
  // The attempt is recorded before the throw, and initialized_ is set only on success, so a retry
  // shows up as a second "init" line.
  Task<> InitializeAsync(IInitializeData*) override {
    calls_.push_back("init " + name_);
    if (failInit) throw InvalidOperation("init broke");
    initialized_ = true;
    co_return;
  }
  Task<> OnEnter() override {
    calls_.push_back("enter " + name_);
    co_return;
  }
  Task<> OnExit() override {
    calls_.push_back("exit " + name_);
    co_return;
  }
  void Update(float) override { calls_.push_back("update " + name_); }
  Task<> Pause() override {
    calls_.push_back("pause " + name_);
    co_return;
  }
  Task<> Resume() override {
    calls_.push_back("resume " + name_);
    co_return;
  }
  bool failInit = false;

 private:
  std::string name_;
  std::vector<std::string>& calls_;
  bool initialized_ = false;
};
// Adds nothing to its base; it exists so that the lookup by type can be asked for a base class and
// for the exact class.
class DerivedProbe final : public Probe {
 public:
  using Probe::Probe;
};

class GameModeServiceTest : public testing_support::EngineTest {
 protected:
  std::vector<std::string> calls;
  GameModeService service;
};

TEST_F(GameModeServiceTest, FirstStartHandsTheNullModesDataOnWithoutInitialisingTheNewMode) {
  // A new service already has an active mode, whose data is the null kind. It is fetched before
  // Start, because Start replaces that mode.
  auto initialData = std::dynamic_pointer_cast<BaseGameMode>(service.ActiveGameMode())->GameModeData;
  ASSERT_TRUE(std::dynamic_pointer_cast<NullGameModeData>(initialData));
  auto mode = std::make_shared<MainMenuGameMode>(nullptr);
  Probe sub("sub", calls);
  mode->Subservices().push_back(&sub);

  Task<> start = service.Start(mode);
  ASSERT_TRUE(start.IsCompletedSuccessfully());
  EXPECT_EQ(service.ActiveGameMode(), mode);
  EXPECT_EQ(mode->GameModeData, initialData);
  // Start only enters the mode: the trace has "enter sub" but no "init sub", so initialisation
  // remains a separate call.
  EXPECT_FALSE(mode->IsInitialized());
  EXPECT_EQ(calls, (std::vector<std::string>{"enter sub"}));

  // Starting the active mode again exits it and enters it with its own data.
  calls.clear();
  // The exit must come before the entry even when the old and the new mode are the same object.
  Task<> again = service.Start(mode);
  EXPECT_EQ(calls, (std::vector<std::string>{"exit sub", "enter sub"}));
  EXPECT_EQ(mode->GameModeData, initialData);
}

TEST_F(GameModeServiceTest, StartWithNoModeLeavesNoneAndLaterCallsDoNothing) {
  // The null mode makes the start fail inside the service, which logs the error and one exception,
  // completes the task and is left with no active mode.
  Task<> start = service.Start(nullptr);
  EXPECT_TRUE(start.IsCompletedSuccessfully());
  EXPECT_FALSE(service.ActiveGameMode());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game mode could not be started: "));
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);

  // With no active mode, the frame, the pause and the resume pass without effect. Stop is the
  // exception: it logs an error, though its task still succeeds.
  service.Update(0.1f);
  EXPECT_TRUE(service.Pause().IsCompletedSuccessfully());
  EXPECT_TRUE(service.Resume().IsCompletedSuccessfully());
  log.Clear();
  EXPECT_TRUE(service.Stop().IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game mode could not be stopped: "));
}

TEST_F(GameModeServiceTest, FramesPauseAndResumeReachTheSubServicesInOrder) {
  auto mode = std::make_shared<MainMenuGameMode>(nullptr);
  Probe a("a", calls), b("b", calls);
  mode->Subservices() = {&a, &b};
  Task<> start = service.Start(mode);
  calls.clear();
  service.Update(0.1f);
  Task<> pause = service.Pause();
  Task<> resume = service.Resume();
  EXPECT_EQ(calls, (std::vector<std::string>{"update a", "update b", "pause a", "pause b", "resume a", "resume b"}));
}

TEST_F(GameModeServiceTest, ModeInitialisesOnceAndRetriesAfterAFailure) {
  MainMenuGameMode mode(nullptr);
  Probe a("a", calls), b("b", calls);
  mode.Subservices() = {&a, &b};
  // The failure of "a" ends the round before "b" is reached, so the first trace is just "init a".
  // The second call starts again from "a" and then reaches "b"; the third finds the mode
  // initialised and adds nothing, which leaves "init a", "init a", "init b".
  a.failInit = true;
  Task<> first = mode.InitializeAsync(nullptr);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_FALSE(mode.IsInitialized());
  EXPECT_EQ(calls, (std::vector<std::string>{"init a"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error initializing game mode: init broke"));

  a.failInit = false;
  Task<> second = mode.InitializeAsync(nullptr);
  EXPECT_TRUE(mode.IsInitialized());
  Task<> third = mode.InitializeAsync(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"init a", "init a", "init b"}));
}

TEST_F(GameModeServiceTest, GetGameModeServiceMatchesTheExactClassOnly) {
  MainMenuGameMode mode(nullptr);
  DerivedProbe derived("d", calls);
  mode.Subservices().push_back(&derived);
  // A DerivedProbe is also a Probe, but the lookup compares the exact class and so finds nothing
  // under the base type.
  EXPECT_EQ(BaseGameModeExtensions::GetGameModeService<Probe>(mode), nullptr);
  EXPECT_EQ(BaseGameModeExtensions::GetGameModeService<DerivedProbe>(mode), &derived);
}

}  // namespace
