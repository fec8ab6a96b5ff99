/*
 * Re-evaluates the badge whenever the profile save reports an item unlocked or seen, holding both
 * subscriptions only from OnEnable to OnDisable.
 */
#include "game/meta/menu/profile/PlayerProfileTabNotifier.h"

#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"

void PlayerProfileTabNotifier::OnEnable() {
  if (PlayerProfileSave* profile = CairnManager::Find<PlayerProfileSave>()) {
    _unlocked = profile->OnItemUnlocked.Subscribe([this] { Refresh(); });
    _seen = profile->OnItemSeen.Subscribe([this] { Refresh(); });
  }
  Refresh();
}

void PlayerProfileTabNotifier::OnDisable() {
  _unlocked.Reset();
  _seen.Reset();
}

void PlayerProfileTabNotifier::Refresh() {
  const PlayerProfileSave* profile = CairnManager::Find<PlayerProfileSave>();
  // Without a save the badge is hidden too.
  SetActive(profile && profile->HasUnseenItems());
}
