#pragma once
// What the boss quests' conditions ask of the boss mode. The boss mode's
// service implements it and is found in the game context; without one, or
// before it is initialised, neither condition holds.
#include <cstdint>

class IBossQuestProgress {
 public:
  virtual ~IBossQuestProgress() = default;
  // Some boss is unlocked and at its maximum level.
  virtual bool IsAnyBossDefeated() const = 0;
  // Some boss is unlocked and at its maximum level, and its current level is
  // at most its hardcore levels plus `levelsBeyond`.
  virtual bool IsAnyBossAvailable(int32_t levelsBeyond) const = 0;
};
