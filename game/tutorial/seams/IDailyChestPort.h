#pragma once
// What the tutorials ask of the daily chest.
class IDailyChestPort {
 public:
  virtual ~IDailyChestPort() = default;
  virtual bool IsFeatureEnabled() const = 0;
  // Enabled, and the player stands at exactly its unlock chapter and level.
  virtual bool IsFeatureEnableAndIsUnlockLevel() const = 0;
};
