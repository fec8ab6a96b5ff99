#pragma once
// Services the items reach by what they can do (an interface that a later
// subsystem's service implements) rather than by their class.
#include "game/app/context/BaseGameContext.h"

namespace ContextLookup {
// The first service of the current context that is a T, or null (no context,
// or no such service).
template <class T>
T* Find() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) return nullptr;
  auto found = context->Registry().GetServicesOfType<T>();
  return found.empty() ? nullptr : found.front();
}
}  // namespace ContextLookup
