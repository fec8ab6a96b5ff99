#pragma once
// Runs battles headless and deterministically. The host builds the battle
// scene, seeds the battle's streams and steps the frame loop on a manual
// clock by exactly one fixed step per frame, so game time, the physics step
// and real-time waits all follow the step and never the wall clock. Headless
// policies stand in for the player: the shop buys by a fixed rule, allies
// arrive on a timetable, and a loss is revived a set number of times.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/battle/flow/IBattlePresentation.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/battle/flow/sim/ScriptedSpellCaster.h"

struct SimOptions {
  uint64_t seed = 0;
  // The level's place in the chapter progression (0 first): its difficulty row.
  int32_t progressionLevel = 0;
  double deckPower = 7950;
  int32_t revives = 0;
  // Seconds per frame of the simulation; the battle's result depends on it.
  double step = 1.0 / 60.0;
  int64_t maxFrames = 60 * 60 * 30;
  // Called after every frame with the frame's length: a paced run sleeps
  // here, the simulation never looks at the wall clock.
  std::function<void(double seconds)> afterFrame;
  // The chapter's mini-bosses.
  std::vector<const ScriptableTroop*> miniBosses;
  // The troops the board produces, dropped in turn; empty: the test ally.
  std::vector<const ScriptableTroop*> allies;
  // Each ally's power, parallel to `allies`; empty: the fight's highest gear power for all.
  std::vector<double> allyPowers;
  // The spell gears' casts, at the fight's highest gear power.
  std::vector<SimSpell> spells;
  // The remote configuration the battle reads, as the publisher's SDK serves
  // it (an object keyed by record type name); none: every record's defaults.
  std::optional<engine::json::Json> remote;
  // What shows the battle: none in a simulation; a check that presentation
  // changes no battle installs one.
  std::function<std::unique_ptr<IBattlePresentation>()> presentation;
};

struct SimResult {
  std::string result;  // "win", "loss", "timeout" or "refused" (a level without fights)
  int32_t fightsWon = 0;
  int64_t frames = 0;
  uint64_t digest = 0;
  // Scheduler work still pending after the battle was torn down.
  size_t pendingAfter = 0;
};

namespace SimHost {
// One battle of `level`. Resets the engine
// before and after: nothing of one battle reaches the next.
SimResult Run(const ScriptableLevel& level, const SimOptions& options);
}  // namespace SimHost

// The shipped chapter progressions: the test one (levels of test troops) and
// the authored one (the same levels with the authored troops).
namespace SimContent {
// Paths of the progression's levels, from the assets; empty (logged) when unreadable.
std::vector<std::string> LevelPaths(bool authored = false);
// Loads a level asset; its troops are test troops or authored definitions
// ("Troops/Definitions/<id>"). False (logged) when it cannot.
bool LoadLevel(const std::string& path, ScriptableLevel& level);
// A boss's named battle is at most two minutes long.
inline constexpr int64_t BossBattleFrames = 60 * 120;
// Makes `level` one fight of six grunts at power 100 (the first at once, the
// last at 8 s) before `boss`, which stands where a fight's structure stands.
// False when `boss` names no troop.
bool MakeBossBattle(const std::string& boss, ScriptableLevel& level);
// The chapter's mini-bosses.
std::vector<const ScriptableTroop*> MiniBosses(bool authored = false);
// A test troop of that id, else the authored definition "Troops/Definitions/<id>"; null when neither exists.
const ScriptableTroop* Resolve(const std::string& id);
// Authored troop definitions by name ("Caveman,Viking"); unknown names are logged and left out,
// spell entries ("GearFire@3") skipped.
// The named troops, in order; `unknown` gets the first name that names none.
std::vector<const ScriptableTroop*> Loadout(const std::string& names, std::string* unknown = nullptr);
}  // namespace SimContent
