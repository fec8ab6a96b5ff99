#pragma once
// Unlocks a gear's avatar the first time the gear is collected, and once per
// player back-fills the avatars of every gear collected before the profile
// items existed. A new avatar stays unseen (the profile entry's badge) until
// the player looks at it.
#include <string>

#include "engine/event/Event.h"
#include "game/kernel/Interfaces.h"
#include "game/meta/menu/profile/PlayerProfileConfig.h"

class PlayerProfileService final : public Interfaces::IService, public IPostInitialization {
 public:
  explicit PlayerProfileService(PlayerProfileConfigSO config) : Config(std::move(config)) {}

  std::string Name() const override { return "PlayerProfileService"; }
  bool IsInitialized() const override { return _isInitialized; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> PostInitializeAsync() override;

  // The avatar of a gear collected for the first time.
  void OnGearUnlocked(ItemNames gear);
  // Runs once per player: later claims come through OnGearUnlocked.
  void SyncUnlockedAvatarsFromAllClaimedGears();

  const PlayerProfileConfigSO Config;

 private:
  bool _isInitialized = false;
  engine::Subscription _gearUnlocked;
};
