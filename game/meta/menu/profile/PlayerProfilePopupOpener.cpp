/*
 * Draws the menu's profile entry and links it to the popup it opens. OnEnable draws the entry from
 * the current profile; once the popup is open, its OnProfileInfoChanged event feeds changes back
 * into UpdateDisplay. The profile manager is looked up through Profiles() at each use and never
 * stored.
 */
#include "game/meta/menu/profile/PlayerProfilePopupOpener.h"

#include "game/data/CairnManager.h"
#include "game/meta/menu/profile/PlayerProfileDisplayHelper.h"

namespace {
PlayerProfileManager* Profiles() {
  CairnManager* cairn = CairnManager::Instance();
  return cairn ? cairn->PlayerProfileManager() : nullptr;
}
}  // namespace

void PlayerProfilePopupOpener::OnEnable() {
  APopupOpener<PlayerProfilePopup>::OnEnable();
  PlayerProfileManager* profiles = Profiles();
  UpdateDisplay(profiles ? profiles->PlayerProfile() : std::nullopt);
  if (_tabNotifier) _tabNotifier->Refresh();
}

void PlayerProfilePopupOpener::OnDisable() {
  APopupOpener<PlayerProfilePopup>::OnDisable();
  _profileChanged.Reset();
}

// Only the name comes from `data`; the avatar is read from the manager's current profile. Without
// either, both stay as they were and just the deck power is drawn.
void PlayerProfilePopupOpener::UpdateDisplay(const std::optional<CairnHttp::PlayerData>& data) {
  if (data) PlayerProfileDisplayHelper::UpdateName(_usernameText.Get(), *data);
  PlayerProfileDisplayHelper::UpdateDeckPower(_deckPowerText.Get());
  PlayerProfileManager* profiles = Profiles();
  if (profiles && profiles->PlayerProfile())
    PlayerProfileDisplayHelper::UpdateAvatar(_avatarIcon.Get(), PlayerProfileDisplayHelper::Catalogue(),
                                             *profiles->PlayerProfile());
}

PopupBuilder<PlayerProfilePopup> PlayerProfilePopupOpener::CreatePopupBuilder() {
  PopupBuilder<PlayerProfilePopup> builder = APopupOpener<PlayerProfilePopup>::CreatePopupBuilder();
  builder.SetBackdrop(BackdropUsage::TriggerEvent);
  engine::Ref<PlayerProfilePopupOpener> self = this;
  builder.OnOpen([self](PlayerProfilePopup* popup) {
    // Records and the profile client are taken afresh at every opening: a reload replaces them.
    popup->Initialize(Profiles(), PlayerProfileDisplayHelper::Catalogue(), CairnManager::Find<PlayerProfileSave>());
    // The popup is initialised even if the entry is gone; only the redraw needs the entry.
    if (!self) return;
    PlayerProfilePopupOpener* opener = self.Get();
    // Assigning replaces the subscription of the opening before, and OnDisable drops it together
    // with the handler's plain pointer.
    opener->_profileChanged = popup->OnProfileInfoChanged.Subscribe(
        [opener](const CairnHttp::PlayerData& data) { opener->UpdateDisplay(data); });
  });
  return builder;
}
