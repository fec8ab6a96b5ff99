#pragma once
// A menu button that stays locked until the player's level counter reaches a
// threshold, or until a named meta lock opens; a locked press explains why,
// the opening plays the feature-unlocked popup, and UIUnlockSave remembers
// that the opening was shown (every later creation starts unlocked). The
// shop's offer buttons can lock one for good.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/meta/menu/locks/IUnlockable.h"

class LockedTabButtonController final : public engine::Behaviour, public IUnlockable {
 public:
  enum class OverrideLockType : int32_t { CustomString = 0, CustomLevel = 1 };
  static constexpr float kPressInterval = 0.5f;  // game seconds between two handled locked presses

  // Authored.
  bool useLockID = false;
  int32_t numberLevelsToUnlock = 5;
  std::string lockID;
  int32_t forceUnlockAfterNumberOfLevels = 2147483647;
  std::string uniqueIDForUnlockDisplay;
  engine::Ref<engine::GameObject> lockedParent;
  engine::Ref<engine::GameObject> unlockedParent;
  engine::Ref<engine::Button> button;
  bool overrideLockReasonDisplay = false;
  OverrideLockType overrideLockType = OverrideLockType::CustomString;
  std::string localizationKeyForLockOverride;
  int32_t overrideLevel = 0;
  bool _shouldShowFeatureUnlockPopup = false;
  std::string _featureUnlockTextLocKey;
  engine::Ref<engine::Image> unlockedFeatureTargetImage;
  std::optional<std::string> overrideUnlockedFeatureTargetSprite;
  engine::Event<> _onFeatureUnlockPopupCloseCallback;
  std::vector<engine::Ref<engine::GameObject>> additionalLockItems;
  std::vector<engine::Ref<engine::GameObject>> deactivateWhenLocked;
  engine::Ref<engine::LayoutElement> _layoutElement;

  bool IsUnlock() const override { return _isUnlock; }
  bool IsForshadowing() const override { return false; }
  engine::Event<bool>& OnUnlock() override { return _onUnlockEvent; }

  const std::string& LockId() const { return lockID; }
  int32_t NumberLevelsToUnlock() const { return numberLevelsToUnlock; }
  bool LockForever() const { return _lockForever; }
  // The opening was shown once: its display id is saved.
  bool IsUnlocked() const;

  void Evaluate();
  void LockThisForever();
  void OnUnlocked();
  // The press of the locked button: the reason, at most once per half second.
  void OnPressedLocked();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ShowUnlocked();
  void ShowLocked();
  void UnlockEnd();
  void SetInLayout(bool in);
  void ListenToMetaLock();
  bool MetaLockOpen() const;

  bool _isUnlock = false;
  bool _lockForever = false;
  bool _didShowPopup = false;
  bool _started = false;
  std::optional<float> _lastClickTime;
  engine::Event<bool> _onUnlockEvent;
  engine::Subscription _metaLock;
};
