#pragma once
// What the player-data layer tells the game above it, for whoever listens.
#include "engine/event/Event.h"

namespace DataEvents {
// A restart replaced the player's records (a log-out, an account deletion,
// another account taken) and the migrations have run on them: the scene's
// keepers of records read them again. The saved timers are read after it.
engine::Event<>& RecordsReloaded();
}  // namespace DataEvents
