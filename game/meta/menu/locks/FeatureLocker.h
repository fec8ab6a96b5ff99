#pragma once
// The lock of one menu feature, on the feature's element. It decides when the
// feature becomes unlockable (a plain locker only by an explicit or saved
// unlock; a level locker also by the player's level counter), shows a
// foreshadowed teaser before that, explains the lock when tapped, and plays
// the feature-unlocked popup when it opens. The unlock is saved before the
// popup opens. It registers with the FeatureUnlockerService while enabled.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/menu/locks/IUnlockable.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/PopupBuilder.h"

using FeatureUnlockRequest = PopupBuilder<FeatureUnlockedPopup>;

class FeatureLocker : public engine::Behaviour, public IUnlockable {
 public:
  // Authored.
  engine::Ref<AccessControlButton> _accessButton;  // else the one on this object
  std::string LockId;
  std::string _lockReason;  // localisation key; may be empty
  bool _hasFeatureUnlockPopup = false;
  bool _useDefaultPopupPosition = false;
  int32_t _popupPriority = 1;
  std::string _featureUnlockTextLocKey;
  engine::Ref<engine::Image> _targetImage;
  engine::Event<> _onUnlocked;
  engine::Ref<engine::LayoutElement> _layoutElement;  // optional

  bool IsUnlock() const override { return _isUnlock; }
  bool IsForshadowing() const override { return _isForshadowing; }
  engine::Event<bool>& OnUnlock() override { return _onUnlockEvent; }

  // Due to open: not unlocking, not yet Unlocked, and saved or due by its own
  // rule. Otherwise refreshes a foreshadowing that has become due.
  bool CheckUnlock();
  // Saves the unlock and opens the feature; true with `request` set when an
  // unlock popup was requested (the feature opens when its flight lands).
  // False for a button already Unlocked, or when it opened at once.
  bool TryUnlock(FeatureUnlockRequest& request);
  // The saved state; a true answer re-announces the unlock.
  bool IsUnlocked();
  bool HasAccess() const { return _accessButton && _accessButton->HasAccess(); }
  bool IsUnlocking() const { return _isUnlocking; }

  virtual void OnLockedTabClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void OnUnlockComplete();
  virtual bool ShouldTabBeUnlocked() { return false; }
  virtual bool ShouldTabBeForeshadowed() { return false; }
  void ShowLockReason(const std::string& text);

 private:
  void UpdateAccessState();
  void SetInLayout(bool in);
  engine::Task<> FeatureUnlockPopupAnim(engine::Ref<FeatureUnlockedPopup> popup);

  bool _isUnlocking = false;
  bool _isUnlock = false;
  bool _isForshadowing = false;
  bool _announcing = false;
  engine::Event<bool> _onUnlockEvent;
  engine::Subscription _click;
};

// Opens by the player's level counter: unlockable from `_unlockLevel`,
// foreshadowed from `_foreshadowLevel` (never when below 0).
class LevelFeatureLocker final : public FeatureLocker {
 public:
  int32_t _unlockLevel = 0;
  int32_t _foreshadowLevel = -1;

  void SetUnlockLevel(int32_t level) { _unlockLevel = level; }
  void OnLockedTabClicked() override;

 protected:
  bool ShouldTabBeUnlocked() override;
  bool ShouldTabBeForeshadowed() override;
};
