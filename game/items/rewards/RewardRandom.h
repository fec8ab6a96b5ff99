#pragma once
// The draws of drop tables, behind an interface so that tests can script
// them. Integer ranges exclude the upper end, float ranges include both.
#include <cstdint>

#include "engine/random/Random.h"

class RewardRandom {
 public:
  virtual ~RewardRandom() = default;
  virtual float Range(float min, float max) = 0;
  virtual int32_t Range(int32_t min, int32_t max) = 0;
  // [0, 1].
  virtual float Value() = 0;
};

// Draws from an engine generator (the shared one by default).
class EngineRewardRandom final : public RewardRandom {
 public:
  explicit EngineRewardRandom(engine::SeededRandom& random = engine::Random::Shared()) : _random(random) {}
  float Range(float min, float max) override { return _random.Range(min, max); }
  int32_t Range(int32_t min, int32_t max) override { return _random.Range(min, max); }
  float Value() override { return _random.Value(); }

 private:
  engine::SeededRandom& _random;
};
