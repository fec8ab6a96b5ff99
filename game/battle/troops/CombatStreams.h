#pragma once
// Every unit draws its combat randomness (dodges, crits, picks) from a stream of
// its own, seeded from the battle seed and the unit's spawn serial: the same
// battle seed gives every unit the same draws whatever else runs, and nothing
// here touches the engine's shared generator.
#include <cstdint>

#include "engine/random/Random.h"

namespace CombatStreams {

// Starts a battle's streams: serials restart at 0.
void SetBattleSeed(uint64_t seed);
uint64_t BattleSeed();
// The next unit's serial, in spawn order.
uint32_t NextSpawnSerial();
// The combat stream of the unit with this serial.
engine::SeededRandom StreamFor(uint32_t serial);

}  // namespace CombatStreams
