#pragma once
// Small components designers put on scene objects: spinners, movers,
// activation tracking, destruction hooks, a fixed model rotation.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

// Turns its object about its own axes, in degrees per second of game time.
class Rotator : public engine::Behaviour {
 public:
  engine::Vector3 _rotation;

 protected:
  void Update() override;
};

// Moves its object in world space after each frame's updates, in units per second of game time.
class SimpleMoveController : public engine::Behaviour {
 public:
  engine::Vector3 movementVector;
  bool isActive = false;

 protected:
  void LateUpdate() override;
};

namespace Tallowmere::Utility {

// Tells its listeners when its object is enabled, disabled or destroyed.
class SimpleActivationTrackingController : public engine::Behaviour {
 public:
  std::string GUID;
  engine::Event<bool> OnActivationStatusChanged;
  engine::Event<const std::string&> OnDestroyed;

  // Re-parents under the target (keeping the world position), then tells
  // whether the object is now active in the scene.
  void AttachToObject(engine::Transform& target);

 protected:
  void OnEnable() override { OnActivationStatusChanged.Invoke(true); }
  void OnDisable() override { OnActivationStatusChanged.Invoke(false); }
  void OnDestroy() override { OnDestroyed.Invoke(GUID); }
};

// A model's fixed rotation in its slot (Euler angles in degrees).
class ItemRescaleRotationController : public engine::Behaviour {
 public:
  engine::Vector3 rotation;
  void DoRotate() { GetTransform().SetLocalEulerAngles(rotation); }
};

class IOnDestroyHelper {
 public:
  virtual ~IOnDestroyHelper() = default;
  virtual void OnDestroy() = 0;
};

// Tells AttachedObject when its object is destroyed.
class DestroyHelper : public engine::Behaviour {
 public:
  IOnDestroyHelper* AttachedObject = nullptr;  // must outlive the component

 protected:
  void OnDestroy() override {
    if (AttachedObject) AttachedObject->OnDestroy();
  }
};

// Destroys its object `delay` seconds of game time after it starts.
class DestroyAfterDelay : public engine::Behaviour {
 public:
  float delay = 10;

 protected:
  void Start() override { engine::Object::Destroy(&GetGameObject(), delay); }
};

}  // namespace Tallowmere::Utility
