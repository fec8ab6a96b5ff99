#pragma once
// `brassmoor --simulate LEVEL --seed S [--battles N] [--jobs J] [--loadout A,B | --deck FILE] [--boss B]`: N
// headless battles of the progression's level LEVEL (from 1) with seeds S, S+1, ...,
// one JSON line each, printed in seed order as soon as the battle and those
// before it have ended, then a summary line with the wall time and the
// multiple of real time. J processes (at most one per core) share the
// battles; the output is the same.
#include <cstdint>
#include <iosfwd>
#include <string>

struct SimulateArgs {
  int32_t level = 0;  // 1-based
  // The first battle's; battle i has seed + i, wrapping past the largest 64-bit value to 0.
  uint64_t seed = 0;
  int32_t battles = 1;
  int32_t jobs = 1;
  // Wall-clock pacing in frames per second; 0 runs as fast as possible.
  int32_t fps = 0;
  // The board's troops ("Caveman,Viking") and spell gears with their period
  // in seconds ("GearFire@3"): authored troops on the authored progression.
  // Empty: the test stand-ins on the test progression.
  std::string loadout;
  // A GearData record's JSON file: its current deck's troop gears are the
  // board's troops, at their powers, and its total power sets the fights'
  // difficulty (authored progression). Empty: none.
  std::string deck;
  // A JSON file of remote-configuration records keyed by type name, as the
  // publisher's SDK serves them ({"TroopBehavioursABTest": {"NewTroops":
  // ["Vurur"]}}); the records it leaves out keep their defaults. Empty: none.
  std::string remote;
  // A boss troop ("WolfBoss"): the level's fights become that boss's named
  // battle (grunts, then the boss), two minutes at most. Empty: the level's own.
  std::string boss;
};

// The process exit code: 0, or 2 for arguments that name no battle (with a message on `err`).
int RunSimulateCommand(const SimulateArgs& args, std::ostream& out, std::ostream& err);
