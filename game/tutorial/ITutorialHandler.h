#pragma once
// A tutorial's trigger: it decides when its tutorial asks to launch, or that
// the tutorial does not apply. The kinds are designer data ("$type").
#include <functional>

struct TutorialHandlerActions {
  std::function<void()> launch;   // ask to run; repeated asks queue once
  std::function<void()> cancel;   // stop it and reset its saved step to 0
  std::function<void()> dispose;  // it does not apply: drop the instance
};

class ITutorialHandler {
 public:
  virtual ~ITutorialHandler() = default;
  // May call an action at once, inside this call.
  virtual void Initialize(TutorialHandlerActions actions) = 0;
  // Stops listening: no action is called afterwards.
  virtual void Dispose() = 0;
};
