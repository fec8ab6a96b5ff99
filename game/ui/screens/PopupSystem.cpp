/*
 * Update takes requests from _pendingPopups and either builds them or moves them to
 * _pendingPriorityPopups; Build puts the popup in _activePopups, ordered oldest to newest. Opening
 * it runs a chain that calls back into SetupBackdrop, and Popup::Close runs one that calls back
 * into Close(Popup*), which ends in AfterRemoval. To close a popup, call its own Close(): calling
 * Close(Popup*) directly skips its callbacks and leaves its open flag set.
 */
#include "game/ui/screens/PopupSystem.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

namespace detail_popups {
PopupSystem* LiveSystem() {
  UIManager* manager = UIManager::Instance();
  PopupSystem* system = manager ? manager->PopupSystem() : nullptr;
  if (!system) engine::Log::Error("PopupSystem: no UI manager with a popup system is live.");
  return system;
}
}  // namespace detail_popups

namespace PopupSystemExtensions {
// Walks from the back, where the newest popups are, and skips destroyed handles and popups without
// a request.
Popup* LastWithBackdropUsage(const std::vector<engine::Ref<Popup>>& popups) {
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (*it && (*it)->Data() && (*it)->Data()->BackdropUsage != BackdropUsage::None) return it->Get();
  return nullptr;
}
}  // namespace PopupSystemExtensions

void PopupSystem::Update() {
  // Set by HandleExternalDestroy; the cleanup it put off runs here, before new requests are built.
  if (_externalDestroyPending) {
    _externalDestroyPending = false;
    AfterRemoval();
  }
  // The back button is asked for last, so the press is not taken when no popup is open.
  if (!_activePopups.empty() && _activePopups.back() && engine::Input::TakeBackButton())
    _activePopups.back()->OnBackPressed();
  if (_pendingPopups.empty()) return;
  bool priorityChanged = false;
  // Requests queued by the popups built here wait for the next frame.
  auto pending = std::move(_pendingPopups);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before the builds
  // below can queue into it.
  _pendingPopups.clear();
  // With A then B queued, B is built first and A after it, so A ends up as the newest popup.
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    if (HasFlag((*it)->PopupUsage, PopupUsage::IsIndependent)) {
      Build(*it);
    } else {
      _pendingPriorityPopups.push_back(*it);
      priorityChanged = true;
    }
  }
  // Priorities 5, 0, 5 become 0, 5, 5, the two fives keeping the order they were appended in.
  // Because of the reverse walk above, equal requests from one frame open last-queued first.
  if (priorityChanged)
    std::stable_sort(_pendingPriorityPopups.begin(), _pendingPriorityPopups.end(),
                     [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
  TryOpenNextPriorityPopup();
}

void PopupSystem::TryOpenNextPriorityPopup() {
  // A request whose popup cannot be built is dropped and the next one tried,
  // so one bad request does not hold up the queue.
  while (!_pendingPriorityPopups.empty() && _activePopups.empty()) {
    auto next = _pendingPriorityPopups.front();
    // Taken out before Build, so callbacks run while the popup opens do not find its request still
    // waiting.
    _pendingPriorityPopups.erase(_pendingPriorityPopups.begin());
    if (Build(next)) return;
  }
}

Popup* PopupSystem::Build(const std::shared_ptr<PopupData>& data) {
  if (!data) return nullptr;
  // A builder can call this while its request is still queued; without the removal the next Update
  // would build it a second time.
  std::erase(_pendingPopups, data);
  if (!data->HasTemplate()) {
    engine::Log::Error("PopupSystem: no template for the popup " +
                       (data->PopupType.empty() ? std::string("request") : data->PopupType) + " (id " + data->Id +
                       "); nothing is shown.");
    return nullptr;
  }
  bool reusable = HasFlag(data->PopupUsage, PopupUsage::IsReusable);
  Popup* popup = nullptr;
  // A kept popup is used again only if its handle is still live; otherwise a new one is
  // instantiated and replaces the entry below.
  if (auto kept = _reusablePopups.find(data->Id); reusable && kept != _reusablePopups.end() && kept->second) {
    popup = Reopen(kept->second.Get());
  } else {
    engine::GameObject* go = engine::Instantiate(data->Template->prefab, _root.Get());
    popup = go ? go->GetComponent<Popup>() : nullptr;
    if (!popup) {
      engine::Log::Error("PopupSystem: the template of " + data->PopupType + " has no popup on its root.");
      if (go) engine::Object::Destroy(go);
      return nullptr;
    }
  }
  // Listed before Open, because the open chain runs SetupBackdrop, which counts this popup among
  // the active ones.
  _activePopups.emplace_back(popup);
  if (reusable) _reusablePopups[data->Id] = popup;
  popup->Open(data);
  return popup;
}

Popup* PopupSystem::Reopen(Popup* popup) {
  engine::Ref<Popup> kept = popup;
  // Closing runs the previous request's close chain, as Open has not replaced the data yet. It
  // also takes the popup off the active list, so Build does not list it twice.
  if (std::find(_activePopups.begin(), _activePopups.end(), kept) != _activePopups.end()) popup->Close();
  if (!kept) return nullptr;  // destroyed by its own close callbacks
  popup->ResetState();
  popup->GetGameObject().SetActive(true);
  return popup;
}

void PopupSystem::Close(Popup* popup) {
  if (!popup) return;
  // The list must be up to date before AfterRemoval, which decides by whether it is empty.
  std::erase(_activePopups, engine::Ref<Popup>(popup));
  std::erase_if(_activePopups, [](const engine::Ref<Popup>& p) { return !p; });
  if (popup->Data() && HasFlag(popup->Data()->PopupUsage, PopupUsage::IsReusable))
    popup->GetGameObject().SetActive(false);
  else
    engine::Object::Destroy(&popup->GetGameObject());
  AfterRemoval();
}

// While other popups remain, the backdrop passes to the newest one that uses it. Once none is
// left, a priority popup may open and sets up the backdrop through its own open chain.
void PopupSystem::AfterRemoval() {
  ResetBackdrop();
  if (_activePopups.empty()) TryOpenNextPriorityPopup();
  else SetupBackdrop(PopupSystemExtensions::LastWithBackdropUsage(_activePopups));
}

void PopupSystem::ResetBackdrop() {
  if (!_backdrop) return;
  _backdrop->onClick.Clear();
  _backdropClick.Reset();
  _backdrop->SetInteractable(false);
  if (auto* image = _backdrop->GetGameObject().GetComponent<engine::Image>()) image->raycastTarget = false;
  _backdrop->GetGameObject().SetActive(false);
}

void PopupSystem::SetupBackdrop(Popup* popup) {
  if (!popup || !popup->Data() || popup->Data()->BackdropUsage == BackdropUsage::None || !_backdrop) return;
  // Counts the active popups that use a backdrop, the one being set up included; the count gives
  // the backdrop's place among its siblings.
  int32_t n = static_cast<int32_t>(std::count_if(_activePopups.begin(), _activePopups.end(), [](const auto& p) {
    return p && p->Data() && p->Data()->BackdropUsage != BackdropUsage::None;
  }));
  // Drops the former owner's click subscription, so one click cannot reach two popups.
  ResetBackdrop();
  _backdrop->GetGameObject().SetActive(true);
  auto* image = _backdrop->GetGameObject().GetComponent<engine::Image>();
  if (image) image->raycastTarget = true;
  // For any other usage the image still catches raycasts but the button stays inactive, so the
  // backdrop blocks input without reacting.
  if (popup->Data()->BackdropUsage == BackdropUsage::TriggerEvent) {
    _backdrop->SetInteractable(true);
    engine::Ref<Popup> owner = popup;
    _backdropClick = _backdrop->onClick.Subscribe([owner] {
      if (owner) owner->OnBackdropClick();
    });
  }
  // With two popups as the only siblings, both using the backdrop, n is 2 and index 1 puts it
  // between them, behind the newer one. With one popup, index 0 puts it behind that popup.
  _backdrop->GetTransform().SetSiblingIndex(std::max(n - 1, 0));
}

void PopupSystem::Close(const std::string& id) {
  for (const auto& p : _activePopups)
    if (p && p->Data() && p->Data()->Id == id) {
      // Closing erases from the list being walked, so the loop must return at once. The oldest
      // popup with this id is the one closed.
      p->Close();
      return;
    }
}

void PopupSystem::Cancel(const std::shared_ptr<PopupData>& data) {
  if (!data) return;
  auto removed = std::erase(_pendingPopups, data) + std::erase(_pendingPriorityPopups, data);
  // A request in neither queue may already have been built, so the open popup with its id is
  // closed instead.
  if (removed == 0) Close(data->Id);
}

// Affects at most one item per call: a queued request first, then a waiting priority request, and
// an open popup only when neither list has the id.
void PopupSystem::Cancel(const std::string& id) {
  auto byId = [&id](const std::shared_ptr<PopupData>& d) { return d->Id == id; };
  for (auto* list : {&_pendingPopups, &_pendingPriorityPopups}) {
    auto it = std::find_if(list->begin(), list->end(), byId);
    if (it != list->end()) {
      list->erase(it);
      return;
    }
  }
  Close(id);
}

void PopupSystem::Destroy(const std::string& id) {
  auto it = _reusablePopups.find(id);
  // Only popups kept by reusable requests are found here; any other id does nothing.
  if (it == _reusablePopups.end()) return;
  engine::Ref<Popup> popup = it->second;
  // Closing first runs the close callbacks and clears the open flag, so the destruction below is
  // not handled as an external one.
  if (popup && std::find(_activePopups.begin(), _activePopups.end(), popup) != _activePopups.end()) popup->Close();
  // Erased by id rather than through the iterator, as the close callbacks may have changed the
  // map.
  _reusablePopups.erase(id);
  if (popup) engine::Object::Destroy(&popup->GetGameObject());
}

void PopupSystem::HandleExternalDestroy(Popup* popup) {
  // Still open at its destruction: destroyed from outside, not closed. It is
  // already marked destroyed, so its handle in the active list answers null.
  bool wasActive = popup->IsOpen();
  std::erase_if(_activePopups, [](const engine::Ref<Popup>& p) { return !p; });
  if (popup->Data()) {
    auto it = _reusablePopups.find(popup->Data()->Id);
    // The entry goes only if its handle is dead, since a live popup may by now be kept under the
    // same id.
    if (it != _reusablePopups.end() && !it->second) _reusablePopups.erase(it);
  }
  // A popup destroyed while open gives up the backdrop and lets the priority
  // queue go on, at the next step (not inside the engine's destroy step).
  if (wasActive) _externalDestroyPending = true;
}

bool PopupSystem::IsEmpty() const {
  return _activePopups.empty() && _pendingPopups.empty() && _pendingPriorityPopups.empty();
}
