#pragma once
// The framework's view service: full screens created once at start-up, and
// popups and overlays built from their templates ("Views/PopUps/<Type>",
// "Views/Overlays/<Type>") at each show and destroyed at each hide. Popups and
// overlays are found by their view's instance id, screens by type name. Its
// failures are logged, never thrown at the caller.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/TypeName.h"
#include "game/ui/views/BaseView.h"

class UIService : public engine::Behaviour, public Interfaces::IService {
 public:
  using Callback = BaseView::Callback;

  std::string Name() const override { return "UIService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  // Creates the screens, once.
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Completes at once with the screen (null when there is none). Showing the
  // active screen does nothing; another screen is shown once the active one has hidden.
  template <class T>
  engine::Task<BaseScreen*> ShowScreen(std::shared_ptr<IViewData> data = nullptr, Callback onShowStarted = nullptr,
                                       Callback onShowCompleted = nullptr) {
    return ShowScreenNamed(engine::TypeName<T>(), std::move(data), std::move(onShowStarted),
                           std::move(onShowCompleted));
  }
  template <class T>
  void RefreshScreen(std::shared_ptr<IViewData> data = nullptr, Callback onRefreshCompleted = nullptr) {
    if (BaseScreen* screen = FindScreen(engine::TypeName<T>()))
      screen->Refresh(std::move(data), std::move(onRefreshCompleted));
  }
  template <class T>
  engine::Task<BaseScreen*> GetScreen() {
    return engine::FromResult(FindScreen(engine::TypeName<T>()));
  }

  // A new popup of type T, shown; null (and logged) when its template is missing.
  template <class T>
  engine::Task<BasePopUp*> ShowPopUp(std::shared_ptr<IViewData> data = nullptr, Callback onShowStarted = nullptr,
                                     Callback onShowCompleted = nullptr) {
    BaseView* view = co_await ShowView(_popUps, engine::TypeName<T>(), std::move(data), std::move(onShowStarted),
                                       std::move(onShowCompleted));
    co_return static_cast<BasePopUp*>(view);
  }
  void HidePopUp(int32_t instanceId, Callback onHideStarted = nullptr, Callback onHideCompleted = nullptr) {
    HideView(_popUps, instanceId, std::move(onHideStarted), std::move(onHideCompleted));
  }
  void RefreshPopUp(int32_t instanceId, std::shared_ptr<IViewData> data = nullptr,
                    Callback onRefreshCompleted = nullptr) {
    RefreshView(_popUps, instanceId, std::move(data), std::move(onRefreshCompleted));
  }
  template <class T>
  engine::Task<BaseOverlay*> ShowOverlay(std::shared_ptr<IViewData> data = nullptr, Callback onShowStarted = nullptr,
                                         Callback onShowCompleted = nullptr) {
    BaseView* view = co_await ShowView(_overlays, engine::TypeName<T>(), std::move(data), std::move(onShowStarted),
                                       std::move(onShowCompleted));
    co_return static_cast<BaseOverlay*>(view);
  }
  void HideOverlay(int32_t instanceId, Callback onHideStarted = nullptr, Callback onHideCompleted = nullptr) {
    HideView(_overlays, instanceId, std::move(onHideStarted), std::move(onHideCompleted));
  }
  void RefreshOverlay(int32_t instanceId, std::shared_ptr<IViewData> data = nullptr,
                      Callback onRefreshCompleted = nullptr) {
    RefreshView(_overlays, instanceId, std::move(data), std::move(onRefreshCompleted));
  }

  // The template at a resource path, after the load's frame; null (and logged) when missing.
  engine::Task<const engine::Prefab*> LoadResources(std::string path);

  // Scene links, set by the first scene's builder: the parents of each kind of
  // view, and the screen templates under "Views/Screens" in load order.
  void SetRoots(engine::Transform* screens, engine::Transform* popUps, engine::Transform* overlays);
  void SetScreenTemplates(std::vector<std::string> names) { _screenTemplates = std::move(names); }

  const std::string screensPath = "Views/Screens";
  const std::string popUpsPath = "Views/PopUps";
  const std::string overlaysPath = "Views/Overlays";

 private:
  // Popups and overlays: one table each, by instance id.
  struct Kind {
    const std::string& path;
    const char* word;  // for the log
    bool (*accepts)(const BaseView&);
    engine::Ref<engine::Transform> root;
    std::map<int32_t, engine::Ref<BaseView>> views;
  };

  engine::Task<BaseScreen*> ShowScreenNamed(std::string name, std::shared_ptr<IViewData> data, Callback onShowStarted,
                                            Callback onShowCompleted);
  BaseScreen* FindScreen(const std::string& name);
  engine::Task<BaseView*> ShowView(Kind& kind, std::string typeName, std::shared_ptr<IViewData> data,
                                   Callback onShowStarted, Callback onShowCompleted);
  void HideView(Kind& kind, int32_t instanceId, Callback onHideStarted, Callback onHideCompleted);
  void RefreshView(Kind& kind, int32_t instanceId, std::shared_ptr<IViewData> data, Callback onRefreshCompleted);

  engine::Ref<BaseScreen> _activeScreen;
  engine::Ref<engine::Transform> screensRoot;
  std::map<std::string, engine::Ref<BaseScreen>> _screens;
  std::vector<std::string> _screenTemplates;
  Kind _popUps{popUpsPath, "pop up", [](const BaseView& v) { return dynamic_cast<const BasePopUp*>(&v) != nullptr; }};
  Kind _overlays{overlaysPath, "overlay",
                 [](const BaseView& v) { return dynamic_cast<const BaseOverlay*>(&v) != nullptr; }};
  bool IsInitialized_ = false;
};

namespace UIServiceExtension {
UIService* GetUIService();
}  // namespace UIServiceExtension
