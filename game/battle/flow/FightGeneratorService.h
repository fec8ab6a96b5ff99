#pragma once
// Turns a level into the fights of one battle and gives those fights their
// gear power. Each fight draws from a generator seeded with its index and the
// level's id, so its enemy count and the count of each category are the same
// on every run; the order of categories inside a fight and the mini-boss
// placement come from the caller's other generator (unseeded in the game,
// one of the battle's streams in the simulator). Holds no state.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/random/KnuthRandom.h"
#include "game/kernel/Interfaces.h"
#include "game/battle/flow/FightDetail.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/flow/ScriptableLevel.h"

using Fights = std::vector<std::shared_ptr<FightDetail>>;

class FightGeneratorService final : public Interfaces::IService {
 public:
  static constexpr int32_t BASE_FIGHT_PAYOUT = 20;
  static constexpr int32_t FIGHT_PAYOUT_INCREMENT = 2;

  // What the generator asks of the game mode and the player at the moment of use.
  struct Inputs {
    IGameplayImplementation& mode;
    // The chapter's mini-bosses (empty: none this level).
    const std::vector<const ScriptableTroop*>& allMiniBosses;
    // The schedule says mini-boss and the daily chest allows it, or the debug switch is on.
    bool miniBossLevel = false;
    // The player's levels won: a fourth elite in one fight needs more than 3.
    int32_t levelsWon = 0;
    // Draws that need not repeat from run to run.
    engine::KnuthRandom& unseeded;
    // The category an enemy is grouped by: its balancing category; troops
    // without balancing data (the simulator's test troops) use their authored one.
    ScriptableTroop::TroopCategory (*enemyCategory)(const ScriptableTroop&) = BalancingCategory;
  };
  static ScriptableTroop::TroopCategory BalancingCategory(const ScriptableTroop& troop) {
    return troop.GetEnemyCategory();
  }
  static ScriptableTroop::TroopCategory AuthoredCategory(const ScriptableTroop& troop) { return troop.Category; }

  std::string Name() const override { return "FightGeneratorService"; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  bool IsInitialized() const override { return initialized_; }

  // The fights of `level`, index 0 first. Custom fights come back as the
  // level's own records; generated ones are new.
  static Fights GenerateWaves(const ScriptableLevel& level, const Inputs& inputs);
  // Sets every fight's and enemy's gear power from the deck's total power;
  // returns the level's minimum and maximum gear power.
  static void CalculateWavesPower(const Fights& waves, IGameplayImplementation& mode, double deckPower,
                                  double& minimumGearPower, double& maximumGearPower);

 private:
  bool initialized_ = false;
};
