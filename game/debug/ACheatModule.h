#pragma once
// One page of the cheat menu: its title, its place (Priority, then Title) and
// the controls it adds to its page. `DebugCustomUtility` makes one instance of
// each module class of the build's list (`ModuleFactories`) for the whole
// run, in menu order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ModeManager;

namespace Cheats {

class Window;

class ACheatModule {
 public:
  virtual ~ACheatModule() = default;
  virtual void Dispose() {}
  virtual std::string Title() const { return "Cheat"; }
  virtual int32_t Priority() const { return 0; }  // lower first
  virtual std::string Icon() const { return {}; }
  virtual engine::Color BackgroundColor() const { return {1, 0.951996f, 0.7688679f, 1}; }
  virtual void InitializeModule(Window& window) = 0;
  virtual void OnMenuActivated() {}
  virtual void OnMenuDeactivated() {}

  void Initialize(Window& window, ModeManager* modeManager);
  bool IsShowable() const { return _showReason; }
  // A change shows or hides the page; the same value does nothing.
  void SetShowable(bool showable);

 protected:
  Window* Page() const { return _window.Get(); }
  ModeManager* Modes() const { return _modeManager.Get(); }

 private:
  engine::Ref<Window> _window;
  engine::Ref<ModeManager> _modeManager;
  bool _showReason = true;
};

namespace DebugCustomUtility {
using Factory = std::function<std::unique_ptr<ACheatModule>()>;
// Every module class of the build, one maker each (beside the modules).
std::vector<Factory> ModuleFactories();
// One instance of every registered module, made at the first call and kept
// (the same instances every time), by Priority ascending, then Title by
// character code.
const std::vector<std::unique_ptr<ACheatModule>>& GetAllCustomDebugger();
bool SortByIndex(const ACheatModule& a, const ACheatModule& b);
// Drops the instances (the application's load and the tests).
void Clear();
}  // namespace DebugCustomUtility

}  // namespace Cheats
