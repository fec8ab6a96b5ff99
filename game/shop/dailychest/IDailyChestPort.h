#pragma once
// What the tutorials ask of the daily chest: whether it is on, and the
// pre-game screen's strip of chest slots with the service behind it.
class DailyChestService;
class DailyChestView;

class IDailyChestPort {
 public:
  virtual ~IDailyChestPort() = default;
  virtual bool IsFeatureEnabled() const = 0;
  // Enabled, and the player stands at exactly its unlock chapter and level.
  virtual bool IsFeatureEnableAndIsUnlockLevel() const = 0;
  // Null while the game has none.
  virtual DailyChestService* Service() const = 0;
  virtual DailyChestView* Strip() = 0;
};
