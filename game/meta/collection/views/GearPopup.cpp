/*
 * Fills a popup from a gear and a mask of wanted buttons, then turns clicks into registered
 * callbacks. The rank and level limits decide whether an upgrade button is unlocked. A click that
 * arrives as locked opens an info popup and leaves this one open, while an unlocked one runs its
 * callback and then closes. Closing runs the actions gathered by RegisterOnClose and drops them.
 */
#include "game/meta/collection/views/GearPopup.h"

#include "engine/ui/Material.h"
#include "game/core/localization/Localization.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/XpBar.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace Items {

namespace {

std::string Translate(const std::string& key) { return Orvane::Distribution::Localization::GetTranslation(key); }

bool Has(GearPopup::Buttons buttons, GearPopup::Buttons flag) {
  return (static_cast<int32_t>(buttons) & static_cast<int32_t>(flag)) != 0;
}

void SetAccess(AccessControlButton& button, bool unlocked) {
  button.SetHasAccess(unlocked);
  button.UpdateUI();
}

}  // namespace

void GearPopup::Awake() {
  if (_rankup) _clicks.push_back(_rankup->onClick.Subscribe([this](bool ok) { OnClickRankup(ok); }));
  if (_levelup) _clicks.push_back(_levelup->onClick.Subscribe([this](bool ok) { OnClickLevelup(ok); }));
  if (_close) _clicks.push_back(_close->onClick.Subscribe([this] { Close(); }));
}

// A null gear leaves the popup as it was. Buttons missing from the mask are hidden, and their
// access state and badge are not updated.
void GearPopup::Initialize(const std::shared_ptr<Gear>& gear, Buttons buttons) {
  if (!gear) return;
  const GearCurves& curves = CollectionViews::Curves();
  if (_gearView) _gearView->Initialize(gear);
  if (_header && gear->Rarity()) _header->SetMaterial(std::make_shared<engine::Material>(gear->Rarity()->CardHeaderMaterial));
  if (_rankup) {
    _rankup->GetGameObject().SetActive(Has(buttons, Buttons::Rankup));
    if (Has(buttons, Buttons::Rankup)) {
      // Unlocked strictly below the maximum: at rank 5 of 5, 5 < 5 is false and the button locks.
      SetAccess(*_rankup, gear->Rank() < curves.GetMaxRank(gear->Rarity()));
      if (_notifRankup) _notifRankup->SetActive(HasFlag(gear->NotifTag, GearNotifTag::CanRankup));
    }
  }
  if (_levelup) {
    _levelup->GetGameObject().SetActive(Has(buttons, Buttons::Levelup));
    if (Has(buttons, Buttons::Levelup)) {
      SetAccess(*_levelup, gear->Level() < curves.GetMaxLevel(*gear->Data, gear->Rarity()));
      if (_notifLevelup) _notifLevelup->SetActive(HasFlag(gear->NotifTag, GearNotifTag::CanLevelup));
    }
  }
  if (_close) _close->GetGameObject().SetActive(Has(buttons, Buttons::Close));
  if (_closeButtonText) _closeButtonText->SetText(Translate("l_close"));
  if (_lock) _lock->GetGameObject().SetActive(false);
  XpBar* bar = _gearView ? _gearView->XpBar.Get() : nullptr;
  // Depends on the access state set above, so it has to come after the level-up block.
  if (bar && _levelup && _levelup->State() == AccessState::Locked) {
    if (bar->Xp) bar->Xp->SetText(Translate("l_max_level"));
    bar->SetFillingUpState(false);
  }
  if (bar) bar->GetGameObject().SetActive(!CollectionViews::IsGxpMode());
}

void GearPopup::Initialize(const ScriptableGear& definition) {
  auto gear = std::make_shared<Gear>(definition.AsGear(1, 1));
  const GearCurves& curves = CollectionViews::Curves();
  // Power is worked out before the shared overload hands the gear to the card.
  gear->Power = curves.GetPower(gear->Rarity(), curves.GetELevel(*gear->Data, gear->Rarity()));
  Initialize(gear, Buttons::Close);
}

// Call it after Initialize, which writes the default caption into the same text.
void GearPopup::SetCloseButtonText(const std::string& text) {
  if (_closeButtonText) _closeButtonText->SetText(text);
}

void GearPopup::SetNewGear() {
  if (_newGearHeader) _newGearHeader->SetActive(true);
}

void GearPopup::RegisterOnClose(std::function<void()> action) {
  if (action) _onClose.push_back(std::move(action));
}

void GearPopup::OnClose() {
  Popup::OnClose();
  // The list is moved out before anything runs, so an action that registers another one adds it
  // for the next close and does not disturb this loop.
  std::vector<std::function<void()>> actions = std::move(_onClose);
  _onClose.clear();
  for (auto& action : actions) action();
}

std::string GearPopup::MaxLevelMessage() const {
  // The rank-up hint needs a button that is both showing and unlocked; otherwise the second line
  // of the message stays empty.
  const bool rankupOpen = _rankup && _rankup->GetGameObject().ActiveSelf() && _rankup->State() == AccessState::Unlocked;
  return Translate("l_max_level_reach") + "\n" + (rankupOpen ? Translate("l_rank_up") + "!" : std::string());
}

void GearPopup::ShowInfo(const std::string& text) {
  // The text is captured by copy, so the callback does not depend on the caller's string still
  // existing.
  Popup::New<InfoPopupController>().OnOpen([text](InfoPopupController* popup) {
    const engine::Vector3 centre = UIManager::ScreenCenter();
    popup->Activate(text, engine::Vector2{centre.x, centre.y});
  });
}

void GearPopup::OnClickLevelup(bool unlocked) {
  if (!unlocked) return ShowInfo(MaxLevelMessage());
  // The callback runs before Close(), so a close action it registers is already in the list when
  // the popup closes.
  if (_onLevelup) _onLevelup();
  Close();
}

void GearPopup::OnClickRankup(bool unlocked) {
  if (!unlocked) return ShowInfo(Translate("l_max_rank_reached"));
  if (_onRankup) _onRankup();
  Close();
}

}  // namespace Items
