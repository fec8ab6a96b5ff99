#pragma once
// Where tutorial steps and triggers find a screen or a feature they do not
// own. Each screen's package installs its side while the screen lives (and
// tests install fakes); without one, the step or trigger takes the screen as
// missing. The slot is emptied on engine reset, so no test inherits a port.
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/loop/Player.h"

template <class Port>
class TutorialPort {
 public:
  static Port* Current() { return current_; }
  // For a step that cannot run without it: InvalidOperation naming `step`.
  static Port& Required(const char* step) {
    if (!current_) throw engine::InvalidOperation(std::string(step) + ": its screen is not there");
    return *current_;
  }
  // Null uninstalls; only the installed port can uninstall itself.
  static void Install(Port* port) {
    static const bool hooked = (engine::AddResetHook([] { current_ = nullptr; }), true);
    (void)hooked;
    current_ = port;
  }
  static void Uninstall(const Port* port) {
    if (current_ == port) current_ = nullptr;
  }

 private:
  static inline Port* current_ = nullptr;
};
