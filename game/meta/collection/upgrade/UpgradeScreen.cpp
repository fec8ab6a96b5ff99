/*
 * Hosts the upgrade modules and keeps at most one of them active, runs the rank-up purchase and
 * wires the buttons of the sacrifice popups. Awake gives the modules the shared preview and a way
 * to close the screen; Initialize then hands them the gear and opens the default one. Switching
 * goes through ActivateModule, which also decides which access buttons can be tapped. A paid
 * rank-up is applied at once, and the two popups that follow only present it; closing the second
 * closes the screen.
 */
#include "game/meta/collection/upgrade/UpgradeScreen.h"

#include "engine/text/Format.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/TabsController.h"

namespace Items::UI {

namespace {

GearService* Service() { return CollectionViews::Service(); }

void SetAccess(AccessControlButton* button, bool unlocked) {
  if (!button) return;
  button->SetHasAccess(unlocked);
  button->UpdateUI();
}

}  // namespace

void UpgradeScreen::Awake() {
  if (_close) _subscriptions.push_back(_close->onClick.Subscribe([this] { CloseScreen(); }));
  for (const auto& module : _modules) {
    if (!module) continue;
    module->SetPreview(_preview.Get());
    module->SetCloseScreen([this] { CloseScreen(); });
    if (!module->AccessButton) continue;
    engine::Ref<UpgradeModule> handle = module;
    _subscriptions.push_back(module->AccessButton->onClick.Subscribe([this, handle](bool unlocked) {
      if (unlocked && handle) ActivateModule(handle.Get());
    }));
  }
}

void UpgradeScreen::Initialize(const GearPtr& gear, std::function<void()> onClose) {
  _upgradingGear = gear;
  _onClose = std::move(onClose);
  if (_preview) _preview->Initialize(gear);
  if (TabsController* tabs = CollectionViews::MenuTabs()) tabs->FadeOut(true);
  // A locked module is not given the gear. The default one is initialised even if it reports
  // itself locked, because it is activated right below.
  for (const auto& module : _modules)
    if (module && gear && (module == _default || !module->LockedCondition(*gear))) module->Initialize(gear);
  // ActivateModule returns early for the module already recorded as active, so the record is
  // cleared first; otherwise a default module left active would not be activated for the new gear.
  _activeModule = nullptr;
  ActivateModule(_default.Get());
}

// Null means no module: it passes the early return, so the modules are deactivated again even if
// none was active.
void UpgradeScreen::ActivateModule(UpgradeModule* active) {
  if (active && active == _activeModule.Get()) return;
  _activeModule = active;
  for (const auto& module : _modules) {
    if (!module || module.Get() == active) continue;
    module->Deactivate();
    SetAccess(module->AccessButton.Get(),
              module == _default || (_upgradingGear && !module->LockedCondition(*_upgradingGear)));
  }
  if (!active) return;
  // The reset must precede Activate, since a module may set its own preview there, as the rank-up
  // module does.
  if (_preview) _preview->ResetPreview();
  active->Activate();
  // The open module's button is switched off; the loop above gives it back once another module
  // takes over.
  SetAccess(active->AccessButton.Get(), false);
}

// Leaves the actual closing to the callback passed to Initialize.
void UpgradeScreen::CloseScreen() {
  ActivateModule(nullptr);
  if (_onClose) _onClose();
}

void UpgradeScreen::OnClose() {
  ::UI::Screen::OnClose();
  ActivateModule(nullptr);
  for (const auto& module : _modules)
    if (module) module->OnClose();
}

void SacrificePopup::Awake() {
  // Close is subscribed here, ahead of the handlers SetMessage adds to the same buttons; the
  // promised order of closing first and confirming second rests on this.
  if (_cancel) _clicks.push_back(_cancel->onClick.Subscribe([this] { Close(); }));
  if (_confirm) _clicks.push_back(_confirm->onClick.Subscribe([this] { Close(); }));
}

void SacrificePopup::SetMessage(const std::string& text, std::function<void()> cancel, std::function<void()> confirm) {
  if (_message) _message->SetText(text);
  if (_cancel) _clicks.push_back(_cancel->onClick.Subscribe(std::move(cancel)));
  if (_confirm) _clicks.push_back(_confirm->onClick.Subscribe(std::move(confirm)));
}

void CannotSacrificePopup::Awake() {
  if (_close) _click = _close->onClick.Subscribe([this] { Close(); });
}

void RankupModule::Initialize(const GearPtr& gear) {
  UpgradeModule::Initialize(gear);
  GearService* service = Service();
  if (!gear || !service) return;
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  // Copied now because OnRankupPurchased needs the record as it was before the gear changed.
  _previewData = *gear->Data;
  _isMaxRank = rules.IsMaxRank(*gear);
  if (_isMaxRank) {
    SetAllActive(_deactivateOnMaxRank, false);
    SetAllActive(_activateOnMaxRank, true);
    if (_maxRankGearView) _maxRankGearView->Initialize(gear);
    return;
  }
  SetAllActive(_activateOnMaxRank, false);
  // A copy shows the next rank without touching the gear: level 20 at rank 2 is previewed as level
  // 1 at rank 3, with star index 2 pulsing.
  GearSerializer next = *gear->Data;
  next.Level = 1;
  next.Rank = static_cast<int16_t>(next.Rank + 1);
  _maxLevel = rules.GetMaxLevel(*gear);
  const bool atMaxLevel = gear->Level() >= _maxLevel;
  if (_purchaseRankup) {
    _purchaseRankup->Initialize(std::shared_ptr<ITransaction>(rules.GetRankupTransaction(*gear)),
                                [this](bool success) { OnRankupPurchased(success); });
    // The rank-up stays blocked until the gear has reached the maximum level of its present rank.
    _purchaseRankup->SetForceBlockPurchase(!atMaxLevel);
  }
  _requirement.Show(gear->Level(), _maxLevel);
  if (_gearView) _gearView->Initialize(gear);
  if (_gearViewEvolved) {
    _gearViewEvolved->Initialize(gear, next);
    PulseStar(_gearViewEvolved->Stars, next.Rank - 1);
  }
}

void RankupModule::Activate() {
  UpgradeModule::Activate();
  if (_preview) _preview->PreviewRankup(_isMaxRank);
  SetAllActive(_deactivateOnMaxRank, !_isMaxRank);
  SetAllActive(_activateOnMaxRank, _isMaxRank);
  if (!_isMaxRank && _upgradingGear) _requirement.Show(_upgradingGear->Level(), _maxLevel);
}

void RankupModule::OnRankupPurchased(bool success) {
  GearService* service = Service();
  if (!service || !_upgradingGear) return;
  if (!success) return CollectionViews::ExplainMissing(_purchaseRankup.Get(), ItemNames::RankToken);
  // The popups open later, so their callbacks keep their own copies of the gear and the old record
  // instead of reading the module's fields.
  const GearPtr gear = _upgradingGear;
  const GearSerializer before = _previewData;
  service->UpgradeSystem().RankUpGear(gear);
  Popup::New<GearRankupAnimationPopup>().SetPriority(0).OnOpen(
      [gear, before](GearRankupAnimationPopup* popup) { popup->Initialize(gear, before); });
  engine::Ref<RankupModule> self(this);
  Popup::New<GearRankupPopup>()
      .SetPriority(1)
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([gear, before](GearRankupPopup* popup) { popup->Initialize(gear, before); })
      .OnClose([self](GearRankupPopup*) {
        if (self) self->CloseScreen();
      });
}

}  // namespace Items::UI
