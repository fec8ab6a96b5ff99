/*
 * Carries the game context's life from Awake to quit: it owns the service locator, passes frame
 * updates, pauses and the shutdown on to it, and runs the start-up in three awaited stages that a
 * derived context overrides. A cached reference makes the context reachable from anywhere and is
 * looked up again when empty. Tasks that nobody awaits are stored in members so that they stay
 * alive while they run.
 */
#include "game/app/context/BaseGameContext.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/app/context/UpdateService.h"

namespace {

// A function-local static is built on first use, so it exists no matter which static initializer
// asks for it first.
engine::Ref<BaseGameContext>& Cached() {
  static engine::Ref<BaseGameContext> instance;
  return instance;
}

// Once the first scene has loaded the cache is cleared, so the next read finds
// the context of that scene.
const bool hooked = [] {
  engine::Player::AddAfterFirstSceneHook([] { Cached().Reset(); });
  engine::AddResetHook([] { Cached().Reset(); });
  return true;
}();

}  // namespace

BaseGameContext::BaseGameContext()
    : _serviceLocator(std::make_unique<Services::ServiceLocator>()),
      Logger_(std::make_unique<EngineLogger>()) {}

BaseGameContext::~BaseGameContext() = default;

BaseGameContext* BaseGameContext::Instance() {
  auto& cached = Cached();
  if (!cached) cached = engine::Object::FindObjectOfType<BaseGameContext>(true);
  return cached.Get();
}

// Runs before Start, so the context is cached and the update service registered before the first
// stage begins. The updater is a child of the context's object and stays with it across scene
// loads.
void BaseGameContext::Awake() {
  Cached() = this;
  engine::Object::DontDestroyOnLoad(this);
  engine::GameObject* updater = engine::GameObject::Create("Updater", &GetTransform());
  _serviceLocator->Add(*updater->AddComponent<UpdateService>());
}

void BaseGameContext::Start() { _startup = RunStages(); }

// The stages run strictly one after another. An exception in one skips those that follow, is
// logged here and goes no further, so the application keeps running with a partly started context.
engine::Task<> BaseGameContext::RunStages() {
  try {
    co_await PreInitializeAsync();
    co_await InitializeAsync();
    co_await PostInitializeAsync();
  } catch (const std::exception& e) {
    // No stack traces in this runtime: the message stands in for the trace.
    engine::Log::Error(std::string("Error initializing game context: ") + e.what());
    engine::Log::Exception(e);
  }
}

void BaseGameContext::Update() {
  if (_serviceLocator) _serviceLocator->Update(engine::Time::deltaTime());
}

void BaseGameContext::OnApplicationQuit() {
  // Finished tasks are swept out before a new one is added, which keeps the list short over many
  // pauses; the ones still running must stay, since this list holds them.
  std::erase_if(_background, [](const engine::Task<>& t) { return t.IsCompleted(); });
  _background.push_back(_serviceLocator->ShutdownAsync());
}

void BaseGameContext::OnApplicationPause(bool paused) {
  std::erase_if(_background, [](const engine::Task<>& t) { return t.IsCompleted(); });
  _background.push_back(paused ? _serviceLocator->Pause() : _serviceLocator->Resume());
}

engine::Task<> BaseGameContext::PreInitializeAsync() { co_return; }
engine::Task<> BaseGameContext::InitializeAsync() { co_return; }

engine::Task<> BaseGameContext::PostInitializeAsync() {
  // Forgotten on purpose, not awaited: a derived stage that awaits this method goes on while the
  // services may still be working on their own post-initialization.
  if (_serviceLocator) engine::Forget(_serviceLocator->PostInitializeAsync());
  co_return;
}

engine::Task<> BaseGameContext::RestartAsync() { co_return; }

namespace BaseGameContextExtensions {
// Throws when no context exists, so code that may run without one cannot use this to log.
Interfaces::ILogger& GetLogger() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) throw engine::NullReference();
  return context->Logger();
}
}  // namespace BaseGameContextExtensions
