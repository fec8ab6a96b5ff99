#pragma once
// Stand-in for the publisher's ad-network library on the device: a built-in
// native class (see NativeBridge.h) with the library's eight static methods.
// It keeps what it is told and records every call in order, for tests; it
// reports itself initialised from the start, as a loaded library does, and
// its debug summary names its switches.
#include <string>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace engine::AdNetworkPlugin {

inline constexpr const char* kClassName = "com.orvane.yxo.YxoPlugin";

struct Call {
  std::string method;
  std::vector<NativeBridge::Argument> arguments;
};
// The calls since the last engine reset, oldest first.
const std::vector<Call>& Calls();
// The last extras record handed to "setExtraParameters"; empty before one.
const std::string& LastExtras();

namespace detail {
// Registers the class afresh, forgetting every call (the native bridge does it).
void Register();
}  // namespace detail

}  // namespace engine::AdNetworkPlugin
