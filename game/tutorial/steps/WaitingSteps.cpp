/*
 * Tutorial steps that hold a tutorial until something happens: time passes, a target registers or
 * is disabled, a button is clicked, the screen is touched, or the game reaches some state. Each
 * Execute is a coroutine, and the tutorial system passed in is used by just one of them, to reach
 * the input interceptor. The event-driven steps subscribe a listener that sets a flag in the
 * coroutine's own frame, then suspend on a condition that reads the flag. The other steps poll the
 * state itself or count time down. Several steps end at once when what they would wait on is
 * absent.
 */
#include "game/tutorial/steps/WaitingSteps.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/core/TypeName.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/seams/ILiveOpsPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"

namespace {

// Gives null when there is no registry. Callers keep the result in an engine::Ref, so they can
// test again during the wait whether the button still exists.
engine::Button* ButtonOf(const std::string& id) {
  auto* registry = TutorialTargetRegistry::Instance();
  return registry ? registry->GetTarget<engine::Button>(id) : nullptr;
}

// A button that went away under a wait would hold the tutorial, and every
// later one, for the session.
bool Gone(const engine::Ref<engine::Button>& button, const std::string& step, const std::string& id) {
  // Returning true ends the caller's wait, so the warning is logged once per wait and not on every
  // poll.
  if (button) return false;
  engine::Log::Warning(step + ": the button '" + id + "' went away while it was waited on.");
  return true;
}

}  // namespace

// _time matters only for the two kinds measured in seconds; the other two last until their point
// in the frame cycle.
engine::Task<> WaitFor::Execute(TutorialSystem&) {
  switch (_type) {
    case Type::ScaledSeconds:
      co_await engine::WaitForSeconds(_time);
      break;
    case Type::RealSeconds:
      co_await engine::WaitForSecondsRealtime(_time);
      break;
    case Type::EndOfFrame:
      co_await engine::WaitForEndOfFrame();
      break;
    case Type::FixedStep:
      // The fixed steps run at the start of each frame, before the updates.
      co_await engine::NextFrame();
      break;
  }
}

engine::Task<> WaitUntilTargetRegistered::Execute(TutorialSystem&) {
  auto* registry = TutorialTargetRegistry::Instance();
  if (!registry) co_return;
  // A target registered before this step raises no new event, so the present state is read first.
  // Nothing suspends between this read and the subscription.
  bool registered = registry->HasTarget(_targetID);
  engine::Subscription listener = registry->OnNewTargetRegistered.Subscribe(
      [&, id = _targetID](const std::string& targetId) { registered = registered || targetId == id; });
  co_await engine::WaitUntil([&] { return registered; });
}

engine::Task<> WaitUntilAllTargetsRegistered::Execute(TutorialSystem&) {
  auto* registry = TutorialTargetRegistry::Instance();
  if (!registry) co_return;
  // The registry may be destroyed during the wait; the condition then finds a null reference
  // instead of a dangling pointer.
  engine::Ref<TutorialTargetRegistry> live(registry);
  auto allRegistered = [&] {
    return std::all_of(_targetIDs.begin(), _targetIDs.end(),
                       [&](const std::string& id) { return live && live->HasTarget(id); });
  };
  // An empty list passes here, so the step ends without waiting for an event.
  bool all = allRegistered();
  engine::Subscription listener = registry->OnNewTargetRegistered.Subscribe([&](const std::string& targetId) {
    // Every id is checked again instead of counting arrivals. With "a" and "b" listed, "b"
    // arriving completes the wait only if "a" is still registered at that moment.
    if (std::find(_targetIDs.begin(), _targetIDs.end(), targetId) != _targetIDs.end()) all = allRegistered();
  });
  co_await engine::WaitUntil([&] { return all; });
}

engine::Task<> WaitUntilTargetDisabled::Execute(TutorialSystem&) {
  auto* registry = TutorialTargetRegistry::Instance();
  engine::Ref<TutorialTarget> target = registry ? registry->GetTarget<TutorialTarget>(_targetID) : nullptr;
  // A target that is not registered counts as already disabled.
  if (!target) co_return;
  bool complete = false;
  engine::Subscription listener = target->OnTargetDisabled.Subscribe([&complete] { complete = true; });
  // A target destroyed during the wait ends it too, even if its event never came.
  co_await engine::WaitUntil([&] { return complete || !target; });
}

engine::Task<> WaitForButton::Execute(TutorialSystem&) {
  engine::Ref<engine::Button> button = _targetType == TargetType::TargetID ? ButtonOf(_targetID) : nullptr;
  if (!button) {
    engine::Log::Error("WaitForButton: Button with ID '" + _targetID + "' not found in TutorialTargetRegistry.");
    co_return;
  }
  bool complete = false;
  engine::Subscription listener = button->onClick.Subscribe([&complete] { complete = true; });
  // The click is tested first, so a click that also destroys the button ends the wait without a
  // warning.
  co_await engine::WaitUntil([&] { return complete || Gone(button, "WaitForButton", _targetID); });
}

engine::Task<> WaitOrClick::Execute(TutorialSystem&) {
  engine::Ref<engine::Button> button = ButtonOf(_targetID);
  if (!button) {
    engine::Log::Error("WaitOrClick: Button with ID '" + _targetID + "' not found in TutorialTargetRegistry.");
    co_return;
  }
  bool complete = false;
  engine::Subscription listener = button->onClick.Subscribe([&complete] { complete = true; });
  // Ends on the click, on the timeout or when the button goes away. With _time at 0.05 and frames
  // of 0.02, left runs 0.03, 0.01, -0.01, so three frames pass. A _time of zero or less ends at
  // once.
  for (float left = _time; !complete && left > 0 && !Gone(button, "WaitOrClick", _targetID);) {
    left -= engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame();
  }
}

engine::Task<> WaitForTouch::Execute(TutorialSystem&) {
  while (engine::Input::touchCount() == 0) co_await engine::WaitForEndOfFrame();
}

engine::Task<> WaitOrTouch::Execute(TutorialSystem&) {
  bool complete = false;
  for (float left = _time; left > 0;) {
    // A finger already down when the step starts counts as a touch.
    if (engine::Input::touchCount() > 0) complete = true;
    left -= engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame();
    // Tested after the frame wait, so the step ends one frame after the touch is seen, not within
    // the same frame.
    if (complete) break;
  }
}

engine::Task<> WaitForGameState::Execute(TutorialSystem&) {
  // A missing manager counts as not there yet, so the wait goes on until one exists and reports
  // the state.
  co_await engine::WaitUntil([state = _gameState] {
    GameStateManager* states = GameStateManager::Instance();
    return states && states->CurrentGameState() == state;
  });
}

engine::Task<> WaitForButtonClickWithoutAction::Execute(TutorialSystem& system) {
  engine::Ref<engine::Button> button = ButtonOf(_targetID);
  TutorialInputInterceptor* interceptor = system.InputInterceptor();
  if (!button || !interceptor) {
    engine::Log::Error("WaitForButtonClickWithoutAction: Button with ID '" + _targetID + "' not found.");
    co_return;
  }
  // Shared with the interceptor, which may keep the action past this wait.
  auto complete = std::make_shared<bool>(false);
  // The flag is captured by value as a shared pointer, so a late call writes to live memory even
  // after this coroutine's frame is gone.
  interceptor->SetInterceptTarget(button.Get(), [complete] { *complete = true; });
  co_await engine::WaitUntil(
      [&] { return *complete || Gone(button, "WaitForButtonClickWithoutAction", _targetID); });
}

engine::Task<> WaitForFeatureToBeUnlocked::Execute(TutorialSystem&) {
  co_await engine::WaitUntil([this] {
    // Looked up on each poll, so the service may appear after the step has started; until then the
    // feature counts as locked.
    auto* features = BaseGameContext::Get<FeatureUnlockerService>();
    return features && features->IsUnlocked(_featureID);
  });
}

engine::Task<> WaitForLiveOpsPopupOpening::Execute(TutorialSystem&) {
  ILiveOpsPort* liveOps = TutorialPort<ILiveOpsPort>::Current();
  if (!liveOps) {
    engine::Log::Warning("WaitForLiveOpsPopupOpening: there are no live-ops offers to wait on.");
    co_return;
  }
  bool isOpened = false;
  engine::Subscription listener = liveOps->OnLiveOpsPopupShown().Subscribe([&](Popup& popup) {
    // The popup's type name is compared without its namespace. Once matched, the flag stays set,
    // so a different popup shown afterwards does not undo it.
    isOpened = isOpened || engine::UnqualifiedTypeName(typeid(popup)) == _expectedPopup;
  });
  co_await engine::WaitUntil([&] { return isOpened; });
}

engine::Task<> WaitForPopupsToClose::Execute(TutorialSystem&) {
  co_await engine::WaitUntil([] {
    UIManager* ui = UIManager::Instance();
    PopupSystem* popups = ui ? ui->PopupSystem() : nullptr;
    // No popup system means nothing is open, so the wait ends, whereas WaitForGameState keeps
    // waiting when its manager is missing.
    return !popups || popups->IsEmpty();
  });
}

namespace WaitingSteps {

// The strings are the type names the JSON layer knows the steps by. They are separate from the
// class names, so renaming a class leaves authored data readable, while changing a string does
// not.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<WaitFor>("WaitFor");
  Polymorphic<ATutorialStep>::Register<WaitUntilTargetRegistered>("WaitUntilTargetRegistered");
  Polymorphic<ATutorialStep>::Register<WaitUntilAllTargetsRegistered>("WaitUntilAllTargetsRegistered");
  Polymorphic<ATutorialStep>::Register<WaitUntilTargetDisabled>("WaitUntilTargetDisabled");
  Polymorphic<ATutorialStep>::Register<WaitForButton>("WaitForButton");
  Polymorphic<ATutorialStep>::Register<WaitOrClick>("WaitOrClick");
  Polymorphic<ATutorialStep>::Register<WaitForTouch>("WaitForTouch");
  Polymorphic<ATutorialStep>::Register<WaitOrTouch>("WaitOrTouch");
  Polymorphic<ATutorialStep>::Register<WaitForGameState>("WaitForGameState");
  Polymorphic<ATutorialStep>::Register<WaitForButtonClickWithoutAction>("WaitForButtonClickWithoutAction");
  Polymorphic<ATutorialStep>::Register<WaitForFeatureToBeUnlocked>("WaitForFeatureToBeUnlocked");
  Polymorphic<ATutorialStep>::Register<WaitForLiveOpsPopupOpening>("WaitForLiveOpsPopupOpening");
  Polymorphic<ATutorialStep>::Register<WaitForPopupsToClose>("WaitForPopupsToClose");
}

}  // namespace WaitingSteps
