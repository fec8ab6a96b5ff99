/*
 * Keeps one process-wide text that `SetText` replaces and `GetText` returns by reference; the
 * first access adds the hook that empties it.
 */
#include "engine/platform/Clipboard.h"

#include "engine/loop/Player.h"

namespace engine::Clipboard {

namespace {
std::string& Text() {
  static std::string text;
  static const bool registered = (AddResetHook([] { text.clear(); }), true);
  (void)registered;
  return text;
}
}  // namespace

void SetText(std::string text) { Text() = std::move(text); }
const std::string& GetText() { return Text(); }

}  // namespace engine::Clipboard
