#pragma once
// A battle of the first arena level with a loadout of authored allies; with
// `enemy`, one custom fight of four grunts and that enemy instead of the
// level's fights.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/flow/sim/SimHost.h"

namespace sim_tests {

inline SimResult Battle(const std::string& loadout, uint64_t seed, const std::string& enemy = {}) {
  ScriptableLevel level;
  EXPECT_TRUE(SimContent::LoadLevel(SimContent::LevelPaths(true).at(0), level));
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
  options.maxFrames = 60 * 60 * 4;
  return SimHost::Run(level, options);
}

}  // namespace sim_tests
