/*
 * Works out whether a feature is locked, foreshadowed or unlocked and shows that on its
 * AccessControlButton. While enabled, the locker is registered with FeatureUnlockerService, which
 * keeps the unlock record. CheckUnlock tells whether an unlock is due, TryUnlock records it and
 * may hand back a popup request, and OnUnlockComplete finishes it after the popup, or at once
 * without one. LevelFeatureLocker supplies the conditions by comparing a level counter with its
 * thresholds.
 */
#include "game/meta/menu/locks/FeatureLocker.h"

#include "engine/async/Waits.h"
#include "engine/text/Guid.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

using Orvane::Distribution::Localization::GetTranslation;

FeatureUnlockerService* Unlocker() { return ContextLookup::Find<FeatureUnlockerService>(); }

int32_t LevelCounter() {
  const GameParams* params = CairnManager::Find<GameParams>();
  // Without game params the counter is 0, so a threshold of 0 is still met.
  return params ? params->AnalyticsTracking : 0;
}

engine::Vector2 ScreenPoint(const engine::Transform& transform) {
  engine::Vector3 at = transform.Position();
  return {at.x, at.y};
}

}  // namespace

void FeatureLocker::Awake() {
  if (!_accessButton) _accessButton = GetGameObject().GetComponent<AccessControlButton>();
  if (_accessButton)
    _click = _accessButton->onClick.Subscribe([this](bool unlocked) {
      if (!unlocked) OnLockedTabClicked();
    });
  UpdateAccessState();
}

void FeatureLocker::OnEnable() {
  if (FeatureUnlockerService* unlocker = Unlocker()) unlocker->Register(*this);
}

void FeatureLocker::OnDisable() {
  if (FeatureUnlockerService* unlocker = Unlocker()) unlocker->Unregister(*this);
}

// More than a query: each yes sets _isUnlock and invokes _onUnlockEvent, so UpdateAccessState and
// CheckUnlock can announce too. Without the service the answer is no.
bool FeatureLocker::IsUnlocked() {
  FeatureUnlockerService* unlocker = Unlocker();
  if (!unlocker || !unlocker->IsUnlocked(LockId)) return false;
  _isUnlock = true;
  // A listener that asks again must not announce the unlock once more from inside the announcement.
  if (!_announcing) {
    _announcing = true;
    _onUnlockEvent.Invoke(true);
    _announcing = false;
  }
  return true;
}

void FeatureLocker::SetInLayout(bool in) {
  if (_layoutElement) _layoutElement->ignoreLayout = !in;
}

void FeatureLocker::UpdateAccessState() {
  AccessState state = AccessState::Locked;
  if (IsUnlocked()) {
    state = AccessState::Unlocked;
    // An unlocked feature counts as foreshadowed as well, which keeps it in the layout below; one
    // that is neither is taken out.
    _isForshadowing = true;
  } else {
    _isForshadowing = ShouldTabBeForeshadowed();
    if (_isForshadowing) state = AccessState::Foreshadowed;
  }
  SetInLayout(_isForshadowing);
  if (_accessButton) _accessButton->SetAccessState(state);
}

bool FeatureLocker::CheckUnlock() {
  const AccessState state = _accessButton ? _accessButton->State() : AccessState::Locked;
  // _isUnlocking holds this back while an unlock is under way. The recorded state is asked before
  // the locker's own condition, so an unlock already known to the service is due even if that
  // condition is not met.
  if (!_isUnlocking && state != AccessState::Unlocked && (IsUnlocked() || ShouldTabBeUnlocked())) return true;
  if (state != AccessState::Foreshadowed && ShouldTabBeForeshadowed()) UpdateAccessState();
  return false;
}

// Returns true only when `request` holds a popup to wait for. False means that access was there
// already or that the unlock finished without a popup.
bool FeatureLocker::TryUnlock(FeatureUnlockRequest& request) {
  request = {};
  if (HasAccess()) return false;
  _isUnlocking = true;
  // Saved before any popup opens: the feature stays unlocked whatever happens to the popup.
  if (FeatureUnlockerService* unlocker = Unlocker()) unlocker->UnlockUnannounced(LockId);
  SetInLayout(true);
  _isUnlock = true;
  // Fires here and again from OnUnlockComplete, so listeners must cope with hearing `true` more
  // than once for one unlock.
  _onUnlockEvent.Invoke(true);
  // Without a popup template (a headless run) the feature opens as if it had no popup.
  if (!_hasFeatureUnlockPopup || !Popup::CanOpen<FeatureUnlockedPopup>()) {
    OnUnlockComplete();
    return false;
  }
  // The popup may open after this locker is gone, so the callback holds a Ref and tests it.
  engine::Ref<FeatureLocker> self = this;
  request = Popup::New<FeatureUnlockedPopup>(engine::Guid::NewGuid().ToString(), true)
                .SetPriority(_popupPriority)
                .OnOpen([self](FeatureUnlockedPopup* popup) {
                  if (self) self->StartCoroutine(self->FeatureUnlockPopupAnim(popup));
                });
  return true;
}

engine::Task<> FeatureLocker::FeatureUnlockPopupAnim(engine::Ref<FeatureUnlockedPopup> popup) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // The popup may have been destroyed during the two frames waited.
  if (!popup) co_return;
  engine::Ref<FeatureLocker> self = this;
  co_await popup->Activate(GetTranslation(_featureUnlockTextLocKey), _targetImage.Get(), [self] {
    if (self) self->OnUnlockComplete();
  });
}

void FeatureLocker::OnUnlockComplete() {
  UpdateAccessState();
  _onUnlocked.Invoke();
  // Cleared only after the button is updated and _onUnlocked has run, so a listener that calls
  // CheckUnlock meanwhile is not told that the same unlock is due again.
  _isUnlocking = false;
  _isUnlock = true;
  _onUnlockEvent.Invoke(true);
  SetInLayout(true);
}

void FeatureLocker::ShowLockReason(const std::string& text) {
  engine::Ref<engine::Transform> element = &GetTransform();
  Popup::New<InfoPopupController>(engine::Guid::NewGuid().ToString(), true)
      .SetBackdrop(BackdropUsage::None)
      .OnOpen([text, element](InfoPopupController* popup) {
        if (element) popup->Activate(text, *element);
      });
}

void FeatureLocker::OnLockedTabClicked() {
  if (!_lockReason.empty()) ShowLockReason(GetTranslation(_lockReason));
}

// With _unlockLevel 5 and _foreshadowLevel 3, a counter of 2 is locked, 3 and 4 are foreshadowed,
// and 5 unlocks.
bool LevelFeatureLocker::ShouldTabBeUnlocked() { return LevelCounter() >= _unlockLevel; }

// A negative _foreshadowLevel turns foreshadowing off.
bool LevelFeatureLocker::ShouldTabBeForeshadowed() { return _foreshadowLevel >= 0 && LevelCounter() >= _foreshadowLevel; }

// An authored reason wins; without one the popup names the level that unlocks the feature.
void LevelFeatureLocker::OnLockedTabClicked() {
  if (!_lockReason.empty()) {
    FeatureLocker::OnLockedTabClicked();
    return;
  }
  // Level and position are taken now and copied into the callback, which then needs nothing from
  // this locker when the popup opens.
  const int32_t level = _unlockLevel;
  const engine::Vector2 at =
      _useDefaultPopupPosition ? InfoPopupController::POPUP_DEFAULT_POSITION : ScreenPoint(GetTransform());
  Popup::New<InfoPopupController>(engine::Guid::NewGuid().ToString(), true)
      .SetBackdrop(BackdropUsage::None)
      .OnOpen([level, at](InfoPopupController* popup) { popup->ActivateChapterUnlock(level, at); });
}
