#pragma once
// Views of the framework's view service: screens created once, popups and
// overlays made anew for every show and destroyed when hidden. A view keeps
// its visibility, the data of its last show or refresh, and its own blocking
// tokens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/kernel/Interfaces.h"
#include "game/kernel/TokenHandler.h"

// Marker for the data a caller passes to a view; each view defines its own.
class IViewData {
 public:
  virtual ~IViewData() = default;
};

class IBlockable {
 public:
  virtual ~IBlockable() = default;
  virtual bool Block(const std::string& token) = 0;
  virtual bool Unblock(const std::string& token) = 0;
};

class BaseOverlay;

class BaseView : public engine::Behaviour, public IBlockable, public IInitializable {
 public:
  using Callback = std::function<void()>;

  // The view's type name: screens are found by it.
  virtual std::string Name() const = 0;
  // Subclasses animate or fill themselves and call these to keep the
  // visibility, the data and the callbacks (both run at once here).
  virtual void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted);
  virtual void Hide(Callback onHideStarted, Callback onHideCompleted);
  virtual void Refresh(std::shared_ptr<IViewData> data, Callback onRefreshCompleted);
  // Initialises the child overlays in order, once.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  bool IsInitialized() const override { return IsInitialized_; }
  // Pointer hits stay off while any token is held.
  bool Block(const std::string& token) override;
  bool Unblock(const std::string& token) override;

  // The instance id of the view's object: popups and overlays are found by it.
  int32_t Id() const { return GetGameObject().GetInstanceID(); }

  bool IsVisible = false;
  std::shared_ptr<IViewData> ViewData;
  // Overlays nested in the view, set by its template.
  std::vector<engine::Ref<BaseOverlay>> ChildOverlays;

 protected:
  void Awake() override;

  // The view's own animation and group, on its object; either may be absent.
  engine::Ref<engine::Animator> m_OverlayAnimator;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  std::unique_ptr<TokenHandler> m_TokenHandler;

 private:
  bool IsInitialized_ = false;
};

class BaseScreen : public BaseView {};
class BaseOverlay : public BaseView {};

class BasePopUp : public BaseView {
 public:
  // Asks the view service to hide this popup.
  virtual void OnBackButtonClicked();
  void SetBackButton(engine::Button* button) { _backButton = button; }

 protected:
  void Awake() override;
  // The device's back button presses the popup's own back button.
  void Update() override;

 private:
  engine::Ref<engine::Button> _backButton;
  engine::Subscription _backClick;
};

namespace BaseViewExtensions {
// The first child overlay of exactly class T (a subclass does not match), or null.
template <class T>
T* GetChildOverlay(const BaseView& view) {
  for (const engine::Ref<BaseOverlay>& overlay : view.ChildOverlays)
    if (BaseOverlay* o = overlay.Get(); o && typeid(*o) == typeid(T)) return static_cast<T*>(o);
  return nullptr;
}
// The view's data as T; null without data, InvalidCast when of another type.
template <class T>
std::shared_ptr<T> GetViewDataImplementation(const BaseView& view) {
  if (!view.ViewData) return nullptr;
  auto data = std::dynamic_pointer_cast<T>(view.ViewData);
  if (!data) throw engine::InvalidCast();
  return data;
}
}  // namespace BaseViewExtensions
