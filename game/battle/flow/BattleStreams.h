#pragma once
// One battle seed feeds every random draw of a battle through named streams,
// so the same seed gives the same battle. Simulation code draws only from
// here (and from each unit's own combat stream); presentation draws from
// Effects and never from a simulation stream, so showing more or fewer
// effects cannot change a result. The game seeds a battle from entropy; the
// simulator and tests give the seed.
#include <cstdint>

#include "engine/random/KnuthRandom.h"

namespace BattleStreams {

enum class Stream : int32_t {
  Generation = 0,  // fight contents the level's seeds leave open: category order, mini-boss picks
  Spawn = 1,       // spawn heights and wiggle, launches, fall angles
  Effects = 2,     // presentation only
  Meta = 3,        // revive offers and other choices around the battle
  Spells = 4,      // the draws of spell objects: targets, crits, counts, positions
};

// Reseeds every stream (and the units' combat streams) from the battle seed.
void SetBattleSeed(uint64_t seed);
uint64_t BattleSeed();
// A fresh seed for a battle the player plays: from the device's entropy,
// unless played battles are seeded.
uint64_t NewBattleSeed();
// From now until the engine resets, played battles take their seeds from a
// fixed sequence that starts at `first`, so a played game repeats its battles.
void SeedPlayedBattles(uint64_t first);
// The board's own generator seed for this battle, derived from the battle
// seed apart from every stream: seeding the board draws from no stream.
uint32_t BoardSeed();
engine::KnuthRandom& Get(Stream stream);

// [min, max] in single precision from a stream: min + (max - min) x draw.
float Range(Stream stream, float min, float max);

}  // namespace BattleStreams
