#pragma once
// A button that opens a popup of type T: the request is made on the first
// click and built again (same id) by every click; reusable by default.
#include "engine/ui/Button.h"
#include "game/ui/screens/PopupSystem.h"

template <class T>
class APopupOpener : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;  // the button on the same object when unset
  bool _poolPopup = true;

  void OpenPopup() {
    if (!_popupBuilder) _popupBuilder = CreatePopupBuilder();
    _popupBuilder.Build();
  }

 protected:
  void OnEnable() override {
    if (!_button) _button = this->GetGameObject().template GetComponent<engine::Button>();
    if (_button) _click = _button->onClick.Subscribe([this] { OpenPopup(); });
  }
  void OnDisable() override { _click.Reset(); }

  // Queued by New and taken out of the queue again by the Build that follows.
  virtual PopupBuilder<T> CreatePopupBuilder() {
    PopupBuilder<T> builder = Popup::New<T>("", true);
    if (_poolPopup) builder.SetReusable();
    return builder;
  }

 private:
  PopupBuilder<T> _popupBuilder;
  engine::Subscription _click;
};
