#pragma once
// A troop's fixed child objects: its body sprite, the ice overlay shown while
// it is frozen, the marker shown while it is stunned, the objects left where
// it dies (one per side) and the point projectiles aim at.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class TroopReferenceContainer final : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> displaySprite;
  engine::Ref<engine::GameObject> deathObjectAllies;
  engine::Ref<engine::GameObject> DeathObjectEnemies;
  engine::Ref<engine::SpriteRenderer> freezeObject;
  engine::Ref<engine::GameObject> stunnedObject;
  engine::Ref<engine::Transform> targetPointProjectile;

  // The ice overlay takes the body's outline.
  void MatchFreezeOverlay() {
    if (displaySprite && freezeObject) freezeObject->sprite = displaySprite->sprite;
  }
};
