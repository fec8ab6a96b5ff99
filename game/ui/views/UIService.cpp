/*
 * Creates, shows and hides the game's views. Screens are instantiated once during initialisation
 * and kept by name, with one active at a time; popups and overlays share ShowView, HideView and
 * RefreshView, which work on a Kind holding their root, template path and live views by instance
 * id. SetRoots comes before these, since new views are placed under the roots. Unknown names and
 * ids are logged, and the caller's callbacks are then not run.
 */
#include "game/ui/views/UIService.h"

#include "engine/async/Waits.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/kernel/BaseGameContext.h"

namespace {
void LogUnknownId(int32_t instanceId) {
  engine::Log::Error(engine::Strings::Format("Could not find instance with id {0}", instanceId));
}
}  // namespace

void UIService::SetRoots(engine::Transform* screens, engine::Transform* popUps, engine::Transform* overlays) {
  screensRoot = screens;
  _popUps.root = popUps;
  _overlays.root = overlays;
}

engine::Task<> UIService::InitializeAsync(IInitializeData*) {
  if (IsInitialized_) co_return;
  try {
    for (const std::string& name : _screenTemplates) {
      const engine::Prefab* prefab = engine::Templates::Find(screensPath + "/" + name);
      if (!prefab) continue;
      BaseScreen* screen = engine::Instantiate<BaseScreen>(*prefab, screensRoot.Get());
      if (!screen) continue;
      co_await screen->InitializeAsync(nullptr);
      // Stored under the screen's own name, which need not equal the template's, and only once it
      // is initialised.
      _screens[screen->Name()] = screen;
      engine::Log::Info("Screen found: " + screen->Name());
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("There was an error initializing the UI service: ") + e.what());
    engine::Log::Exception(e);
  }
  IsInitialized_ = true;
}

BaseScreen* UIService::FindScreen(const std::string& name) {
  auto it = _screens.find(name);
  if (it == _screens.end() || !it->second) {
    engine::Log::Error("Requested screen not found: " + name);
    return nullptr;
  }
  return it->second.Get();
}

engine::Task<BaseScreen*> UIService::ShowScreenNamed(std::string name, std::shared_ptr<IViewData> data,
                                                     Callback onShowStarted, Callback onShowCompleted) {
  BaseScreen* screen = FindScreen(name);
  // Asking for the screen that is already active uses neither the data nor the callbacks.
  if (!screen || _activeScreen == screen) co_return screen;
  // A handle rather than a pointer, since the screen could be destroyed while the old one is still
  // hiding.
  engine::Ref<BaseScreen> next = screen;
  auto show = [this, next, data = std::move(data), onShowStarted = std::move(onShowStarted),
               onShowCompleted = std::move(onShowCompleted)] {
    if (!next) return;
    _activeScreen = next;
    next->Show(data, onShowStarted, onShowCompleted);
  };
  // The new screen is shown from the old one's hide callback, so the two do not overlap. With an
  // animated hide the task can return the screen before it is visible.
  if (_activeScreen) _activeScreen->Hide(nullptr, show);
  else show();
  co_return screen;
}

engine::Task<const engine::Prefab*> UIService::LoadResources(std::string path) {
  co_await engine::NextFrame();  // resources arrive in a later frame, as an asynchronous load does
  const engine::Prefab* prefab = engine::Templates::Find(path);
  if (!prefab) engine::Log::Error("Resource asset is null: " + path);
  co_return prefab;
}

// The name, data and callbacks are taken by value because they are used after the wait; the kind
// is a reference and must outlive the task.
engine::Task<BaseView*> UIService::ShowView(Kind& kind, std::string typeName, std::shared_ptr<IViewData> data,
                                            Callback onShowStarted, Callback onShowCompleted) {
  const engine::Prefab* prefab = co_await LoadResources(kind.path + "/" + typeName);
  if (!prefab) co_return nullptr;
  BaseView* view = nullptr;
  try {
    engine::GameObject* instance = engine::Instantiate(*prefab, kind.root.Get());
    view = instance ? instance->GetComponent<BaseView>() : nullptr;
    // A popup template that carries an overlay, or no view, is refused. The instance is destroyed
    // before the throw, and the handler below turns the exception into a log entry and a null
    // result.
    if (!view || !kind.accepts(*view)) {
      if (instance) engine::Object::Destroy(instance);
      throw engine::NullReference("The template carries no " + std::string(kind.word) + " view.");
    }
    // Stored before Show, so a callback that Show runs can already find the view by its id.
    kind.views[view->Id()] = view;
    view->Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
  } catch (const std::exception& e) {
    engine::Log::Error("Something went wrong while trying to show " + std::string(kind.word) + ": " + typeName +
                       ", message: " + e.what());
    view = nullptr;
  }
  co_return view;
}

void UIService::HideView(Kind& kind, int32_t instanceId, Callback onHideStarted, Callback onHideCompleted) {
  auto it = kind.views.find(instanceId);
  if (it == kind.views.end()) {
    LogUnknownId(instanceId);
    return;
  }
  engine::Ref<BaseView> view = it->second;
  // The object was destroyed elsewhere, so only the stale entry is left to remove.
  if (!view) {
    kind.views.erase(it);
    LogUnknownId(instanceId);
    return;
  }
  // The entry stays until the view reports its hide complete, so an animated
  // hide keeps it findable until the animation ends.
  view->Hide(std::move(onHideStarted), [&kind, view, instanceId, onHideCompleted = std::move(onHideCompleted)] {
    if (view) engine::Object::Destroy(&view->GetGameObject());
    // Erased by id, not by the iterator found above, because the entry may be gone by the time an
    // animated hide ends. The caller's callback follows, so it no longer finds the view.
    kind.views.erase(instanceId);
    if (onHideCompleted) onHideCompleted();
  });
}

void UIService::RefreshView(Kind& kind, int32_t instanceId, std::shared_ptr<IViewData> data,
                            Callback onRefreshCompleted) {
  auto it = kind.views.find(instanceId);
  if (it == kind.views.end() || !it->second) {
    LogUnknownId(instanceId);
    return;
  }
  it->second->Refresh(std::move(data), std::move(onRefreshCompleted));
}

namespace UIServiceExtension {
// Lets code that holds no service, such as a popup's back button, reach it; that caller checks for
// null.
UIService* GetUIService() { return BaseGameContext::Get<UIService>(); }
}  // namespace UIServiceExtension
