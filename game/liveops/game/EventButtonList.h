#pragma once
// The event buttons of the active chained offers that pass the button gate,
// in a container, rebuilt from scratch whenever the scene's live-ops manager
// recomputes its offers: the menu's bar holds one, the shop screen another.
// The owner keeps it as a member, so destroying the owner stops it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/shop/purchase/IShopEventButtons.h"

class EventButton;
namespace engine {
class Transform;
}

class EventButtonList final : public IShopEventButtons {
 public:
  enum class Kind {
    Menu,  // the offer's menu template, appended in the client's order
    Shop,  // its shop template, each new button first (the client's last on top)
  };

  EventButtonList(Kind kind, std::string sourceType, std::string sourceValue);

  // Builds the buttons and rebuilds them at each of the manager's updates; a
  // no-op while it follows the scene's manager, so it may be called each
  // frame: the manager may come after the owner, or be replaced.
  void Follow(engine::Transform* container) override;
  void Rebuild();
  // Stops following; the buttons go with their container.
  void Stop() override { _offersUpdate.Reset(); }
  const std::vector<engine::Ref<EventButton>>& Buttons() const override { return _buttons; }

 private:
  Kind _kind;
  std::string _sourceType;
  std::string _sourceValue;
  engine::Ref<engine::Transform> _container;
  std::vector<engine::Ref<EventButton>> _buttons;
  engine::Subscription _offersUpdate;
};
