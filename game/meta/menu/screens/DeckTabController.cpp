/*
 * Shows or hides the deck tab's badge by recomputing it from the gear inventory, the upgrade
 * tooltip and the tutorial state. Awake subscribes to summons and gear notification updates, which
 * call Refresh; Start keeps the badge hidden until the tutorial system can be asked.
 */
#include "game/meta/menu/screens/DeckTabController.h"

#include "engine/async/Waits.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/UpgradeTooltip.h"
#include "game/data/tutorial/TutorialHelpers.h"

void DeckTabController::Awake() {
  _gearService = ContextLookup::Find<GearService>();
  if (!_button) _button = GetGameObject().GetComponent<engine::Button>();
  // Nothing records the tap, so the next Refresh may show the badge again.
  if (_button) _click = _button->onClick.Subscribe([this] { SetActive(false); });
  if (auto* bus = ContextLookup::Find<NotificationService>())
    _summoned = bus->Subscribe(NotificationMeta::GearSummoned, [this](NotificationEventData) { Refresh(); });
  if (_gearService) _notifUpdate = _gearService->onNotifUpdate.Subscribe([this] { Refresh(); });
}

void DeckTabController::Start() {
  SetActive(false);
  // The Ref is passed as a parameter, so the coroutine keeps its own copy across frames and ends
  // once the controller is gone.
  StartCoroutine([](engine::Ref<DeckTabController> self) -> engine::Task<> {
    while (self && !TutorialHelpers::IsTutorialSystemInitialized()) co_await engine::NextFrame();
    if (self) self->Refresh();
  }(this));
}

void DeckTabController::Refresh() {
  bool waiting = false;
  // Until the gear service is initialised nothing counts as waiting, and the badge stays hidden.
  if (_gearService && _gearService->IsInitialized())
    for (const auto& gear : _gearService->Inventory())
      if (gear && gear->NotifTag != GearNotifTag::None) {
        waiting = true;
        break;
      }
  const bool tooltipShown = _upgradeTooltip && _upgradeTooltip->GetGameObject().ActiveInHierarchy();
  SetActive(waiting && !tooltipShown && TutorialHelpers::AreMainTutorialsCompleted());
}
