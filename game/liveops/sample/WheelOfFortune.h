#pragma once
// The sample screen of a wheel feature: slices of its rewards that turn and
// stop inside the slice the wheel drew, a free spin or a paid one, paid
// rerolls up to the day's limit, and a window of what was won. The wheel's
// own statuses drive it: idle, turning (a second turn is refused), showing
// the result, closed.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/core/Templates.h"
#include "game/liveops/features/Spin.h"
#include "game/liveops/game/FeaturePopup.h"
#include "game/liveops/sample/OfferViews.h"

class WheelPie : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Image> _sliceImage;  // a radial fill
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Transform> _contentPivot;  // holds label and icon

  void Setup(float sliceAngle, const Offers::Reward& reward, float fillFraction, engine::Color color);
};

class WheelOfFortune : public FeaturePopup {
 public:
  static constexpr const char* kLogTag = "WHEEL_OF_FORTUNE";

  // Set by the template.
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _wheel;
  std::vector<engine::Color> _sliceColors;
  engine::Prefab _sliceTemplate;
  engine::Ref<engine::Text> _rewardLineText;
  float spinDuration = 1.5f;  // seconds
  engine::AnimationCurve _deceleration = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Ref<OfferPurchaseBtnUI> _purchaseButton;
  engine::Ref<OfferPurchaseBtnUI> _rerollButton;
  engine::Ref<engine::Text> _purchaseLabel;
  engine::Ref<engine::Text> _rerollLabel;
  engine::Ref<engine::GameObject> _bottomArea;
  engine::Ref<engine::GameObject> _rerollLimitObject;
  engine::Ref<engine::Text> _rerollLimitText;
  engine::Ref<engine::GameObject> _rewardWindow;
  engine::Ref<engine::Text> _rewardWindowText;
  engine::Ref<engine::Image> _rewardWindowIcon;
  engine::Ref<engine::Button> _rewardWindowCloseButton;
  engine::Ref<engine::Button> _spinButton;
  engine::Ref<engine::GameObject> _loadingScreen;

  // Builds the wheel of a `Spin` feature; any other is logged and left.
  void Show();
  // The spin button: offers the rerolls and turns the wheel once.
  void SpinWheel();
  void BuyReroll();
  void Purchase() override;
  // Resets the day's spin once its result was taken, then closes.
  void Hide();

  bool IsTurning() const { return _turning; }
  const std::vector<engine::Ref<WheelPie>>& Slices() const { return _slices; }
  float SliceAngle() const { return _sliceAngle; }

 protected:
  void OnStatusChanged(const std::string& status, IFeature* feature) override;
  void Update() override;
  void OnClose() override;

 private:
  Spin* Wheel() const { return dynamic_cast<Spin*>(Feature()); }
  void Build(Spin& wheel);
  void SetupRerollButton(Spin& wheel);
  // The total turn that stops inside the drawn slice.
  float TurnBy(const Spin& wheel) const;
  void Turn();
  void DisplayResult();
  engine::Task<> ShowRewardWindowAfter(float seconds);
  void ShowRewardWindow();
  void DisplayLoadingScreen(bool shown);

  std::vector<engine::Ref<WheelPie>> _slices;
  float _sliceAngle = 0;
  bool _turning = false;
  float _turnStart = 0, _turnTotal = 0, _turnElapsed = 0;
  engine::Subscription _close, _rewardClose, _spin;
};
