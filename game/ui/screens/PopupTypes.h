#pragma once
// How a popup uses the shared backdrop, and how its request is queued.
#include <cstdint>

enum class BackdropUsage : int32_t {
  None = 0,          // no backdrop; the popup never takes it
  TriggerEvent = 1,  // blocks input behind the popup; a click calls OnBackdropClick
  BlockRaycast = 2,  // blocks input behind the popup; not clickable
};

enum class PopupUsage : int32_t {
  None = 0,           // a priority request that is not reused
  IsIndependent = 1,  // built at the next step without waiting for other popups
  IsReusable = 2,     // kept under the request's id when closed and shown again
};

constexpr PopupUsage operator|(PopupUsage a, PopupUsage b) {
  return static_cast<PopupUsage>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PopupUsage operator&(PopupUsage a, PopupUsage b) {
  return static_cast<PopupUsage>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr PopupUsage operator~(PopupUsage a) { return static_cast<PopupUsage>(~static_cast<int32_t>(a)); }
constexpr bool HasFlag(PopupUsage value, PopupUsage flag) { return (value & flag) == flag; }
