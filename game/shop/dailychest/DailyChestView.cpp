/*
 * Draws the row of chest slots from the service's current data and keeps it current. The first
 * Initialize that finds a service sets visibility and, with the feature on, spawns one view per
 * slot and subscribes to the reset timer and to the opened and upgraded events; each event redraws
 * the slot it names, and a reset redraws the whole row. A tap on a slot reads the service again
 * and leads either to the chest popup or back to the strip's shared tooltip.
 */
#include "game/shop/dailychest/DailyChestView.h"

#include <string>

#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerExtension.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/WarningPopup.h"

namespace {

DailyChestService* Service() { return ContextLookup::Find<DailyChestService>(); }

std::string Translated(const char* key) { return Orvane::Distribution::Localization::GetTranslation(key); }

// A translation with the time left of the reset in its "{0}".
std::string WithTimeLeft(const char* key, const Timer& timer) {
  return engine::Strings::Format(Translated(key), TimerExtension::Format(timer));
}

void Show(std::vector<engine::Ref<engine::GameObject>>& group, bool shown) {
  for (auto& object : group)
    if (object) object->SetActive(shown);
}

}  // namespace

void DailyChestSlotView::Awake() {
  if (_button) _click = _button->onClick.Subscribe([this] { OnClick(); });
}

// Also runs again on a view already in use, after an opened or upgraded event or a reset. That is
// harmless because the click is subscribed in Awake, so repeated calls replace the callback and
// redraw without stacking handlers.
void DailyChestSlotView::Initialize(int32_t slotIndex, OpenToolTip openToolTipAt) {
  _slotIndex = slotIndex;
  _openToolTipAt = std::move(openToolTipAt);
  UpdateView();
}

void DailyChestSlotView::HideAll() {
  Show(_locked, false);
  Show(_unLocked, false);
  Show(_hasChest, false);
  Show(_cosumed, false);
  if (_chestWithUpgradeAvailable) _chestWithUpgradeAvailable->SetActive(false);
  if (_chestWithoutUpgradeAvailable) _chestWithoutUpgradeAvailable->SetActive(false);
}

void DailyChestSlotView::UpdateView() {
  DailyChestService* service = Service();
  // Leaving before HideAll keeps the previous look when there is no service, instead of blanking
  // the slot.
  if (!service) return;
  const auto [slot, chest] = service->GetSlotData(_slotIndex);
  // Each case below only turns on its own groups, so the groups of the former status have to go
  // off first; otherwise a slot that went from holding a chest to consumed would show both looks.
  HideAll();
  auto icons = [&](const std::string& sprite) {
    for (auto& icon : _itemIcons)
      if (icon) icon->sprite = sprite;
  };
  switch (slot.Status) {
    case SlotStatus::Consumed:
      Show(_cosumed, true);
      if (chest) icons(chest->ChestSO().OpenedState);
      break;
    case SlotStatus::Unlocked: {
      if (!chest) {
        Show(_unLocked, true);
        break;
      }
      Show(_hasChest, true);
      icons(chest->ChestSO().MiniIcon);
      // Only there to satisfy the call below; the value is not read afterwards.
      int32_t attempt = -1;
      const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
      // The upgrade mark needs both a possible attempt and at least one gem. A chest that can be
      // upgraded with 0 gems in stock gets the other mark, and a missing currency service counts
      // the same as having none.
      const bool available = service->CanUpgradeChestAtSlot(_slotIndex, attempt) && currencies &&
                             currencies->GetAmount(ItemNames::BossGem) > 0;
      if (_chestWithUpgradeAvailable) _chestWithUpgradeAvailable->SetActive(available);
      if (_chestWithoutUpgradeAvailable) _chestWithoutUpgradeAvailable->SetActive(!available);
      break;
    }
    case SlotStatus::Locked: Show(_locked, true); break;
  }
}

// Forces the empty look without asking the service; the next UpdateView replaces it with the
// slot's real state.
void DailyChestSlotView::SetEmpty() {
  HideAll();
  Show(_unLocked, true);
}

void DailyChestSlotView::OnClick() {
  DailyChestService* service = Service();
  if (!service || !_openToolTipAt) return;
  // The tap is judged by fresh data, not by what is drawn, so a look that is out of date cannot
  // lead to the wrong action. A locked slot matches none of the branches and ignores the tap.
  const auto [slot, chest] = service->GetSlotData(_slotIndex);
  if (slot.Status == SlotStatus::Consumed) _openToolTipAt(ToolTipType::REFRESH_TIMER, GetTransform());
  else if (slot.Status == SlotStatus::Unlocked && chest) OpenChestPopup(*service);
  else if (slot.Status == SlotStatus::Unlocked) _openToolTipAt(ToolTipType::PLAY_TO_EARN, GetTransform());
}

void DailyChestSlotView::OpenChestPopup(DailyChestService& service) {
  const int32_t slot = _slotIndex;
  // The popup can outlive this view, so the close handler holds a reference it can test instead of
  // a bare this, and the slot index is copied for the open handler.
  engine::Ref<DailyChestSlotView> self = this;
  Popup::New<DailyChestPopup>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([&service, slot](DailyChestPopup* popup) { popup->Initialize(service, slot); })
      .OnClose([self](DailyChestPopup*) {
        if (self) self->UpdateView();
      });
}

void DailyChestView::Awake() { TutorialPort<IDailyChestPort>::Install(this); }

// Takes the strip away from the tutorials and ends the subscriptions, whose handlers capture this
// and must not run after the view is gone.
void DailyChestView::OnDestroy() {
  TutorialPort<IDailyChestPort>::Uninstall(this);
  _timerUpdates.Reset();
  _timerReset.Reset();
  _opened.Reset();
  _upgraded.Reset();
}

bool DailyChestView::IsFeatureEnabled() const {
  const DailyChestService* service = Service();
  return service && service->IsFeatureEnabled();
}

// The leading :: picks the file's helper; without it the method would call itself without end.
DailyChestService* DailyChestView::Service() const { return ::Service(); }

bool DailyChestView::IsFeatureEnableAndIsUnlockLevel() const {
  const DailyChestService* service = Service();
  return service && service->IsFeatureEnableAndIsUnlockLevel();
}

void DailyChestView::Initialize() {
  DailyChestService* service = Service();
  // The flag is set only once a service is found, so a call that comes too early can be repeated.
  // After that, further calls return here, and the subscriptions keep the slots up to date.
  if (!service || _isInitialized) return;
  _isInitialized = true;
  // Invisible and deaf to taps until the feature's lock is recorded (the tutorial reveals it).
  const bool shown = service->IsUiEnabled();
  if (_canvasGroup) {
    _canvasGroup->alpha = shown ? 1.0f : 0.0f;
    _canvasGroup->interactable = shown;
    _canvasGroup->blocksRaycasts = shown;
  }
  if (!service->IsFeatureEnabled()) return;
  SpawnSlots();
  ListenToResetTimer();
  _opened = service->onChestOpenAtSlot.Subscribe([this](int32_t slot) { InitializeSlot(slot); });
  _upgraded = service->onChestUpgradeAtSlot.Subscribe([this](int32_t slot) { InitializeSlot(slot); });
}

void DailyChestView::SpawnSlots() {
  if (!_slotContainer) return;
  // The children are listed in full before the first is destroyed, so the loop does not walk a
  // list that changes under it.
  const std::vector<engine::Transform*> old = _slotContainer->Children();
  for (engine::Transform* child : old) engine::Object::Destroy(&child->GetGameObject());
  _slotViews.clear();
  const int32_t count = Service()->SlotCount();
  for (int32_t slot = 0; slot < count; ++slot) {
    auto* view = engine::Instantiate<DailyChestSlotView>(_slotViewPrefab, _slotContainer.Get());
    // The view goes into the list first because InitializeSlot finds it there by index.
    _slotViews.emplace_back(view);
    InitializeSlot(slot);
  }
}

void DailyChestView::InitializeSlot(int32_t slot) {
  // Slot numbers also arrive from service events, so one without a view is ignored: with three
  // views, 0 to 2 pass and 3 or -1 return here.
  if (slot < 0 || static_cast<size_t>(slot) >= _slotViews.size() || !_slotViews[slot]) return;
  _slotViews[slot]->Initialize(slot, [this](ToolTipType type, engine::Transform& target) { OpenTooltipAt(type, target); });
}

void DailyChestView::ListenToResetTimer() {
  DailyChestService* service = Service();
  if (!service || !service->ResetTimer) return;
  // Assigning over the members replaces the subscriptions to the previous period's timer, which is
  // why OnReset can simply call this method again.
  _timerUpdates = service->ResetTimer->onUpdate.Subscribe([this](Timer& timer) { UpdateTimer(timer); });
  _timerReset = service->ResetTimer->onComplete.Subscribe([this](Timer&) { OnReset(); });
  // Fills in the countdown at once instead of leaving the text blank or old until the timer's next
  // update.
  UpdateTimer(*service->ResetTimer);
}

void DailyChestView::UpdateTimer(Timer& timer) {
  if (_refreshTimer) _refreshTimer->SetText(WithTimeLeft("l_chest_refresh_in", timer));
  // The tooltip's text is shared by both kinds, so the countdown is written only while the last
  // one opened was the refresh kind; otherwise each tick would overwrite the play-to-earn text.
  if (_toolTipType == ToolTipType::REFRESH_TIMER && _toolTipText)
    _toolTipText->SetText(WithTimeLeft("l_new_chest_refresh_in", timer));
}

// The service has started the next period's timer before this runs.
void DailyChestView::OnReset() {
  // The finished timer will not count the new period, so the strip moves to the service's current
  // one before redrawing the slots.
  ListenToResetTimer();
  for (int32_t slot = 0; slot < static_cast<int32_t>(_slotViews.size()); ++slot) InitializeSlot(slot);
}

void DailyChestView::OpenTooltipAt(ToolTipType type, engine::Transform& target) {
  if (!_toolTip) return;
  // Lifts the tooltip from the target's position by half its height plus the fixed offset: a slot
  // 120 high gives 60 + 30 = 90 above. A target that is not a RectTransform has no size to read
  // and gets the 30 alone.
  const float halfHeight = [&] {
    auto* rect = dynamic_cast<engine::RectTransform*>(&target);
    return rect ? rect->SizeDelta().y / 2 : 0.0f;
  }();
  const engine::Vector3 at = target.Position();
  _toolTip->SetPosition({at.x, at.y + halfHeight + TOOL_TIP_POSITION_Y_OFFSET, at.z});
  DailyChestService* service = Service();
  if (_toolTipText) {
    if (type == ToolTipType::PLAY_TO_EARN) _toolTipText->SetText(Translated("l_play_to_earn_chest"));
    else if (service && service->ResetTimer) _toolTipText->SetText(WithTimeLeft("l_new_chest_refresh_in", *service->ResetTimer));
  }
  _toolTip->GetGameObject().SetActive(true);
  _toolTipType = type;
  engine::Ref<engine::Transform> toolTip = _toolTip;
  // The empty popup stands in for a close button: the tooltip is hidden when that popup closes.
  // The handler holds its own reference and tests it, as the strip may be gone by then.
  Popup::New<EmptyPopup>().SetBackdrop(BackdropUsage::TriggerEvent).OnClose([toolTip](EmptyPopup*) {
    if (toolTip) toolTip->GetGameObject().SetActive(false);
  });
}
