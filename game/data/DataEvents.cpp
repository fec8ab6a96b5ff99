/*
 * Hands out one shared event and has an engine reset hook clear it.
 */
#include "game/data/DataEvents.h"

#include "engine/loop/Player.h"

namespace DataEvents {
namespace {
engine::Event<>& RecordsReloadedEvent() {
  // Built on first call, so static initialisers in other files can use it in any order.
  static engine::Event<> event;
  return event;
}
const bool recordsReloadedResetHooked = [] {
  engine::AddResetHook([] { RecordsReloadedEvent().Clear(); });
  return true;
}();
}  // namespace

engine::Event<>& RecordsReloaded() { return RecordsReloadedEvent(); }
}  // namespace DataEvents
