/*
 * Takes a menu button from locked to open and remembers the opening in UIUnlockSave. Start calls
 * Evaluate, which either shows a saved opening directly, opens the button through OnUnlocked, or
 * locks it and, for a meta lock, subscribes to its opening. OnUnlocked saves first, then plays the
 * popup if it can, and UnlockEnd makes the button usable. While locked, the button is not
 * interactable, so a separate trigger component catches presses and leads them to OnPressedLocked.
 */
#include "game/meta/menu/locks/LockedTabButtonController.h"

#include "engine/async/Waits.h"
#include "engine/text/Guid.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/data/WorldMetaLockManager.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

using Orvane::Distribution::Localization::GetTranslation;

// The press of a button that is not interactable while locked.
class LockedPressTrigger final : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  std::function<void()> onPress;
  void OnPointerDown(engine::PointerEventData&) override {
    if (onPress) onPress();
  }
};

int32_t LevelCounter() {
  const GameParams* params = CairnManager::Find<GameParams>();
  return params ? params->AnalyticsTracking : 0;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

bool LockedTabButtonController::IsUnlocked() const {
  const UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>();
  return unlocks && unlocks->IsUnlocked(uniqueIDForUnlockDisplay);
}

// A missing manager or an id it does not know counts as closed.
bool LockedTabButtonController::MetaLockOpen() const {
  UnlockDetail detail;
  const WorldMetaLockManager* locks = WorldMetaLockManager::Instance();
  return locks && locks->TryGetUnlockDetail(lockID, detail) && detail.IsUnlocked;
}

void LockedTabButtonController::SetInLayout(bool in) {
  if (_layoutElement) _layoutElement->ignoreLayout = !in;
}

void LockedTabButtonController::Start() {
  // Taken out of the layout before Evaluate, because Evaluate may reach ShowUnlocked, which puts
  // it back.
  SetInLayout(false);
  Evaluate();
  _started = true;
}

void LockedTabButtonController::OnEnable() {
  if (_lockForever) return;
  // The meta lock's listener drops its subscription and does nothing more when the button is
  // inactive, so that opening is picked up here. Before Start has run, Evaluate handles this case
  // instead.
  if (_started && !IsUnlocked() && useLockID && MetaLockOpen()) {
    // Opened while this button was away: it opens now, without waiting.
    _metaLock.Reset();
    OnUnlocked();
    return;
  }
  if (!button) return;
  engine::Ref<LockedTabButtonController> self = this;
  // Evaluate, called from Start, is what turns the button off, so a check made right away could
  // still find it interactable. The owner is passed as a parameter because the coroutine's frame
  // keeps parameters alive, while captures would go with the temporary lambda.
  StartCoroutine([](engine::Ref<LockedTabButtonController> owner) -> engine::Task<> {
    co_await engine::NextFrame();
    if (!owner || !owner->button || owner->button->Interactable() || owner->IsUnlock() ||
        owner->button->GetGameObject().GetComponent<LockedPressTrigger>())
      co_return;
    auto* trigger = owner->button->GetGameObject().AddComponent<LockedPressTrigger>();
    trigger->onPress = [owner] {
      if (owner) owner->OnPressedLocked();
    };
  }(self));
}

void LockedTabButtonController::ListenToMetaLock() {
  // Evaluate is public and can run again; this keeps it to one subscription.
  if (_metaLock.Active()) return;
  WorldMetaLockManager* locks = WorldMetaLockManager::Instance();
  if (!locks) return;
  _metaLock = locks->onUnlocked.Subscribe([this](const std::string& key) {
    if (key != lockID) return;
    // Dropped before opening: UnlockEnd calls Unlock on the manager for the same id, and that must
    // not lead back here.
    _metaLock.Reset();
    if (GetGameObject().ActiveInHierarchy()) OnUnlocked();
  });
}

void LockedTabButtonController::Evaluate() {
  if (_lockForever) return;
  if (IsUnlocked()) {
    ShowUnlocked();
    return;
  }
  // With a meta lock the authored numberLevelsToUnlock is overwritten. An open lock gives -99,
  // which even a counter of 0 passes; a closed one gives forceUnlockAfterNumberOfLevels, whose
  // default of 2147483647 in practice leaves only the meta lock. With a plain threshold of 5, a
  // counter of 4 stays locked and 5 opens.
  if (useLockID) {
    if (MetaLockOpen()) numberLevelsToUnlock = -99;
    else {
      numberLevelsToUnlock = forceUnlockAfterNumberOfLevels;
      ListenToMetaLock();
    }
  }
  if (LevelCounter() >= numberLevelsToUnlock) {
    OnUnlocked();
    return;
  }
  ShowLocked();
  if (button) button->SetInteractable(false);
  for (const auto& object : additionalLockItems) SetActive(object, false);
  for (const auto& object : deactivateWhenLocked) SetActive(object, false);
}

// Changes the look only: _isUnlock and the saved state stay as they are.
void LockedTabButtonController::ShowLocked() {
  SetActive(lockedParent, true);
  SetActive(unlockedParent, false);
}

void LockedTabButtonController::ShowUnlocked() {
  for (const auto& object : additionalLockItems) SetActive(object, true);
  for (const auto& object : deactivateWhenLocked) SetActive(object, true);
  SetActive(lockedParent, false);
  SetActive(unlockedParent, true);
  // Set before the event, so a listener that asks IsUnlock gets the new state.
  _isUnlock = true;
  _onUnlockEvent.Invoke(true);
  SetInLayout(true);
}

void LockedTabButtonController::OnUnlocked() {
  // Saved before the popup, so if the popup is cut short, the next Evaluate shows the button open
  // without playing it again.
  if (UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>()) unlocks->Unlock(uniqueIDForUnlockDisplay);
  // The popup is tried once per object; a further call, even while it is still pending, goes
  // straight to UnlockEnd.
  if (!_shouldShowFeatureUnlockPopup || _didShowPopup || !GetGameObject().ActiveInHierarchy() ||
      !Popup::CanOpen<FeatureUnlockedPopup>()) {
    UnlockEnd();
    return;
  }
  _didShowPopup = true;
  engine::Ref<LockedTabButtonController> self = this;
  Popup::New<FeatureUnlockedPopup>(engine::Guid::NewGuid().ToString(), true)
      .SetPriority(1)
      .OnOpen([self](FeatureUnlockedPopup* popup) {
        if (!self) return;
        // The button keeps its locked look until the icon has landed.
        self->ShowLocked();
        engine::Ref<FeatureUnlockedPopup> opened = popup;
        self->StartCoroutine([](engine::Ref<LockedTabButtonController> owner,
                                engine::Ref<FeatureUnlockedPopup> flight) -> engine::Task<> {
          co_await engine::NextFrame();
          co_await engine::NextFrame();
          // Either object may have gone during the two frames waited.
          if (!owner || !flight) co_return;
          // The callback runs when the flight lands, before the popup closes; UnlockEnd follows
          // once Activate has finished, which also happens if the flight was killed.
          co_await flight->Activate(GetTranslation(owner->_featureUnlockTextLocKey),
                                    owner->unlockedFeatureTargetImage.Get(),
                                    [owner] {
                                      if (owner) owner->_onFeatureUnlockPopupCloseCallback.Invoke();
                                    },
                                    owner->overrideUnlockedFeatureTargetSprite);
          if (owner) owner->UnlockEnd();
        }(self, opened));
      });
}

void LockedTabButtonController::UnlockEnd() {
  ShowUnlocked();
  // A button opened by its level count opens the meta lock too. With
  // forceUnlockAfterNumberOfLevels at 20, a counter of 20 opens both.
  if (useLockID)
    if (WorldMetaLockManager* locks = WorldMetaLockManager::Instance()) locks->Unlock(lockID);
  // The trigger goes before the button becomes interactable, so presses no longer bring up the
  // lock reason.
  if (button)
    if (auto* trigger = button->GetGameObject().GetComponent<LockedPressTrigger>()) engine::Object::Destroy(trigger);
  if (button) button->SetInteractable(true);
}

void LockedTabButtonController::LockThisForever() {
  // This flag makes Evaluate, OnEnable and OnPressedLocked return early. UIUnlockSave is not
  // touched, so IsUnlocked can still answer true.
  _lockForever = true;
  _isUnlock = false;
  _onUnlockEvent.Invoke(false);
  if (button) engine::Object::Destroy(button.Get());
  ShowLocked();
  for (const auto& object : additionalLockItems) SetActive(object, false);
  for (const auto& object : deactivateWhenLocked) SetActive(object, false);
  SetInLayout(false);
}

void LockedTabButtonController::OnPressedLocked() {
  if (_lockForever) return;
  const auto now = static_cast<float>(engine::Time::time());
  // Measured from the last handled press: of presses at 10.0, 10.3 and 10.6, the second is dropped
  // and the third is shown, being 0.6 after the first.
  if (_lastClickTime && now - *_lastClickTime < kPressInterval) return;
  _lastClickTime = now;
  const engine::Vector3 at3 = GetTransform().Position();
  const engine::Vector2 at{at3.x, at3.y};
  // Each filler below copies the values it needs, so it does not depend on this button when the
  // popup opens.
  std::function<void(InfoPopupController*)> fill;
  if (!overrideLockReasonDisplay) {
    // For a meta lock this is the level that Evaluate stored, not the authored one.
    const int32_t level = numberLevelsToUnlock;
    fill = [level, at](InfoPopupController* popup) { popup->ActivateChapterUnlock(level, at); };
  } else if (overrideLockType == OverrideLockType::CustomString) {
    const std::string text = GetTranslation(localizationKeyForLockOverride);
    fill = [text, at](InfoPopupController* popup) { popup->Activate(text, at); };
  } else if (overrideLockType == OverrideLockType::CustomLevel) {
    const int32_t level = overrideLevel;
    fill = [level, at](InfoPopupController* popup) { popup->ActivateChapterUnlock(level, at); };
  } else {
    return;
  }
  Popup::New<InfoPopupController>(engine::Guid::NewGuid().ToString(), true)
      .SetBackdrop(BackdropUsage::None)
      .OnOpen(std::move(fill));
}
