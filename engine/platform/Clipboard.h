#pragma once
// The system clipboard, as a local stand-in: it keeps the last text put on
// it, so tests and the debug tools can read it. Emptied by an engine reset.
#include <string>

namespace engine::Clipboard {
void SetText(std::string text);
const std::string& GetText();
}  // namespace engine::Clipboard
