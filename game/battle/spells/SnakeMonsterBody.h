#pragma once
// The snake's body: a chain of links, each trailing the one before it (the
// first trails the object it was authored under) at no more than the distance
// it started at, turned to follow the bend of the chain.
#include <vector>

#include "engine/core/Object.h"

class SnakeMonsterBodyController final : public engine::Behaviour {
 public:
  struct ChainLink {
    engine::Ref<engine::Transform> Transform;  // authored
    engine::Ref<engine::Transform> FollowTransform;
    float DefaultOffset = 0;
    engine::Vector3 LastPoint;
    float TargetRotation = 0;  // degrees about z: every turn of the chain is in the plane
    bool SlerpRotation = false;
    // Turns the link toward its target: at once, or by a share of deltaTime x 64.
    void Update();
  };
  static constexpr float SlerpSpeed = 64;
  static constexpr float LayerStep = 0.01f;  // z between links, so they draw in order

  std::vector<ChainLink> allLinks;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector3 lastPosition;
};
