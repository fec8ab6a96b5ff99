/*
 * Boots a small context in the engine's player and checks how it runs its start-up stages,
 * forwards frames and pauses to its services, and is found through static lookups. The stages and
 * the registered service append to one shared trace, so the order of calls can be compared as a
 * list. The fixture sets the trace pointer before a context exists and clears it on teardown.
 * Separate tests cover the token handler, which needs no context, and the analytics placeholder.
 */
#include "game/kernel/BaseGameContext.h"

#include <gtest/gtest.h>

#include "engine/async/Waits.h"
#include "engine/scene/SceneManager.h"
#include "game/kernel/AnalyticsService.h"
#include "game/kernel/TokenHandler.h"
#include "game/kernel/UpdateService.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Points at the fixture's trace between SetUp and TearDown. The stages and the service write
// through it without a check, so none of them may run outside that span.
std::vector<std::string>* calls = nullptr;

// Reports itself initialised from the start, so when its updates are held back, the cause is the
// registry's state and not its own.
class Counting : public Interfaces::IService, public IUpdate, public IPausable {
 public:
  std::string Name() const override { return "Counting"; }
  bool IsInitialized() const override { return true; }
  Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void Update(float) override { calls->push_back("service update"); }
  Task<> Pause() override {
    calls->push_back("pause");
    co_return;
  }
  Task<> Resume() override { co_return; }
};

// Records each stage as it begins. The two flags are read inside the stages, so they have to be
// set before the stages run.
class TestContext : public BaseGameContext {
 public:
  bool failFirstStage = false;
  bool holdSecondStage = false;

 protected:
  Task<> PreInitializeAsync() override {
    calls->push_back("pre");
    if (failFirstStage) throw InvalidOperation("no settings");
    co_return;
  }
  Task<> InitializeAsync() override {
    calls->push_back("init");
    Registry().Add(std::make_unique<Counting>());
    // The hold comes after the service is added and before the registry is initialised, which
    // leaves a registered service that must not receive anything yet.
    if (holdSecondStage) co_await Delay(1000);
    co_await Registry().InitializeAsync(nullptr);
  }
  Task<> PostInitializeAsync() override {
    calls->push_back("post");
    co_await BaseGameContext::PostInitializeAsync();
  }
};

// Takes part in both update phases, so one Unregister has to remove it from two lists. It writes
// to the vector it was given, which may be the shared trace or a list of the test's own.
struct Receiver : IUpdate, ILateUpdate {
  Receiver(std::string n, std::vector<std::string>* o) : name(std::move(n)), out(o) {}
  std::string name;
  std::vector<std::string>* out;
  UpdateService* service = nullptr;
  bool unregisterSelf = false;
  void Update(float) override {
    out->push_back(name);
    if (unregisterSelf) service->Unregister(this);
  }
  void LateUpdate(float) override { out->push_back(name + " late"); }
};

class BaseGameContextTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls = &trace;
  }
  void TearDown() override {
    calls = nullptr;
    EngineTest::TearDown();
  }
  // The context is made by the first scene's build function and looked up once the player has
  // started. The flags are set after AddComponent returns, which works because the stages read
  // them later than that.
  TestContext* Boot(bool failFirst = false, bool holdSecond = false) {
    SceneManager::SetBuildList({{"First", [=] {
                                   auto* c = GameObject::Create("Context")->AddComponent<TestContext>();
                                   c->failFirstStage = failFirst;
                                   c->holdSecondStage = holdSecond;
                                 }}});
    StartPlayer();
    return Object::FindObjectOfType<TestContext>();
  }
  std::vector<std::string> trace;
};

TEST_F(BaseGameContextTest, CreationMakesTheUpdaterAndStagesRunInTurn) {
  EXPECT_EQ(BaseGameContext::Get<UpdateService>(), nullptr) << "no context, no service";
  TestContext* context = Boot();
  EXPECT_EQ(BaseGameContext::Instance(), context) << "found again after the first scene's hook cleared it";
  ASSERT_NE(context->GetTransform().Find("Updater"), nullptr);
  EXPECT_EQ(context->Registry().Count(), 1u);
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"pre", "init", "post", "service update"}));
  EXPECT_NE(BaseGameContext::Get<UpdateService>(), nullptr);
  // A lookup needs the concrete class: the registered service implements IUpdate, yet asking for
  // the interface throws. Without a context, as at the top of this test, the lookup gives null
  // instead.
  EXPECT_THROW(BaseGameContext::Get<IUpdate>(), KeyNotFound);
  // Living in this scene keeps the context alive when other scenes are loaded.
  EXPECT_EQ(context->GetGameObject().GetScene().Name(), "DontDestroyOnLoad");
}

// The second miss is answered from memory, so creating a context has to discard that remembered
// answer; otherwise the last lookup would still give null.
TEST_F(BaseGameContextTest, AContextMadeAfterAFailedSearchIsFoundWithoutWaking) {
  EXPECT_EQ(BaseGameContext::Instance(), nullptr);
  EXPECT_EQ(BaseGameContext::Instance(), nullptr) << "the remembered miss";
  GameObject* holder = GameObject::Create("Context");
  holder->SetActive(false);  // no Awake, so only a new search finds it
  auto* context = holder->AddComponent<TestContext>();
  EXPECT_EQ(BaseGameContext::Instance(), context);
}

// The throw ends the chain, so "init" and "post" are absent from the trace. The one failure is
// logged twice: an error with a prefix, and an exception entry with the bare message.
TEST_F(BaseGameContextTest, AThrowingStageEndsTheStartUpWithTwoErrorEntries) {
  Boot(/*failFirst=*/true);
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"pre"}));
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Error initializing game context: no settings"}));
  EXPECT_EQ(log.Texts(LogLevel::Exception), (std::vector<std::string>{"no settings"}));
}

TEST_F(BaseGameContextTest, NothingReachesTheServicesBeforeTheRegistryIsInitialised) {
  Boot(false, /*holdSecond=*/true);
  auto* updates = BaseGameContext::Get<UpdateService>();
  Receiver r("receiver", &trace);
  updates->Register(&r);
  Frame();
  // The service would record "pause" if this were forwarded; its absence from the trace shows that
  // pauses are held back as well as updates.
  player.Pause(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"pre", "init", "receiver", "receiver late"}))
      << "the update service runs from the first frame; the registry forwards nothing yet";
  player.Pause(false);
  trace.clear();
  // 61 frames outlast the held Delay(1000), after which the registry is initialised and begins to
  // forward updates.
  Frames(61);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "service update"), trace.end());
  // The receiver lives on this test's stack and was registered by pointer, so it is taken off
  // before it goes out of scope.
  updates->Unregister(&r);
}

// A is registered twice and null once, and neither adds a call. Receivers run from the last
// registered to the first: C, B, A. B leaves during its own Update, which must not make the loop
// skip A, and B gets no late call in that same frame.
TEST_F(BaseGameContextTest, UpdateReceiversRunLatestFirstAndMayLeaveDuringTheirCall) {
  Boot();
  auto* updates = BaseGameContext::Get<UpdateService>();
  std::vector<std::string> order;
  Receiver a("A", &order), b("B", &order), c("C", &order);
  b.service = updates;
  b.unregisterSelf = true;
  for (Receiver* r : {&a, &b, &c, &a}) updates->Register(r);
  updates->Register<Receiver>(nullptr);
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A", "C late", "A late"})) << "leaving takes it off every list";
  order.clear();
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"C", "A", "C late", "A late"}));
  updates->Unregister(&a);
  updates->Unregister(&c);
}

// Unlike the service lookup, asking for the logger without a context throws. An empty tag is
// treated as no tag, so "careful" is printed without brackets.
TEST_F(BaseGameContextTest, LoggerTagsAndTheExtensionNeedsAContext) {
  EXPECT_THROW(BaseGameContextExtensions::GetLogger(), NullReference);
  Boot();
  auto& logger = BaseGameContextExtensions::GetLogger();
  logger.Log("PostInitializeAsync", "BrassmoorContext");
  logger.Log("plain");
  logger.LogError("bad", "Shop");
  logger.LogWarning("careful", "");
  EXPECT_EQ(log.Texts(LogLevel::Log), (std::vector<std::string>{"[BrassmoorContext] PostInitializeAsync", "plain"}));
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"[Shop] bad"}));
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"careful"}));
}

// Three requests give two notifications: the accepted one reports true, and one of the two refused
// ones reports false. Although "b" was requested twice, a single release frees the handler,
// because tokens are held as a set and not counted. Releasing a token that is not held is refused.
TEST(TokenHandler, EachTokenCountsOnceAndOneReleaseFreesIt) {
  TokenHandler handler("InputTokenHandler");
  std::vector<bool> changes;
  handler.OnStateChanged = [&](bool changed) { changes.push_back(changed); };
  EXPECT_TRUE(handler.DisableWithToken("b"));
  EXPECT_FALSE(handler.DisableWithToken("b"));
  EXPECT_FALSE(handler.DisableWithToken(""));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(handler.IsTokenFree());
  EXPECT_FALSE(handler.EnableWithToken("never"));
  EXPECT_TRUE(handler.EnableWithToken("b"));
  EXPECT_TRUE(handler.IsTokenFree());
}

// "b" is taken before "a" but printed after it, so the order does not depend on when a token was
// taken. Releasing the last one prints a fixed text without the handler's name.
TEST(TokenHandler, LogsTheHeldTokensInAscendingOrder) {
  LogCapture log;
  TokenHandler handler("InputTokenHandler");
  handler.EnableLogging = true;
  handler.DisableWithToken("b");
  handler.DisableWithToken("a");
  handler.EnableWithToken("a");
  handler.EnableWithToken("b");
  EXPECT_EQ(log.Texts(LogLevel::Log),
            (std::vector<std::string>{"[InputTokenHandler] tokens: b", "[InputTokenHandler] tokens: a\nb",
                                      "[InputTokenHandler] tokens: b", "No tokens."}));
}

// The failure arrives in the returned task; the call itself does not throw.
TEST(AnalyticsServicePlaceholder, FailsToInitialise) {
  AnalyticsService service;
  EXPECT_TRUE(service.InitializeAsync(nullptr).IsFaulted());
}

}  // namespace
