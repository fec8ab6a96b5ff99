#pragma once
// One fight of a level: the enemies to spawn in order, an optional structure,
// mini-boss or boss, the coins it pays and the gear power of its units. The
// battle progress, the waves and the HUD share one object per fight (the
// waves write its kill counter, the HUD shows it).
#include <cstdint>
#include <vector>

#include "engine/event/Event.h"

class ScriptableTroop;

class FightDetail {
 public:
  struct EnemyDetail {
    EnemyDetail(const ScriptableTroop* character, float delay, bool isBeast)
        : Character(character), Delay(delay), IsBeast(isBeast) {}
    const ScriptableTroop* Character = nullptr;
    double Power = 0;  // set with the fight's gear power
    float Delay = 0;   // seconds from the start of the fight, before the spawn pressure scales it
    bool IsBeast = false;
  };

  explicit FightDetail(int32_t valueOfFight = 0) : ValueOfFight(valueOfFight) {}
  FightDetail(const FightDetail&) = delete;
  FightDetail& operator=(const FightDetail&) = delete;

  std::vector<EnemyDetail> Enemies;
  const ScriptableTroop* Structure = nullptr;
  int32_t ValueOfFight = 0;
  // Authored in custom fights; nothing reads them.
  bool ForceBasicShop = false;
  int32_t FightOffset = 0;
  bool overrideStructureLevel = false;
  int32_t structureLevelOverride = 0;
  int32_t FightLevel = 0;
  double FightGearPower = 0;

  bool HasStructure() const { return Structure != nullptr; }

  int32_t NumberKilled() const { return numberKilled; }
  // Stores the value floored at 0 and announces the value as given.
  void SetNumberKilled(int32_t value) {
    numberKilled = value < 0 ? 0 : value;
    OnNumberKilledChanged.Invoke(value);
  }
  engine::Event<int32_t> OnNumberKilledChanged;

 private:
  int32_t numberKilled = 0;
};
