#include "game/kernel/BaseGameContext.h"

#include <optional>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/kernel/UpdateService.h"

namespace {

// Contexts constructed so far: a search that found none stays right until
// another is made. Headless runs have no context at all, and a search walks
// every object.
uint64_t contextsMade = 0;

// The context found, and the construction count at the last search that found none.
struct Lookup {
  engine::Ref<BaseGameContext> found;
  std::optional<uint64_t> missedAt;
  void Reset() { *this = {}; }
};

Lookup& Cached() {
  static Lookup lookup;
  return lookup;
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
      Logger_(std::make_unique<EngineLogger>()) {
  ++contextsMade;
}

BaseGameContext::~BaseGameContext() = default;

BaseGameContext* BaseGameContext::Instance() {
  Lookup& cached = Cached();
  if (BaseGameContext* context = cached.found.Get()) return context;
  if (cached.missedAt == contextsMade) return nullptr;
  cached.found = engine::Object::FindObjectOfType<BaseGameContext>(true);
  if (!cached.found) cached.missedAt = contextsMade;
  return cached.found.Get();
}

void BaseGameContext::Awake() {
  Cached().found = this;
  engine::Object::DontDestroyOnLoad(this);
  engine::GameObject* updater = engine::GameObject::Create("Updater", &GetTransform());
  _serviceLocator->Add(*updater->AddComponent<UpdateService>());
}

void BaseGameContext::Start() { _startup = RunStages(); }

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
  if (_serviceLocator) engine::Forget(_serviceLocator->PostInitializeAsync());
  co_return;
}

engine::Task<> BaseGameContext::RestartAsync() { co_return; }

namespace BaseGameContextExtensions {
Interfaces::ILogger& GetLogger() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) throw engine::NullReference();
  return context->Logger();
}
}  // namespace BaseGameContextExtensions
