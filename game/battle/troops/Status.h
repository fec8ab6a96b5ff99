#pragma once
// A lasting condition on a unit, compared by identity.
#include <cstdint>

enum class StatusType : int32_t { POSSESSION_ALLY = 0, POSSESSION_ENEMY = 1, SLOW = 2 };

class Status {
 public:
  explicit Status(StatusType type) : Type(type) {}
  StatusType Type;
};
