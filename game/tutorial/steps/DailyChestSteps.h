#pragma once
// The daily chest's introduction: the feature unlocked with its first chest
// dropping into the strip, then the player's hand led to the chest's slot,
// through its upgrades (every one made to succeed) and to its opening. The
// strip and its service are reached through the daily-chest port; a step
// that cannot find them fails, ending the tutorial's run.
#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/records/ItemNames.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/steps/InteractionSteps.h"

class DailyChestPopup;
class DailyChestService;
class GameProgressManager;

// Prepares the level that unlocks the daily chest: a boss on its last fight
// when it has none, its chest and gem drops forced, and, for a deck weaker
// than the level asks, every enemy's power lowered by `_powerMultiplier`.
// The boss is a troop definition's resource path.
class DailyChestUnlockLevelStep final : public ATutorialStep {
 public:
  std::string _bossToForce;
  int32_t _gemOverride = 2;
  ItemNames _chestOverride = ItemNames::ChestWood;
  float _powerMultiplier = 0.25f;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = DailyChestUnlockLevelStep;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_bossToForce", &S::_bossToForce),
                                                   Field("_gemOverride", &S::_gemOverride),
                                                   Field("_chestOverride", &S::_chestOverride),
                                                   Field("_powerMultiplier", &S::_powerMultiplier)});
  }

 private:
  static void RefreshUI();
  void MakeLevelEasier(GameProgressManager& progress) const;
};

// Records the feature's unlock, plays the feature-unlocked popup whose icon
// lands on the first slot, and ends when that popup has closed; the player
// holds a chest afterwards.
class DailyChestUnlockStep final : public ATutorialStep {
 public:
  std::string _featureUnlockTextLocKey = "l_daily_chest";
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_featureUnlockTextLocKey", &DailyChestUnlockStep::_featureUnlockTextLocKey)});
  }
};

// Opens the popup of the first slot holding a chest (unless a chest popup is
// already open) by guiding the tap to its slot, then hands the open popup to
// the derived step. Without a chest it ends at once.
class DailyChestPopupStep : public ATutorialStep {
 public:
  TutorialUISystem::FingerType _fingerTypeOnChest = TutorialUISystem::FingerType::Show;
  AuthoredVector3 _positionFingerOnChest;
  AuthoredVector3 _rotationFingerOnChest;
  AuthoredVector3 _scaleFingerOnChest{1, 1, 1};

  engine::Task<> Execute(TutorialSystem& system) override;

  static constexpr const char* DailyChestTarget = "UIDailyChest";

 protected:
  static constexpr auto ChestFingerFields() {
    using engine::json::Field;
    return std::tuple{Field("_fingerTypeOnChest", &DailyChestPopupStep::_fingerTypeOnChest),
                      Field("_positionFingerOnChest", &DailyChestPopupStep::_positionFingerOnChest),
                      Field("_rotationFingerOnChest", &DailyChestPopupStep::_rotationFingerOnChest),
                      Field("_scaleFingerOnChest", &DailyChestPopupStep::_scaleFingerOnChest)};
  }
  virtual engine::Task<> OnPopupOpened(TutorialSystem& system, DailyChestService& service, DailyChestPopup& popup) = 0;

 private:
  engine::Task<> OpenPopup(TutorialSystem& system, int32_t chestIndex);
};

// Tops up the upgrade gems for `_loopCount` upgrades, then guides one
// upgrade after the other of the popup's chest while upgrades and gems are
// left, every attempt certain to succeed. `_loopCount` counts down on the
// step itself: a second run guides only what is left.
class DailyChestUpgradeStep final : public DailyChestPopupStep, public FingerLook {
 public:
  int32_t _loopCount = 2;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), ChestFingerFields(), LookFields(),
                          std::tuple{engine::json::Field("_loopCount", &DailyChestUpgradeStep::_loopCount)});
  }

 protected:
  engine::Task<> OnPopupOpened(TutorialSystem& system, DailyChestService& service, DailyChestPopup& popup) override;
};

// Guides the tap to the popup's open button.
class DailyChestOpenStep final : public DailyChestPopupStep, public FingerLook {
 public:
  static constexpr auto Fields() { return std::tuple_cat(BaseFields(), ChestFingerFields(), LookFields()); }

 protected:
  engine::Task<> OnPopupOpened(TutorialSystem& system, DailyChestService& service, DailyChestPopup& popup) override;
};

namespace DailyChestSteps {
void RegisterTypes();
}  // namespace DailyChestSteps
