#pragma once
// An object handed out by the ResourceManager that restarts its effect on every spawn.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnObjectSpawn() = 0;
};
