/*
 * Runs the wheel screen from the statuses of its Spin feature. Show builds the slices and wires
 * the buttons for a wheel that is paid first, spun first or already spun. A button asks the
 * feature to spin, the feature reports the finished draw, and only then does the screen start
 * turning; Update moves the wheel and shows the result once it rests. The turn fields are shared
 * by Turn and Update, and closing clears the turning flag and stops a delayed reward window.
 */
#include "game/liveops/sample/WheelOfFortune.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/sample/ViewParts.h"
#include "game/core/platform/OrvaneLog.h"

namespace {

void ShowButton(const engine::Ref<OfferPurchaseBtnUI>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

// With a limit of 3 and 1 reroll used, this gives "2 REROLL LEFT".
std::string RerollsLeft(const Spin& wheel) {
  return engine::Strings::Format("{0} REROLL LEFT", wheel.rerollLimit - wheel.RerollCount());
}

float ZRotation(const engine::Transform& transform) { return transform.LocalEulerAngles().z; }

void SetZRotation(engine::Transform& transform, float degrees) {
  engine::Vector3 euler = transform.LocalEulerAngles();
  euler.z = degrees;
  transform.SetLocalEulerAngles(euler);
}

}  // namespace

// --- WheelPie ---

void WheelPie::Setup(float sliceAngle, const Offers::Reward& reward, float fillFraction, engine::Color color) {
  // Half a slice of rotation moves the label and icon from the slice's edge to its middle: 22.5
  // degrees for a slice of 45.
  if (_contentPivot) _contentPivot->Rotate({0, 0, sliceAngle / 2});
  if (_sliceImage) {
    _sliceImage->type = engine::Image::Type::Filled;
    _sliceImage->fillAmount = fillFraction;
    _sliceImage->color = color;
  }
  // There is one label and one icon, so with several items the last one is what stays visible.
  for (const ItemToQuantity& entry : reward.items) {
    ViewParts::SetText(_label, std::to_string(entry.quantity));
    if (_icon) _icon->sprite = OfferViews::ItemImage(OfferViews::ItemName(entry));
  }
}

// --- WheelOfFortune ---

void WheelOfFortune::Show() {
  Spin* wheel = Wheel();
  if (!wheel) {
    OrvaneLog::LogError(OrvaneLog::Module::NONE, kLogTag, "Feature is null or not a Spin feature");
    return;
  }
  GetGameObject().SetActive(true);
  DisplayLoadingScreen(false);
  ViewParts::Show(_rerollLimitObject, false);
  ViewParts::Show(_rewardWindow, false);
  Build(*wheel);
}

void WheelOfFortune::Build(Spin& wheel) {
  if (_closeButton) _close = _closeButton->onClick.Subscribe([this] { Hide(); });
  if (_rewardWindowCloseButton) _rewardClose = _rewardWindowCloseButton->onClick.Subscribe([this] { Hide(); });
  const size_t count = wheel.rewards.size();
  if (count == 0) {
    OrvaneLog::LogError(OrvaneLog::Module::NONE, kLogTag, "The wheel " + wheel.id + " has no reward to show.");
    return;
  }
  // Eight rewards give slices of 45 degrees, each filled to 0.125 of the circle. The division
  // needs the check for zero above.
  _sliceAngle = 360.0f / static_cast<float>(count);
  for (size_t i = 0; i < count && _sliceTemplate && _wheel; ++i) {
    auto* slice = engine::Instantiate<WheelPie>(_sliceTemplate, _wheel.Get());
    if (!slice) continue;
    // Colours repeat when there are fewer of them than slices: with three colours, slice 3 takes
    // colour 0 again.
    const engine::Color color = _sliceColors.empty() ? engine::Color::white() : _sliceColors[i % _sliceColors.size()];
    slice->Setup(_sliceAngle, wheel.rewards[i], 1.0f / static_cast<float>(count), color);
    // Placed by reward index, not by the number of slices created, so a slice that fails to
    // instantiate leaves a gap and the others still match TurnBy.
    slice->GetTransform().Rotate({0, 0, -(_sliceAngle * static_cast<float>(i))});
    _slices.emplace_back(slice);
  }

  if (wheel.spinType == SpinType::PAY_FIRST) {
    ViewParts::SetText(_purchaseLabel, "Get your spin for only");
    ViewParts::Show(_bottomArea, false);
    ShowButton(_purchaseButton, true);
    // The wheel's own spin draws, then charges.
    if (_purchaseButton)
      _purchaseButton->Setup(wheel.spinPrice, [this] {
        if (Spin* own = Wheel()) own->SpinWheel();
      });
    ShowButton(_spinButton, false);
    return;
  }
  if (wheel.RerollCount() != 0 || wheel.SpinUsed()) {
    // Opened again after its spin: the result at once, the wheel already at rest on it.
    ShowButton(_purchaseButton, false);
    ShowButton(_spinButton, false);
    // The reroll button is normally wired by SpinWheel, which does not run when the wheel opens on
    // an earlier result.
    SetupRerollButton(wheel);
    if (_purchaseButton) _purchaseButton->Setup(wheel.spinPrice, [this] { Purchase(); });
    DisplayResult();
    if (_wheel) SetZRotation(*_wheel, ZRotation(*_wheel) + TurnBy(wheel));
    return;
  }
  ShowButton(_purchaseButton, false);
  ShowButton(_spinButton, true);
  if (_spinButton) _spin = _spinButton->onClick.Subscribe([this] { SpinWheel(); });
  ShowButton(_rerollButton, false);
}

void WheelOfFortune::SetupRerollButton(Spin& wheel) {
  if (_rerollButton) _rerollButton->Setup(wheel.rerollPrice, [this] { BuyReroll(); });
  ViewParts::SetText(_rerollLabel, RerollsLeft(wheel));
}

// Only asks the feature for a draw. The visible turn starts from the SpinCompleted status, since
// TurnBy needs the index of the drawn reward.
void WheelOfFortune::SpinWheel() {
  Spin* wheel = Wheel();
  if (!wheel) return;
  ShowButton(_spinButton, false);
  SetupRerollButton(*wheel);
  if (!_turning) wheel->SpinWheel();
}

void WheelOfFortune::BuyReroll() {
  Spin* wheel = Wheel();
  if (!wheel) return;
  DisplayLoadingScreen(true);
  wheel->Reroll();
}

void WheelOfFortune::Purchase() {
  if (!Wheel()) return;
  DisplayLoadingScreen(true);
  FeaturePopup::Purchase();
}

void WheelOfFortune::OnStatusChanged(const std::string& status, IFeature* feature) {
  FeaturePopup::OnStatusChanged(status, feature);
  Spin* wheel = Wheel();
  if (!wheel) return;
  if (status == FeatureStatus::PurchaseRewarded) {
    DisplayLoadingScreen(false);
    // A wheel spun first is paid for after its result is known, so the reward window opens here. A
    // wheel paid first gets its window from DisplayResult, after the turn.
    if (wheel->spinType == SpinType::SPIN_FIRST) ShowRewardWindow();
  } else if (status == SpinStatus::RerollPurchased || status == FeatureStatus::PurchaseFailed ||
             status == SpinStatus::RerollFailed) {
    DisplayLoadingScreen(false);
  } else if (status == SpinStatus::SpinCompleted) {
    Turn();
  }
}

// Subtracting the current rotation z makes the stopping angle independent of where the wheel
// stands. With 8 slices, a = 45, r = 2, z = 0, k = 8 and u = 0, the turn is 90 - 202.5 + 2880 =
// 2767.5, which rests at 247.5 degrees. Slice 2 sits at -90 and its content at +22.5, so the
// content ends at 180, as it would for any other index. The offset u moves this by at most a
// quarter slice, 11.25 degrees here, which stays inside the half slice on either side.
float WheelOfFortune::TurnBy(const Spin& wheel) const {
  const float a = _sliceAngle;
  const auto r = static_cast<float>(wheel.RewardIndex());
  const float z = _wheel ? ZRotation(*_wheel) : 0;
  const auto k = static_cast<float>(engine::Random::Range(8, 10));
  const float u = engine::Random::Range(-0.25f, 0.25f);
  return a * r - (a / 2 + 180) - z + 360 * k + u * a;
}

// A turn in progress keeps its target; a further SpinCompleted during it is ignored.
void WheelOfFortune::Turn() {
  Spin* wheel = Wheel();
  if (_turning || !wheel || !_wheel) return;
  ViewParts::Show(_bottomArea, false);
  ShowButton(_purchaseButton, false);
  _turning = true;
  // The start and total are fixed here, and Update computes each angle from them, so rounding does
  // not build up over the frames.
  _turnStart = ZRotation(*_wheel);
  _turnTotal = TurnBy(*wheel);
  _turnElapsed = 0;
}

void WheelOfFortune::Update() {
  if (!_turning) return;
  // The wheel object can go away during a turn; the turn is then dropped without showing a result.
  if (!_wheel) {
    _turning = false;
    return;
  }
  // With a duration of 1.5 and frames of 0.5 seconds, three updates move the wheel and the fourth
  // sets the exact end angle and shows the result. A duration of 0 goes straight to the end, so
  // the division below is not reached.
  if (_turnElapsed < spinDuration) {
    _turnElapsed += engine::Time::deltaTime();
    // The last step may pass the duration, and the clamp keeps the wheel from turning beyond its
    // target or back behind its start.
    const float progress = std::clamp(_deceleration.Evaluate(_turnElapsed / spinDuration), 0.0f, 1.0f);
    SetZRotation(*_wheel, _turnStart + _turnTotal * progress);
    return;
  }
  SetZRotation(*_wheel, _turnStart + _turnTotal);
  _turning = false;
  DisplayResult();
}

void WheelOfFortune::DisplayResult() {
  Spin* wheel = Wheel();
  if (!wheel) return;
  // This wheel needs no purchase or reroll offer after its spin, so it only waits half a second at
  // rest before the reward window.
  if (wheel->spinType == SpinType::PAY_FIRST) {
    StartCoroutine(ShowRewardWindowAfter(0.5f));
    return;
  }
  ShowButton(_purchaseButton, true);
  if (_purchaseButton) _purchaseButton->Setup(wheel->spinPrice, [this] { Purchase(); });
  ShowButton(_rerollButton, wheel->rerollLimit >= wheel->RerollCount());
  ViewParts::SetText(_rerollLabel, RerollsLeft(*wheel));
  if (const Offers::Reward* reward = wheel->GetReward())
    for (const ItemToQuantity& entry : reward->items) {
      const std::string name = OfferViews::ItemName(entry);
      ViewParts::SetText(_rewardLineText, engine::Strings::Format("{0} {1}", entry.quantity, name));
      ViewParts::SetText(_purchaseLabel, engine::Strings::Format("Get {0} {1} for only", entry.quantity, name));
    }
  // At a limit of 3, two used rerolls leave the button visible; the third hides it and shows the
  // limit message instead.
  if (wheel->RerollCount() >= wheel->rerollLimit) {
    ShowButton(_rerollButton, false);
    ViewParts::Show(_rerollLimitObject, true);
    ViewParts::SetText(_rerollLimitText, engine::Strings::Format("You reached the Spin limit of {0} rerolls!", wheel->rerollLimit));
  }
  ViewParts::Show(_bottomArea, true);
}

engine::Task<> WheelOfFortune::ShowRewardWindowAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  ShowRewardWindow();
}

void WheelOfFortune::ShowRewardWindow() {
  ViewParts::Show(_rewardWindow, true);
  Spin* wheel = Wheel();
  const Offers::Reward* reward = wheel ? wheel->GetReward() : nullptr;
  if (!reward) return;
  for (const ItemToQuantity& entry : reward->items) {
    const std::string name = OfferViews::ItemName(entry);
    ViewParts::SetText(_rewardWindowText, engine::Strings::Format("You've got {0} {1}!", entry.quantity, name));
    if (_rewardWindowIcon) _rewardWindowIcon->sprite = OfferViews::ItemImage(name);
  }
}

// The spin counts as taken after the purchase for a wheel spun first, and after the draw for one
// paid first. An unpaid result is not reset, so the wheel can open on it again. The reset comes
// before Close, while the feature is still at hand.
void WheelOfFortune::Hide() {
  if (Spin* wheel = Wheel()) {
    const std::string& status = wheel->Status();
    const bool taken = (status == FeatureStatus::PurchaseRewarded && wheel->spinType == SpinType::SPIN_FIRST) ||
                       (status == SpinStatus::SpinCompleted && wheel->spinType == SpinType::PAY_FIRST);
    if (taken) wheel->ResetConditions(ConditionFlags::Spin);
  }
  Close();
}

// Stopping the coroutines keeps a reward window still waiting its half second from opening on a
// closed screen.
void WheelOfFortune::OnClose() {
  _close.Reset();
  _rewardClose.Reset();
  _spin.Reset();
  _turning = false;
  StopAllCoroutines();
  FeaturePopup::OnClose();
}

void WheelOfFortune::DisplayLoadingScreen(bool shown) { ViewParts::Show(_loadingScreen, shown); }
