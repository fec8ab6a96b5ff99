#pragma once
// A popup request: its id, template, backdrop and queue settings, and the
// callback chains run when its popup opens, closes and is destroyed. The
// chains run in the order the callbacks were added; the popup system's own
// handling is always first (it is added when the request is made).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/screens/PopupTemplate.h"
#include "game/ui/screens/PopupTypes.h"

class Popup;

class PopupData {
 public:
  virtual ~PopupData() = default;

  std::string Id;
  std::optional<PopupTemplate> Template;
  ::BackdropUsage BackdropUsage = ::BackdropUsage::BlockRaycast;
  ::PopupUsage PopupUsage = ::PopupUsage::IsIndependent;
  int32_t Priority = 0;
  // The requested popup type's name, for the error when it has no template.
  std::string PopupType;

  bool HasTemplate() const { return Template && *Template; }
  virtual void Open(Popup* popup) = 0;
  virtual void Close(Popup* popup) = 0;
  virtual void Destroy(Popup* popup) = 0;
};

// The chains of a request for popups of type T. The builder's callbacks get
// the popup viewed as a T (null when it is not one); the popup system's own
// handling gets the popup as it is, so it never loses track of one.
template <class T>
class TypedPopupData final : public PopupData {
 public:
  struct Chain {
    std::vector<std::pair<uint64_t, std::function<void(Popup*)>>> callbacks;
    uint64_t nextId = 0;
    uint64_t AddRaw(std::function<void(Popup*)> c) {
      callbacks.emplace_back(++nextId, std::move(c));
      return nextId;
    }
    uint64_t Add(std::function<void(T*)> c) {
      return AddRaw([c = std::move(c)](Popup* p) { c(dynamic_cast<T*>(p)); });
    }
    void Remove(uint64_t id) {
      std::erase_if(callbacks, [id](const auto& e) { return e.first == id; });
    }
    void Run(Popup* popup) const {
      // A copy: a callback may add to or remove from the chain.
      auto snapshot = callbacks;
      for (auto& [id, callback] : snapshot) callback(popup);
    }
  };

  Chain onOpen, onClose, onDestroy;

  void Open(Popup* popup) override { onOpen.Run(popup); }
  void Close(Popup* popup) override { onClose.Run(popup); }
  void Destroy(Popup* popup) override { onDestroy.Run(popup); }
};
