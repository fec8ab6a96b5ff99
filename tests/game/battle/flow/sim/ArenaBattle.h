#pragma once
// A battle of the first arena level with a loadout of authored allies and
// spell gears ("Caveman,GearFire@3"); with `enemy`, one custom fight of four
// grunts and that enemy instead of the level's fights. And a boss's named
// battle on the same level. `afterFrame`, when given, runs after every frame.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/flow/sim/SimHost.h"

namespace sim_tests {

inline ScriptableLevel ArenaLevel() {
  ScriptableLevel level;
  EXPECT_TRUE(SimContent::LoadLevel(SimContent::LevelPaths(true).at(0), level));
  return level;
}

using AfterFrame = std::function<void(double seconds)>;

inline SimResult Battle(const std::string& loadout, uint64_t seed, const std::string& enemy = {},
                        int64_t maxFrames = 60 * 60 * 4, AfterFrame afterFrame = {}) {
  ScriptableLevel level = ArenaLevel();
  if (!enemy.empty()) {
    auto fight = std::make_shared<FightDetail>(20);
    for (float delay : {0.0f, 1.0f, 2.0f, 3.0f}) fight->Enemies.emplace_back(SimContent::Resolve("ZombieGrunt"), delay, false);
    fight->Enemies.emplace_back(SimContent::Resolve(enemy), 1.5f, false);
    for (auto& e : fight->Enemies) e.Power = 100;
    level.DoUseCustomFights = true;
    level.Fights = {fight};
  }
  SimOptions options;
  options.seed = seed;
  options.miniBosses = SimContent::MiniBosses(true);
  options.allies = SimContent::Loadout(loadout);
  options.spells = SimContent::Spells(loadout);
  options.maxFrames = maxFrames;
  options.afterFrame = std::move(afterFrame);
  return SimHost::Run(level, options);
}

// The arena level made into the boss's named battle, fought by an archer, a caveman and a spartan.
inline SimResult BossBattle(const std::string& boss, uint64_t seed, int64_t maxFrames = SimContent::BossBattleFrames,
                            AfterFrame afterFrame = {}) {
  ScriptableLevel level = ArenaLevel();
  EXPECT_TRUE(SimContent::MakeBossBattle(boss, level));
  SimOptions options;
  options.seed = seed;
  options.allies = SimContent::Loadout("BoneArcher,Caveman,Spartan");
  options.maxFrames = maxFrames;
  options.afterFrame = std::move(afterFrame);
  return SimHost::Run(level, options);
}

}  // namespace sim_tests
