/*
 * Runs the scene change, the curtain-only pseudo transition and the dissolve of the start-up
 * images as separate coroutines. hasInitialized, set by the SDK's callback or by the timeout,
 * gates the scene change and the dissolve but not the pseudo transition. isTransitioning keeps
 * scene changes from overlapping and holds the dissolve back. The curtain is just a flag on the
 * animator, so without an animator the changes still run, with no curtain.
 */
#include "game/app/scenes/TransitionManager.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/kernel/ContextLookup.h"
#include "game/battle/flow/GameplayService.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/sdk/OrvanePimentra.h"

namespace {
engine::Ref<TransitionManager>& Current() {
  static engine::Ref<TransitionManager> instance;
  return instance;
}
// Initialised for its side effect: it registers a hook that clears the instance, so an engine
// reset does not leave the old manager registered.
const bool resetHooked = [] {
  engine::AddResetHook([] { Current().Reset(); });
  return true;
}();

// Waits for an engine operation; an invalid one (already logged by the engine) counts as done.
engine::Task<> Await(engine::AsyncOperation operation) {
  while (!operation.IsDone()) co_await engine::NextFrame();
}

constexpr float kCurtainCloseSeconds = 0.65f;
}  // namespace

TransitionManager* TransitionManager::Instance() { return Current().Get(); }

void TransitionManager::SetLinks(const Links& links) {
  animator = links.animator;
  burnAwayCanvasRoot = links.burnAwayCanvasRoot;
  burnAwayImages.assign(links.burnAwayImages.begin(), links.burnAwayImages.end());
  raycaster = links.raycaster;
}

void TransitionManager::Awake() {
  // The first manager to wake wins. A later one destroys its whole game object and returns before
  // it subscribes or starts the timeout.
  if (Current() == this) return;
  if (!Current()) {
    Current() = this;
    engine::Object::DontDestroyOnLoad(this);
    // Asks Instance() on each lookup instead of capturing this, so after OnDestroy callers get
    // null and not a stale pointer.
    ISceneTransitions::SetLookup([]() -> ISceneTransitions* { return Instance(); });
  } else {
    engine::Log::Error("Instance of this singleton already exists! New: " + GetName() +
                       " | Existing: " + Current()->GetName());
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  _sdkInit = OrvanePimentra::SubscribeOnInitFinishedEvent([this](const auto&) { OnOrvanePimentraInit(); });
  // In that case the callback's own Reset ran before the assignment above stored the subscription,
  // so it has to be dropped again here.
  if (hasInitialized) _sdkInit.Reset();  // it had already finished: the callback ran inside the subscription
  else StartCoroutine(GoOnWithoutSdkAfterTimeout());
  if (burnAwayCanvasRoot) {
    // Detached so that it is not destroyed along with its former parent; Dissolve destroys it
    // separately.
    burnAwayCanvasRoot->GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(burnAwayCanvasRoot.Get());
  }
}

void TransitionManager::OnDestroy() {
  // A rejected duplicate also gets here, and must not clear the surviving instance.
  if (Current() == this) Current().Reset();
}

void TransitionManager::OnOrvanePimentraInit() {
  _sdkInit.Reset();
  hasInitialized = true;
}

// An SDK that never reports would hold every transition (and the first scene
// change) for good; after the bound the game goes on without it.
engine::Task<> TransitionManager::GoOnWithoutSdkAfterTimeout() {
  co_await engine::WaitForSecondsRealtime(RemoteConfigService::kDefaultInitTimeoutMs / 1000.0f);
  if (hasInitialized) co_return;
  engine::Log::Warning("The publisher SDK has not reported its initialisation; scene transitions go on without it.");
  OnOrvanePimentraInit();
}

void TransitionManager::SetCanvasActive(bool active) {
  if (animator) animator->SetBool(activeHash, active);
}

void TransitionManager::TransitionScene(int32_t sceneId, float delay, engine::LoadSceneMode mode,
                                        std::function<void()> onTransitionCallback, bool showTransitionCanvas,
                                        std::function<void()> onCompleteCallback) {
  // A request during a running change is dropped, not queued: neither callback runs and the
  // gameplay implementation stays as it is.
  if (isTransitioning) return;
  // Every way back to a scene plays the chapter mode again.
  if (auto* gameplay = ContextLookup::Find<GameplayService>()) {
    const DefaultGameplayImplementationArgs args;
    gameplay->SetGameplayImplementation(GameplayImplementationType::Default, &args);
  }
  TransitionRoutine_ = StartCoroutine(Transition(sceneId, delay, mode, std::move(onTransitionCallback),
                                                 showTransitionCanvas, std::move(onCompleteCallback)));
}

engine::Task<> TransitionManager::Transition(int32_t sceneId, float delay, engine::LoadSceneMode mode,
                                             std::function<void()> onTransitionCallback, bool showTransitionCanvas,
                                             std::function<void()> onCompleteCallback) {
  // The flag is set only in this body, so it is tested again in case another transition began
  // after TransitionScene's check.
  if (isTransitioning) co_return;
  isTransitioning = true;
  if (showTransitionCanvas) SetCanvasActive(true);
  co_await engine::WaitUntil([this] { return hasInitialized; });
  // The delay counts from the moment the SDK wait ends, not from the request; the curtain is
  // already closing meanwhile.
  co_await engine::WaitForSeconds(delay);
  // Done before the unload, so no running tween reaches into objects of the scene about to go.
  engine::Tweens::KillAll(true);
  if (onTransitionCallback) onTransitionCallback();
  // The 1 is a position among the loaded scenes, not a build index. With a single scene loaded
  // there is nothing to unload.
  if (engine::SceneManager::SceneCount() >= 2)
    co_await Await(engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneAt(1).Name()));
  // An id of 0 or less becomes build index 1 and overrides the requested mode: 0 with Single loads
  // 1 with Additive, which leaves the scene already loaded in place.
  if (sceneId < 1) {
    sceneId = 1;
    mode = engine::LoadSceneMode::Additive;
  }
  co_await Await(engine::SceneManager::LoadSceneAsync(sceneId, mode));
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(sceneId));
  // Both callbacks run while isTransitioning is still true, so a TransitionScene call made from
  // inside them is ignored.
  if (onCompleteCallback) onCompleteCallback();
  if (showTransitionCanvas) SetCanvasActive(false);
  isTransitioning = false;
}

void TransitionManager::PseudoTransition(std::function<void()> onClosedCallback, float totalDuration) {
  StartCoroutine(Pseudo(std::move(onClosedCallback), totalDuration));
}

engine::Task<> TransitionManager::Pseudo(std::function<void()> onClosedCallback, float totalDuration) {
  SetCanvasActive(true);
  co_await engine::WaitForSeconds(kCurtainCloseSeconds);
  if (onClosedCallback) onClosedCallback();
  // totalDuration includes the closing time: 2.0 s gives 0.65 s before the callback and 1.35 s
  // after it. It should not be below 0.65 s, or this wait turns negative.
  co_await engine::WaitForSeconds(totalDuration - kCurtainCloseSeconds);
  SetCanvasActive(false);
}

void TransitionManager::FadeAway() {
  // Each image gets its own material, so the dissolve leaves the shared one alone.
  for (const engine::Ref<engine::Image>& image : burnAwayImages)
    if (image && image->GetMaterial()) image->SetMaterial(image->GetMaterial()->Copy());
  StartCoroutine(Dissolve());
}

engine::Task<> TransitionManager::Dissolve() {
  co_await engine::WaitUntil([this] { return hasInitialized; });
  co_await engine::WaitForSeconds(1.0f);
  // Tested last, so a scene change that began during the one-second wait is waited for too.
  co_await engine::WaitUntil([this] { return !isTransitioning; });
  // At a fadeRate of 1 the input is released after about 0.35 s and the loop ends after about 1.1
  // s. fadeRate must be positive, or the loop never ends.
  float fade = -0.1f;
  while (true) {
    fade += engine::Time::deltaTime() * fadeRate;
    for (const engine::Ref<engine::Image>& image : burnAwayImages)
      if (image && image->GetMaterial()) image->GetMaterial()->SetFloat("_FadeAmount", fade);
    // The start-up canvas holds pointer input until the images are a quarter dissolved.
    if (raycaster) raycaster->SetEnabled(fade < 0.25f);
    if (fade >= 1.0f) break;
    co_await engine::NextFrame();
  }
  if (burnAwayCanvasRoot) engine::Object::Destroy(burnAwayCanvasRoot.Get());
}
