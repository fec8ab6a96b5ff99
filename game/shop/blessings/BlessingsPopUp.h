#pragma once
// The blessings popup: one panel per blessing with its name, icon, level,
// sub-level bar and boost, and either the rewarded video that starts a boost
// or the time the running boost has left. The menu's blessings button opens it.
#include <array>

#include "engine/async/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/BlessingsManager.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/widgets/UIProgressBar.h"

class PurchaseButton;

class BlessingsDisplay final : public engine::Behaviour {
 public:
  // Panels whose boost runs refresh their timer every this many frames.
  static constexpr int32_t kTimerRefreshFrames = 30;

  // Set by the template.
  engine::Ref<engine::Text> _nameText, _bonusText, _levelText, _subLevelText, _timerText;
  engine::Ref<engine::Image> _icon;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<engine::GameObject> _disabledBackground, _activeBackground;
  engine::Ref<UIProgressBar> _subLevelBar;

  void Initialize(BlessingType type);
  // The watched video's reward: the blessing's boost starts.
  void ADCompleted();
  void RefreshNonStaticUI();
  void RefreshTimer();
  BlessingType Type() const { return _type; }

 protected:
  void Update() override;
  void OnDestroy() override { _subLevelChanged.Reset(); }

 private:
  engine::Task<> RefreshNextFrame();
  engine::Task<> SetSubLevelBar(float progress);

  BlessingType _type = BlessingType::Speed;
  bool _timerWasRunning = false;
  engine::Subscription _subLevelChanged;
};

class BlessingsPopUp final : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _closeButton;
  std::array<engine::Ref<BlessingsDisplay>, BlessingsManager::kBlessingCount> _displays;

  void OnOpen() override { RefreshBlessingsDisplay(); }
  void RefreshBlessingsDisplay();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _close;
};

// The menu's button of the blessings: with access, a click opens the popup.
class BlessingsButton final : public engine::Behaviour {
 public:
  engine::Ref<AccessControlButton> _accessButton;  // set by the template

 protected:
  void Awake() override;

 private:
  engine::Subscription _click;
};
