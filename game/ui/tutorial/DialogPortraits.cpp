/*
 * Holds a single replaceable portrait lookup and empties it on engine reset.
 */
#include "game/ui/tutorial/DialogPortraits.h"

#include "engine/loop/Player.h"

namespace DialogPortraits {

namespace {

// A function-local static is created on first use, whichever source file calls first.
Lookup& Current() {
  static Lookup lookup;
  return lookup;
}

const bool resetHooked = [] {
  engine::AddResetHook([] { Current() = nullptr; });
  return true;
}();

}  // namespace

void SetLookup(Lookup lookup) { Current() = std::move(lookup); }

std::optional<std::string> IconOf(int32_t item) {
  return Current() ? Current()(item) : std::nullopt;
}

}  // namespace DialogPortraits
