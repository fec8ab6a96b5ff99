#pragma once
// The profile entry of the menu: the player's name, deck power and avatar,
// the badge of unseen items, and the button that opens the profile popup.
// Before the online profile exists (not fetched yet, or offline) it shows the
// deck power alone and the popup opens with nothing to rename.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/profile/PlayerProfilePopup.h"
#include "game/meta/menu/profile/PlayerProfileTabNotifier.h"
#include "game/ui/screens/APopupOpener.h"

class PlayerProfilePopupOpener final : public APopupOpener<PlayerProfilePopup> {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _usernameText;
  engine::Ref<engine::Text> _deckPowerText;
  engine::Ref<engine::Image> _avatarIcon;
  engine::Ref<PlayerProfileTabNotifier> _tabNotifier;

  void UpdateDisplay(const std::optional<CairnHttp::PlayerData>& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  PopupBuilder<PlayerProfilePopup> CreatePopupBuilder() override;

 private:
  engine::Subscription _profileChanged;
};
