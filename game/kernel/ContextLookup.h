#pragma once
// Optional services of the current context: null when there is no context or
// the context has no such service (a headless battle's context, a test's).
#include <type_traits>

#include "game/kernel/BaseGameContext.h"

namespace ContextLookup {
// A service class is found in its own slot; an interface (which a later
// subsystem's service implements) by the first registered service that is one.
template <class T>
T* Find() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) return nullptr;
  if constexpr (std::is_base_of_v<Interfaces::IService, T> && !std::is_abstract_v<T>)
    return context->Registry().FindService<T>();
  else
    return context->Registry().FindFirstOfType<T>();
}
}  // namespace ContextLookup
