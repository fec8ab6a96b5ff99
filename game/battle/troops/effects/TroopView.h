#pragma once
// The view of a troop: it faces the troop toward its enemies (an ally to the
// right, an enemy a half turn about the vertical axis to the left), turns it
// when it changes sides, shows its statuses, and lists named child objects
// that data-driven actions switch on and off. Nothing here runs per frame.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/render/SpriteRenderer.h"

class TroopController;
class StatusDisplayerContainer;

struct GameObjectReference {
  std::string ID;
  engine::Ref<engine::GameObject> Object;
  bool operator==(const GameObjectReference& other) const { return ID == other.ID && Object == other.Object; }
};

class TroopView final : public engine::Behaviour {
 public:
  engine::Ref<StatusDisplayerContainer> _statusEffectDisplayer;
  engine::Ref<engine::SpriteRenderer> DisplaySprite;
  std::vector<GameObjectReference> ReferencedGameObjects;

  // Called at the end of the troop's initialisation.
  void Init(TroopController& troop);
  // No value: the troop's side decides. True faces right (toward the enemy side).
  void RefreshDirection(std::optional<bool> direction = std::nullopt);
  // Front true faces the troop toward its enemies, false away from them.
  void ForceDirection(bool front);

 private:
  void OnSideChanged(bool newSide);

  engine::Ref<TroopController> _troop;
  engine::Vector2 _topObjectsOffset;
  engine::Subscription sideChanged_;
};
