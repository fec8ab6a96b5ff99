#pragma once
// A gear the player can own or be offered: a definition at a level and rank,
// with its balancing cost and production requirement, its rarity order and
// battle power. Two gears are the same gear when their unique ids are equal.
#include <cstdint>
#include <string>

#include "game/meta/collection/ScriptableGear.h"

struct Gear {
  const ScriptableGear* Definition = nullptr;
  int32_t Level = 1;
  int32_t Rank = 1;
  int32_t Cost = 0;
  float ProductionRequirement = 0;
  int32_t RarityOrder = 0;
  double Power = -1;
  std::string UniqueId;

  bool operator==(const Gear& other) const { return UniqueId == other.UniqueId; }
};
