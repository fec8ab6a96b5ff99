#pragma once
// Names that come from outside (a remote shop id, a campaign name) and end up
// in a file name or one segment of an address: only those that cannot name
// another place (no dot, slash, percent sign or space) may stand as they are.
#include <string_view>

namespace engine {

// 1 to 64 ASCII letters, digits, '_' and '-'. The game and the game server
// must agree on it: one refuses to ask for what the other refuses to serve.
bool IsPlainName(std::string_view name);

}  // namespace engine
