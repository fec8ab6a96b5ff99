#pragma once
// Opens, stacks and closes the game's modal popups. Requests are independent
// by default: each frame's step builds the requests queued since the last one,
// last-queued first, over whatever is open. Priority requests wait in a list
// sorted by priority (stable, ascending) and open one at a time while no popup
// is open. One backdrop is shared by all popups and handed to the newest open
// popup that uses one; a reusable request keeps its popup under its id.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/text/Guid.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/PopupBuilder.h"
#include "game/ui/screens/PopupDictionnarySO.h"

class PopupSystem : public engine::Behaviour {
 public:
  // Set by the template: the templates, the parent of new popups and the
  // shared backdrop (a button with an image, sharing its parent with the popups).
  std::shared_ptr<PopupDictionnarySO> _popupDictionnary;
  engine::Ref<engine::RectTransform> _root;
  engine::Ref<engine::Button> _backdrop;

  template <class T>
  PopupBuilder<T> Request(const std::string& id, bool autoQueueBuild = true) {
    const PopupTemplate* found = _popupDictionnary ? _popupDictionnary->Get<T>() : nullptr;
    return Request<T>(found, id, autoQueueBuild, engine::TypeName<T>());
  }
  template <class T>
  PopupBuilder<T> Request(const PopupTemplate& popupTemplate, const std::string& id, bool autoQueueBuild = true) {
    return Request<T>(&popupTemplate, id, autoQueueBuild, engine::TypeName<T>());
  }

  // Whether a request of type T by type alone would find a template.
  template <class T>
  bool HasTemplate() const {
    return _popupDictionnary && _popupDictionnary->Get<T>();
  }

  // Builds a request now; null when it has no template.
  Popup* Build(const std::shared_ptr<PopupData>& data);
  void TryOpenNextPriorityPopup();
  void ResetBackdrop();
  void SetupBackdrop(Popup* popup);
  // The close handling that heads every request's close chain.
  void Close(Popup* popup);
  void Close(const std::string& id);
  void Cancel(const std::string& id);
  void Cancel(const std::shared_ptr<PopupData>& data);
  void Destroy(const std::string& id);
  void HandleExternalDestroy(Popup* popup);
  bool IsEmpty() const;

  template <class T>
  bool TryGetActive(T*& popup) const {
    for (const auto& p : _activePopups)
      if (auto* t = dynamic_cast<T*>(p.Get())) {
        popup = t;
        return true;
      }
    popup = nullptr;
    return false;
  }

  // An open popup of type T, or a request of one still waiting in a queue.
  template <class T>
  bool IsOpenOrWaiting() const {
    T* open = nullptr;
    if (TryGetActive(open)) return true;
    const std::string type = engine::TypeName<T>();
    auto waits = [&type](const std::vector<std::shared_ptr<PopupData>>& queue) {
      return std::any_of(queue.begin(), queue.end(), [&type](const auto& data) { return data->PopupType == type; });
    };
    return waits(_pendingPopups) || waits(_pendingPriorityPopups);
  }

  const std::vector<engine::Ref<Popup>>& ActivePopups() const { return _activePopups; }
  size_t PendingCount() const { return _pendingPopups.size(); }
  size_t WaitingPriorityCount() const { return _pendingPriorityPopups.size(); }

 protected:
  // The queue rule, once per frame.
  void Update() override;

 private:
  template <class T>
  PopupBuilder<T> Request(const PopupTemplate* found, const std::string& id, bool autoQueueBuild,
                          const std::string& typeName) {
    auto data = std::make_shared<TypedPopupData<T>>();
    data->Id = id.empty() ? engine::Guid::NewGuid().ToString() : id;
    if (found) data->Template = *found;
    data->PopupType = typeName;
    engine::Ref<PopupSystem> self = this;
    data->onClose.AddRaw([self](Popup* popup) {
      if (self) self->Close(popup);
    });
    data->onOpen.AddRaw([self](Popup* popup) {
      if (self) self->SetupBackdrop(popup);
    });
    if (autoQueueBuild) _pendingPopups.push_back(data);
    return PopupBuilder<T>(data);
  }
  Popup* Reopen(Popup* popup);
  void AfterRemoval();

  std::vector<std::shared_ptr<PopupData>> _pendingPopups;
  std::vector<std::shared_ptr<PopupData>> _pendingPriorityPopups;
  std::vector<engine::Ref<Popup>> _activePopups;
  std::map<std::string, engine::Ref<Popup>> _reusablePopups;
  engine::Subscription _backdropClick;
  bool _externalDestroyPending = false;
};

namespace PopupSystemExtensions {
// The newest popup whose request uses a backdrop, or null.
Popup* LastWithBackdropUsage(const std::vector<engine::Ref<Popup>>& popups);
}  // namespace PopupSystemExtensions

// ---- The popup statics and the builder's system calls, which need the system.

#include "game/ui/screens/UIManager.h"

namespace detail_popups {
// The popup system of the live UI manager, or null (with an error) when there is none.
PopupSystem* LiveSystem();
}  // namespace detail_popups

template <class T>
PopupBuilder<T> Popup::New(const std::string& id, bool autoQueueBuild) {
  PopupSystem* system = detail_popups::LiveSystem();
  return system ? system->Request<T>(id, autoQueueBuild) : PopupBuilder<T>();
}

template <class T>
PopupBuilder<T> Popup::New(const PopupTemplate& popupTemplate, const std::string& id, bool autoQueueBuild) {
  PopupSystem* system = detail_popups::LiveSystem();
  return system ? system->Request<T>(popupTemplate, id, autoQueueBuild) : PopupBuilder<T>();
}

template <class T>
bool Popup::CanOpen() {
  UIManager* manager = UIManager::Instance();
  PopupSystem* system = manager ? manager->PopupSystem() : nullptr;
  return system && system->HasTemplate<T>();
}

template <class T>
bool Popup::TryGetActive(T*& popup) {
  popup = nullptr;
  PopupSystem* system = detail_popups::LiveSystem();
  return system && system->TryGetActive<T>(popup);
}

template <class T>
void PopupBuilder<T>::Cancel() {
  if (PopupSystem* system = detail_popups::LiveSystem(); system && _data) system->Cancel(_data);
}

template <class T>
T* PopupBuilder<T>::Build() {
  PopupSystem* system = detail_popups::LiveSystem();
  return system && _data ? dynamic_cast<T*>(system->Build(_data)) : nullptr;
}
