#pragma once
// The base of every full-screen view. A screen is active exactly while open
// (as far as its screen system goes). Derived screens override OnOpen and
// OnClose and call the base versions.
#include "engine/core/Object.h"
#include "engine/event/Event.h"

namespace UI {

class Screen : public engine::Behaviour {
 public:
  // Activates the screen's object, calls OnOpen, raises Opened.
  void Open();
  // Deactivates the screen's object, calls OnClose, raises Closed.
  void Close();

  engine::Event<>& Opened() { return _openEvent; }
  engine::Event<>& Closed() { return _closeEvent; }

 protected:
  virtual void OnOpen() {}
  virtual void OnClose() {}

 private:
  engine::Event<> _openEvent;
  engine::Event<> _closeEvent;
};

}  // namespace UI
