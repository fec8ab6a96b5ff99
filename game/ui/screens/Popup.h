#pragma once
// The base of every popup view. A popup is opened with the request it was
// built for and closed through that request's close chain, whose first step
// is the popup system's handling (backdrop, reuse, the next priority popup).
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/screens/PopupData.h"

template <class T>
class PopupBuilder;

class Popup : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;  // set by the template; may be absent

  // The templates below are defined in PopupSystem.h, which callers include.
  // Requests a popup of type T (its template from the popup dictionary, or the
  // one given), queued for the next step unless autoQueueBuild is false.
  template <class T>
  static PopupBuilder<T> New(const std::string& id = "", bool autoQueueBuild = true);
  template <class T>
  static PopupBuilder<T> New(const PopupTemplate& popupTemplate, const std::string& id = "",
                             bool autoQueueBuild = true);
  // The oldest active popup that is a T.
  template <class T>
  static bool TryGetActive(T*& popup);
  // Whether `New<T>` can open a popup of type T: a live popup system holds a
  // template of it. False without a UI (headless runs).
  template <class T>
  static bool CanOpen();
  static void Close(const std::string& id);
  static void Cancel(const std::string& id);
  static void Destroy(const std::string& id);

  void Open(std::shared_ptr<PopupData> data);
  // Closes an open popup; nothing for one that is not open, so the close
  // chain never runs twice for one opening.
  void Close();
  bool IsOpen() const { return _isOpen; }
  void SetInteractable(bool interactable);

  const std::shared_ptr<PopupData>& Data() const { return _data; }
  void SetData(std::shared_ptr<PopupData> data) { _data = std::move(data); }
  engine::Event<>& Closed() { return _onCloseEvent; }

  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void ResetState() {}
  // The clickable backdrop was clicked while this popup owns it: closes it.
  virtual void OnBackdropClick() { Close(); }
  // The device's back button while this is the top popup: what a click on
  // the backdrop does, for a popup whose backdrop takes clicks. Any other
  // popup waits for one of its own buttons (an end popup's way back, an
  // answer a caller awaits), so the back button leaves it open.
  void OnBackPressed();

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<PopupData> _data;
  engine::Event<> _onCloseEvent;
  bool _isOpen = false;
};
