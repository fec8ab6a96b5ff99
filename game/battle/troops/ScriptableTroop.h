#pragma once
// The authored definition of one kind of fighting unit, and the one entry
// through which a live troop is created: instantiate the troop template, then
// initialise its controller for a side, a power and two multipliers. The
// player unlocks, levels and evolves it through its base.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "game/battle/troops/ScriptableUnlockableUpgradable.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/data/records/ItemNames.h"
#include "game/items/balancing/BalancingComponents.h"

class TroopController;
class FallingTroopController;
class ScriptableGear;

class ScriptableTroop final : public ScriptableUnlockableUpgradable {
 public:
  // The roles; the enumeration lives with the balancing components that carry it.
  using TroopCategory = ::TroopCategory;

  std::string _nameLocKey;
  bool TargetEnemiesBehind = false;
  bool IgnoreFrozenEnemies = false;
  bool IncludedInLevelGeneration = false;
  engine::Vector2 acceptableLevelRangeForGeneration;
  // Resource paths of the chapters whose fights may use this troop.
  std::vector<std::string> onlyIncludedInTheseScenes;
  std::string DisplaySpriteAlly;
  std::string DisplaySpriteEnemy;
  std::string HeadSprite;
  std::string DisplaySpriteGear;
  std::string DisplaySpriteForUpgradeButton;
  engine::Vector2 AnchoredPositionOffsetForPackDisplay;
  // The item of the gear that produces this troop; the gear definition itself
  // is the item catalogue's (ScriptableGear()).
  ItemNames scriptableGear = ItemNames::UNDEFINED;
  bool ShowFullScreenPopupWhenUnlocked = false;
  bool HideFromFirePit = false;
  bool overrideUnlockCost = false;
  int32_t unlockCostOverride = 15;
  // Resource path of the falling-entity template that drops the troop in.
  std::string fallingTroop;
  // The troop template itself.
  engine::Prefab troopController;
  TroopCategory Category = TroopCategory::None;
  bool _isStunable = true;
  TroopAIModuleData AIModule;

  bool IsStunable() const { return _isStunable; }
  // Reads the template without bringing it to life: `read` gets the root of
  // a copy built under an inactive holder (destroyed at the end of the
  // frame), or null without a template.
  void InspectTemplate(const std::function<void(engine::GameObject*)>& read) const;
  const std::string& Name() const { return ID; }
  // The producing gear in the current context's item catalogue; null without
  // one (no gear named, no catalogue, or the item is not a gear).
  const ::ScriptableGear* ScriptableGear() const;
  // The category the enemy balancing data gives the template's item; the
  // authored `Category` is not consulted. None (and an error) without figures.
  TroopCategory GetEnemyCategory() const;
  std::string GetLocalizedName() const;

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

  // The evolution as the base saves it; on success the producing gear's
  // purchase counter is halved, rounding down.
  bool TryEvolveFree() const override;
  // Saved level plus saved starting level; 0 for a locked definition when
  // `onlyIfUnlocked`.
  int32_t GetLevel(bool onlyIfUnlocked) const;
  int32_t GetAdjustedLevel() const;
  double GetCostForLevel(int32_t level) const { return GetStaticCostForLevel(level); }
  double GetUnlockCost() const;
  // What the upgrades so far cost (0 while locked), with the unlock if asked.
  double GetInvestment(bool includeUnlockCost) const;

  // The static per-level tables at a level clamped into the table; 0 (and an
  // error) while a table is missing or empty.
  static double GetStaticDamageForLevel(int32_t level);
  static double GetStaticHealthForLevel(int32_t level);
  static double GetStaticCostForLevel(int32_t level);
  // A price as the shop shows it: 5 stays 5; otherwise the nearest multiple of
  // 2 below 15 and of 5 from 15, ties to the even multiple.
  static double BeautifyValue(double value);

 private:
  // The item the template's troop carries, found once without waking it.
  mutable std::optional<ItemNames> templateItem_;
};
