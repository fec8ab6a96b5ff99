#pragma once
// Per-frame, after-frame and fixed-step calls for objects that are not
// services. The latest registered receiver is called first; a receiver may
// unregister itself during its call, and receivers it registers are first
// called in the next frame.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/kernel/Interfaces.h"

class UpdateService final : public engine::Behaviour, public Interfaces::IService {
 public:
  std::string Name() const override { return "UpdateService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Adds the object to each list whose capability it has (once).
  template <class T>
  void Register(T* object) {
    if (!object) return;
    AddTo(_updates, dynamic_cast<IUpdate*>(object));
    AddTo(_lateUpdates, dynamic_cast<ILateUpdate*>(object));
    AddTo(_fixedUpdates, dynamic_cast<IFixedUpdate*>(object));
  }
  // Moves on by one at the start of each walk and before each receiver's
  // call: two calls whose stamps differ by one ran back to back in one walk,
  // with nothing run between them.
  uint64_t CallStamp() const { return _callStamp; }
  template <class T>
  void Unregister(T* object) {
    if (!object) return;
    RemoveFrom(_updates, dynamic_cast<IUpdate*>(object));
    RemoveFrom(_lateUpdates, dynamic_cast<ILateUpdate*>(object));
    RemoveFrom(_fixedUpdates, dynamic_cast<IFixedUpdate*>(object));
  }

 protected:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  template <class I>
  static void AddTo(std::vector<I*>& list, I* receiver) {
    if (!receiver) return;
    for (I* r : list)
      if (r == receiver) return;
    list.push_back(receiver);
  }
  template <class I>
  static void RemoveFrom(std::vector<I*>& list, I* receiver) {
    if (!receiver) return;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == receiver) {
        list.erase(it);
        return;
      }
  }

  std::vector<IUpdate*> _updates;
  std::vector<ILateUpdate*> _lateUpdates;
  std::vector<IFixedUpdate*> _fixedUpdates;
  uint64_t _callStamp = 0;
  bool IsInitialized_ = false;
};
