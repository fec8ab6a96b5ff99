#pragma once
// The registration of a scene singleton that does not derive from a
// singleton base: the first instance claims the slot in its start-up step; a
// second one logs "Instance of this singleton already exists! New: <its
// name> | Existing: <the first's name>" and destroys its own object. The
// slot holds a handle, so it reads empty as soon as the instance is
// destroyed, and it is emptied on engine reset.
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

template <class T>
class SceneSingleton {
 public:
  // Read by every unit every frame: one handle check, no guarded static.
  static T* Instance() { return slot_.Get(); }

  // From the instance's Awake; false for a duplicate, whose object is
  // destroyed (with the error line unless `quiet`).
  static bool Claim(T* self, bool quiet = false) {
    if (slot_ && slot_ != self) {
      if (!quiet)
        engine::Log::Error("Instance of this singleton already exists! New: " + self->GetName() +
                           " | Existing: " + slot_->GetName());
      engine::Object::Destroy(&self->GetGameObject());
      return false;
    }
    static const bool hooked = (engine::AddResetHook([] { slot_.Reset(); }), true);
    (void)hooked;
    slot_ = self;
    return true;
  }
  // From the instance's OnDestroy. A destroyed instance reads as gone
  // through the handle already; this empties the slot for one that is
  // disabled for good while it lives.
  static void Release(T* self) {
    if (slot_ == self) slot_.Reset();
  }

 private:
  // Constant-initialised, so it is empty before any code runs; only a claim
  // fills it, so the engine reset that empties it is hooked at the first claim.
  static inline engine::Ref<T> slot_;
};
