#pragma once
// Configures a popup request in the frame it is made; the popup system looks
// at it from its next step. Every configuring call returns the same builder.
#include <memory>

#include "engine/async/Waits.h"
#include "game/ui/screens/PopupData.h"

class PopupSystem;

template <class T>
class PopupBuilder {
 public:
  PopupBuilder() = default;
  explicit PopupBuilder(std::shared_ptr<TypedPopupData<T>> data) : _data(std::move(data)) {}

  PopupBuilder& OnOpen(std::function<void(T*)> callback) {
    if (_data) _data->onOpen.Add(std::move(callback));
    return *this;
  }
  PopupBuilder& OnClose(std::function<void(T*)> callback) {
    if (_data) _data->onClose.Add(std::move(callback));
    return *this;
  }
  PopupBuilder& OnDestroy(std::function<void(T*)> callback) {
    if (_data) _data->onDestroy.Add(std::move(callback));
    return *this;
  }
  PopupBuilder& SetBackdrop(BackdropUsage usage = BackdropUsage::BlockRaycast) {
    if (_data) _data->BackdropUsage = usage;
    return *this;
  }
  // Makes the request a priority request (lower opens first).
  PopupBuilder& SetPriority(int32_t priority = 0) {
    if (_data) {
      _data->PopupUsage = _data->PopupUsage & ~PopupUsage::IsIndependent;
      _data->Priority = priority;
    }
    return *this;
  }
  PopupBuilder& SetReusable() {
    if (_data) _data->PopupUsage = _data->PopupUsage | PopupUsage::IsReusable;
    return *this;
  }
  void Cancel();
  // Builds the popup now, past the queue and the priority wait.
  T* Build();
  // Routines that end at the request's next open (close); neither builds it.
  engine::Task<> WaitUntilOpened() { return WaitFor(_data, &TypedPopupData<T>::onOpen); }
  engine::Task<> WaitUntilClosed() { return WaitFor(_data, &TypedPopupData<T>::onClose); }

  const std::shared_ptr<TypedPopupData<T>>& Data() const { return _data; }
  explicit operator bool() const { return static_cast<bool>(_data); }

 private:
  // Static: the routine outlives the builder it came from; it holds the request.
  static engine::Task<> WaitFor(std::shared_ptr<TypedPopupData<T>> data,
                                typename TypedPopupData<T>::Chain TypedPopupData<T>::*chain) {
    if (!data) co_return;
    auto done = std::make_shared<bool>(false);
    uint64_t id = ((*data).*chain).AddRaw([done](Popup*) { *done = true; });
    while (!*done) co_await engine::NextFrame();
    ((*data).*chain).Remove(id);
  }

  std::shared_ptr<TypedPopupData<T>> _data;
};
