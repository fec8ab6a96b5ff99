/*
 * Drives the service registry directly, without a context: registration, initialisation in turn,
 * lookups, and the forwarding of updates, pauses and shutdown. The fake services append each call
 * to a shared trace, while the fixture collects the registry's progress and completion events. A
 * fake without a gate finishes at once, so its results can be checked as soon as the call returns;
 * a gate holds initialisation open until the test releases it.
 */
#include "game/kernel/ServiceLocator.h"

#include <gtest/gtest.h>

#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Valid between the fixture's SetUp and TearDown; the fakes write through it unchecked.
std::vector<std::string>* calls = nullptr;

// Records the call before it can fail or wait, and sets its flag last, so neither a throw nor a
// pending gate leaves it marked as initialised.
class Recording : public Interfaces::IService {
 public:
  explicit Recording(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  bool IsInitialized() const override { return initialized_; }
  Task<> InitializeAsync(IInitializeData*) override {
    calls->push_back("init " + name_);
    if (fail) throw InvalidOperation("broken");
    if (gate) co_await gate->GetTask();
    initialized_ = true;
  }
  bool fail = false;
  // Not owned: the test keeps the gate alive for as long as the service may be waiting on it.
  TaskCompletionSource<>* gate = nullptr;

 private:
  std::string name_;
  bool initialized_ = false;
};

// A class of its own, as is the next one, because lookup goes by exact class; two Recording
// objects with different names could not be told apart by it.
class A : public Recording {
 public:
  A() : Recording("A") {}
};
class B : public Recording {
 public:
  B() : Recording("B") {}
};
// The fake that carries the optional capabilities; it appears in traces as "C". A and B lack them,
// so an entry other than "init" has to come from here.
class Ticking : public Recording, public IUpdate, public IPausable, public IPostInitialization, public IShutdown {
 public:
  Ticking() : Recording("C") {}
  void Update(float dt) override { calls->push_back("update " + std::to_string(dt)); }
  Task<> Pause() override {
    calls->push_back("pause");
    co_return;
  }
  Task<> Resume() override {
    calls->push_back("resume");
    co_return;
  }
  Task<> PostInitializeAsync() override {
    calls->push_back("post C");
    co_return;
  }
  Task<> ShutdownAsync() override {
    calls->push_back("shutdown C");
    co_return;
  }
};

class ServiceLocatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls = &trace;
    progressSub = registry.InitializationProgress.Subscribe(
        [this](const std::string& name, float f) { progress.emplace_back(name, f); });
    completedSub = registry.InitializationCompleted.Subscribe([this] { ++completed; });
  }
  void TearDown() override {
    calls = nullptr;
    EngineTest::TearDown();
  }
  std::vector<std::string> trace;
  std::vector<std::pair<std::string, float>> progress;
  int completed = 0;
  Services::ServiceLocator registry;
  // Declared after the registry, so the subscriptions are destroyed before it.
  Subscription progressSub, completedSub;
};

// The fraction is the number of services finished over the number registered: 1/3, 2/3, 1. A
// repeated call does not run the services again.
TEST_F(ServiceLocatorTest, InitialisesInRegistrationOrderWithProgressFractions) {
  registry.Add(std::make_unique<A>()).Add(std::make_unique<B>()).Add(std::make_unique<Ticking>());
  Task<> t = registry.InitializeAsync(nullptr);
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(trace, (std::vector<std::string>{"init A", "init B", "init C"}));
  EXPECT_EQ(progress, (std::vector<std::pair<std::string, float>>{{"A", 1.0f / 3}, {"B", 2.0f / 3}, {"C", 1.0f}}));
  EXPECT_TRUE(registry.IsInitialized());
  trace.clear();
  Task<> again = registry.InitializeAsync(nullptr);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(completed, 1) << "a second initialisation raises no event";
}

// The fraction counts successes. C is third to run but second to succeed, so it reports 2/3, and
// progress does not reach 1 even though the registry ends up initialised.
TEST_F(ServiceLocatorTest, AFailingServiceIsLoggedSkippedAndNotCounted) {
  auto b = std::make_unique<B>();
  b->fail = true;
  registry.Add(std::make_unique<A>()).Add(std::move(b)).Add(std::make_unique<Ticking>());
  Task<> t = registry.InitializeAsync(nullptr);
  EXPECT_EQ(trace, (std::vector<std::string>{"init A", "init B", "init C"}));
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Initialize service failed: B :broken"}));
  EXPECT_EQ(log.Texts(LogLevel::Exception), (std::vector<std::string>{"broken"}));
  EXPECT_EQ(progress, (std::vector<std::pair<std::string, float>>{{"A", 1.0f / 3}, {"C", 2.0f / 3}}));
  EXPECT_TRUE(registry.IsInitialized());
}

// Services are initialised one after another and not side by side, so B is not even started while
// A waits. Ten frames change nothing; releasing the gate and running one more frame lets both
// finish.
TEST_F(ServiceLocatorTest, AServiceThatNeverCompletesHoldsBackTheRest) {
  TaskCompletionSource<> gate;
  auto a = std::make_unique<A>();
  a->gate = &gate;
  registry.Add(std::move(a)).Add(std::make_unique<B>());
  Task<> t = registry.InitializeAsync(nullptr);
  Frames(10);
  EXPECT_EQ(trace, (std::vector<std::string>{"init A"}));
  EXPECT_EQ(completed, 0);
  gate.SetResult();
  Frame();
  EXPECT_EQ(trace.back(), "init B");
  EXPECT_TRUE(t.IsCompleted());
}

// The same registry is used before and after initialisation. In the second round each call adds a
// single entry, from Ticking, since A has none of these interfaces.
TEST_F(ServiceLocatorTest, FanOutsWaitForInitialisationAndReachOnlyTheirCapability) {
  registry.Add(std::make_unique<A>()).Add(std::make_unique<Ticking>());
  registry.Update(0.5f);
  Task<> p = registry.Pause();
  Task<> s = registry.ShutdownAsync();
  EXPECT_TRUE(trace.empty()) << "nothing is forwarded before initialisation";
  Task<> init = registry.InitializeAsync(nullptr);
  trace.clear();
  registry.Update(0.5f);
  Task<> pause = registry.Pause();
  Task<> resume = registry.Resume();
  Task<> post = registry.PostInitializeAsync();
  Task<> shutdown = registry.ShutdownAsync();
  EXPECT_EQ(trace, (std::vector<std::string>{"update 0.500000", "pause", "resume", "post C", "shutdown C"}));
}

// There are two kinds of lookup. GetService needs the exact class and throws for a base or an
// interface, while GetServicesOfType also matches through them. A refused duplicate is logged and
// leaves the count at one.
TEST_F(ServiceLocatorTest, LookupIsByExactClassAndTheFirstRegistrationWins) {
  registry.Add(std::make_unique<Ticking>());
  auto second = std::make_unique<Ticking>();
  registry.Add(std::move(second));
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Service already exists: C"}));
  EXPECT_EQ(registry.Count(), 1u);
  EXPECT_NE(registry.GetService<Ticking>(), nullptr);
  EXPECT_THROW(registry.GetService<IUpdate>(), KeyNotFound);
  EXPECT_THROW(registry.GetService<Recording>(), KeyNotFound);
  EXPECT_EQ(registry.GetServicesOfType<IUpdate>().size(), 1u);
  EXPECT_EQ(registry.GetServicesOfType<Recording>().size(), 1u);
}

TEST_F(ServiceLocatorTest, EachRegistryFindsOnlyItsOwnServices) {
  // A class asked for before any registry holds it, then registered in one of two.
  EXPECT_EQ(registry.FindService<B>(), nullptr);
  Services::ServiceLocator other;
  // The raw pointers are kept for comparison, and the registries own the objects. They are handed
  // over as IService pointers, so the registry has to find the class from the object and not from
  // the argument's type.
  auto* a = new A();
  auto* b = new B();
  registry.Add(std::unique_ptr<Interfaces::IService>(a));
  other.Add(std::unique_ptr<Interfaces::IService>(b));
  EXPECT_EQ(registry.FindService<A>(), a);
  // FindService gives null for an absent class, where GetService throws.
  EXPECT_EQ(registry.FindService<B>(), nullptr);
  EXPECT_EQ(other.FindService<B>(), b);
  EXPECT_EQ(other.FindService<A>(), nullptr);
  EXPECT_EQ(other.FindService<Ticking>(), nullptr);
}

TEST_F(ServiceLocatorTest, PostInitialisationFailuresAreLoggedWithoutTheServiceName) {
  struct Failing : Recording, IPostInitialization {
    Failing() : Recording("F") {}
    // With no co_ keyword this is an ordinary function, so the exception leaves the call itself
    // and not a returned task. The registry has to catch that form too, or C would not get its
    // turn.
    Task<> PostInitializeAsync() override { throw InvalidOperation("late"); }
  };
  registry.Add(std::make_unique<Failing>()).Add(std::make_unique<Ticking>());
  // Called without initialising the registry first: unlike the other forwarded calls, this one
  // does not wait for that.
  Task<> post = registry.PostInitializeAsync();
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"PostInitialize service failed: late"}));
  EXPECT_EQ(trace.back(), "post C");
}

}  // namespace
