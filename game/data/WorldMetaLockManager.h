#pragma once
// The meta locks: named, saved flags the meta game opens once a milestone is
// reached, read by other features. Only their loading from MetaSave is here:
// at creation, and again after the player's records were reloaded (another
// account's records replace the old objects).
#include <optional>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/data/records/CollectionRecords.h"

class WorldMetaLockManager final : public engine::Behaviour {
 public:
  static constexpr const char* CustomGearsKey = "CustomGears";
  static constexpr const char* IAPShopKey = "IAPShop";
  static constexpr const char* RankOffers = "RankOffers";

  static WorldMetaLockManager* Instance();

  // The start-up step: claims the singleton, then reads the saved unlock
  // details (entries without a key are skipped).
  void Load();
  bool TryGetUnlockDetail(const std::string& key, UnlockDetail& detail) const;
  // Marks the lock open at the current level counter, announces it and saves
  // MetaSave; nothing when it is open already.
  void Unlock(const std::string& key);

  engine::Event<const std::string&> onUnlocked;

 protected:
  // Loads, and loads again whenever the player's records were reloaded.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _recordsReloaded;
  tsl::ordered_map<std::string, UnlockDetail> metaLockDetails;
};
