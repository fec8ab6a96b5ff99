/*
 * Turns collected gears into unlocked avatars in the player's profile save. InitializeAsync
 * listens for newly unlocked gears and PostInitializeAsync back-fills those claimed earlier; both
 * paths find the avatar by the id of an item linked to the gear.
 */
#include "game/meta/menu/profile/PlayerProfileService.h"

#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/kernel/ContextLookup.h"

engine::Task<> PlayerProfileService::InitializeAsync(IInitializeData*) {
  // A second call must not subscribe again.
  if (_isInitialized) co_return;
  if (auto* bus = ContextLookup::Find<NotificationService>())
    _gearUnlocked = bus->Subscribe(NotificationMeta::NewGearUnlocked, [this](NotificationEventData data) {
      OnGearUnlocked(static_cast<ItemNames>(data.GetValue<int32_t>("gearId")));
    });
  _isInitialized = true;
}

engine::Task<> PlayerProfileService::PostInitializeAsync() {
  SyncUnlockedAvatarsFromAllClaimedGears();
  co_return;
}

void PlayerProfileService::OnGearUnlocked(ItemNames gear) {
  PlayerProfileSave* profile = CairnManager::Find<PlayerProfileSave>();
  if (!profile) return;
  // A scratch item with just its gear set yields the id to look up; a gear without an avatar in
  // the catalogue unlocks nothing.
  PlayerProfileItemSO avatar;
  avatar.LinkedGear = gear;
  // Stays unseen even when authored as unlocked by default: it is new to this player.
  if (Config.GetAvatarById(avatar.GetId())) profile->UnlockItem(avatar.GetId(), PlayerProfileItemType::Avatar);
}

void PlayerProfileService::SyncUnlockedAvatarsFromAllClaimedGears() {
  PlayerProfileSave* profile = CairnManager::Find<PlayerProfileSave>();
  if (!profile || profile->hasCompletedInitialSync) return;
  const SummonSave* summons = CairnManager::Find<SummonSave>();
  if (!summons) return;  // the back-fill runs again at the next start
  for (int32_t claimed : summons->AlreadyClaimedItems) {
    PlayerProfileItemSO link;
    link.LinkedGear = static_cast<ItemNames>(claimed);
    const PlayerProfileItemSO* avatar = Config.GetAvatarById(link.GetId());
    if (!avatar) continue;
    profile->UnlockItem(link.GetId(), PlayerProfileItemType::Avatar);
    // An avatar unlocked by default is no news to the player, so the back-fill keeps it off the
    // unseen badge.
    if (avatar->UnlockedByDefault) profile->MarkAsSeen(link.GetId(), PlayerProfileItemType::Avatar);
  }
  // Set after the whole list, so that later calls return at the first check.
  profile->MarkInitialSyncComplete();
}
