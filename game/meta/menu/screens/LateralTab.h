#pragma once
// A side element of the menu that holds lockable elements: its background
// shows only while at least one of them is unlocked or shown (foreshadowed).
#include <vector>

#include "engine/ui/Image.h"
#include "game/meta/menu/locks/IUnlockable.h"

class LateralTab final : public engine::Behaviour {
 public:
  // Authored: raised when the side tab becomes visible.
  engine::Event<> _onUnlockEvent;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  engine::Ref<engine::Image> _background;
  struct Element {
    engine::Ref<engine::Component> component;  // reports an element destroyed meanwhile
    IUnlockable* unlockable;
  };
  std::vector<Element> _unlockablesInTab;  // found below it at each enabling
  std::vector<engine::Subscription> _subscriptions;
};
