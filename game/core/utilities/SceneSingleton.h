#pragma once
// The registration of a scene singleton that does not derive from a
// singleton base: the first instance claims the slot in its start-up step; a
// second one logs "Instance of this singleton already exists! New: <its
// name> | Existing: <the first's name>" and destroys its own object. The
// slot empties when the instance goes and on engine reset.
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

template <class T>
class SceneSingleton {
 public:
  static T* Instance() { return Slot().Get(); }

  // From the instance's Awake; false for a duplicate, whose object is destroyed.
  static bool Claim(T* self) {
    if (Slot() && Slot() != self) {
      engine::Log::Error("Instance of this singleton already exists! New: " + self->GetName() +
                         " | Existing: " + Slot()->GetName());
      engine::Object::Destroy(&self->GetGameObject());
      return false;
    }
    Slot() = self;
    return true;
  }
  // From the instance's OnDestroy; true when it held the slot.
  static bool Release(T* self) {
    if (Slot() != self) return false;
    Slot().Reset();
    return true;
  }

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> slot;
    static const bool hooked = (engine::AddResetHook([] { slot.Reset(); }), true);
    (void)hooked;
    return slot;
  }
};
