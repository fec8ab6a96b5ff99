/*
 * Keeps one process-wide screen state that the setters overwrite and the getters read.
 */
#include "engine/ui/Screen.h"

#include "engine/loop/Player.h"

namespace engine::Screen {
namespace {

struct State {
  int32_t width = 1080;
  int32_t height = 1920;
  float dpi = 420;
  RefreshRate refreshRate;
};

State& S() {
  static State state;
  // The hook is added once, on the first access through any function here; each reset then
  // restores the defaults of State.
  static bool hooked = [] {
    AddResetHook([] { state = State{}; });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

int32_t width() { return S().width; }
int32_t height() { return S().height; }
float dpi() { return S().dpi; }
void SetResolution(int32_t w, int32_t h) {
  S().width = w;
  S().height = h;
}
void SetDpi(float d) { S().dpi = d; }
Resolution currentResolution() { return {S().width, S().height, S().refreshRate}; }
void SetRefreshRate(RefreshRate rate) { S().refreshRate = rate; }

}  // namespace engine::Screen
