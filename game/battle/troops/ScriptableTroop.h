#pragma once
// The authored definition of one kind of fighting unit, and the one entry
// through which a live troop is created: instantiate the troop template, then
// initialise its controller for a side, a power and two multipliers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "game/battle/skillsystem/TroopAIModule.h"
#include "game/items/ItemNames.h"
#include "game/items/balancing/BalancingComponents.h"

class TroopController;
class FallingTroopController;

class ScriptableTroop {
 public:
  // The roles; the enumeration lives with the balancing components that carry it.
  using TroopCategory = ::TroopCategory;

  std::string ID;
  std::string _nameLocKey;
  bool TargetEnemiesBehind = false;
  bool IgnoreFrozenEnemies = false;
  bool IncludedInLevelGeneration = false;
  engine::Vector2 acceptableLevelRangeForGeneration;
  std::string DisplaySpriteAlly;
  std::string DisplaySpriteEnemy;
  std::string HeadSprite;
  std::string DisplaySpriteGear;
  bool HideFromFirePit = false;
  // Resource path of the falling-entity template that drops the troop in.
  std::string fallingTroop;
  // The troop template itself.
  engine::Prefab troopController;
  TroopCategory Category = TroopCategory::None;
  bool _isStunable = true;
  TroopAIModuleData AIModule;

  bool IsStunable() const { return _isStunable; }
  // The enemy balancing data's category of the template's kind; the authored
  // Category plays no part. None (logged) when the data has no troop
  // component for the kind.
  TroopCategory GetEnemyCategory() const;
  // Reads the template without bringing it to life: `read` gets the root of
  // a copy built under an inactive holder (destroyed at the end of the
  // frame), or null without a template.
  void InspectTemplate(const std::function<void(engine::GameObject*)>& read) const;
  const std::string& Name() const { return ID; }

  // A new, uninitialised troop from the template; null (and an error) without one.
  TroopController* InstantiateTroop() const;
  TroopController* InitializeTroop(TroopController* troop, bool isAlly, double power, float healthMultiplier,
                                   float damageMultiplier) const;
  TroopController* InstantiateAndInitializeTroop(bool isAlly, double power, float healthMultiplier = 1,
                                                 float damageMultiplier = 1) const;
  // A falling body from the `fallingTroop` template that turns into this
  // troop where it lands; null when the definition has no falling template
  // (the caller then places the troop itself).
  FallingTroopController* InstantiateAndInitializeFallingTroop(bool isAlly, double power, float healthMultiplier,
                                                               float damageMultiplier) const;

  // The static per-level tables at a level clamped into the table; 0 (and an
  // error) while a table is missing or empty.
  static double GetStaticDamageForLevel(int32_t level);
  static double GetStaticHealthForLevel(int32_t level);
  static double GetStaticCostForLevel(int32_t level);
  // A price as the shop shows it: 5 stays 5; otherwise the nearest multiple of
  // 2 below 15 and of 5 from 15, ties to the even multiple.
  static double BeautifyValue(double value);

 private:
  // The template's kind, read once: templates never change.
  mutable std::optional<ItemNames> templateItem_;
};
