/*
 * Builds a boss's hard-mode display, either a row of skulls or one skull with a counter, and runs
 * the delayed sequence that adds the newest one. Initialize picks the layout from the tier and
 * takes the recently-unlocked mark, which decides whether the last skull is made at once or by the
 * async task. That task waits, adds the skull at scale zero and requests the popup, whose
 * completion event raises the counter. Initialize leaves existing skulls in place, so Release has
 * to come before a repeated call.
 */
#include "game/battle/flow/boss/screens/BossHardModeSkulls.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/PopupBuilder.h"
#include "game/ui/screens/PopupSystem.h"

void BossHardModeSkull::PlaySkullAnimation() { engine::DOScale(GetTransform(), 1.0f, 0.25f); }

void BossHardModeSkullContainer::CancelSequence() {
  // Cancelling comes before the reset so that a task waiting on the token is woken; dropping the
  // source alone would not ask it to stop.
  if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
  _cancellationTokenSource.reset();
}

engine::GameObject* BossHardModeSkullContainer::AddSkull() {
  engine::GameObject* skull = _skullTemplate ? engine::Instantiate(*_skullTemplate, _container.Get()) : nullptr;
  if (skull) _skulls.emplace_back(skull);
  return skull;
}

void BossHardModeSkullContainer::SetCount(int32_t level) {
  if (_skullCountText) _skullCountText->SetText(engine::Strings::Format(kCountText, level));
}

void BossHardModeSkullContainer::Initialize(const BossMissionSO& mission) {
  CancelSequence();
  _cancellationTokenSource.emplace();
  BossModeService* service = ContextLookup::Find<BossModeService>();
  if (!service || !service->IsInitialized()) return;
  BossModeProgressionSubService& progression = service->ProgressionSubService();
  _hardModeLevel = progression.GetHardModeLevel(mission);
  // With a maximum of 3, tier 3 shows three skulls and tier 4 shows one skull with X4.
  // _forceOnlyCount uses the counter at any tier.
  const bool countMode = _hardModeLevel > _maxSkullCount || _forceOnlyCount;
  if (countMode) {
    for (const auto& extra : _extraSkulls)
      if (extra) extra->SetActive(false);
    // With a maximum of 0 or more, tier 0 gets here only through _forceOnlyCount; the container
    // hides rather than show X0.
    if (_hardModeLevel == 0) {
      GetGameObject().SetActive(false);
      return;
    }
    if (progression.TakeHardModeRecentlyUnlocked(mission)) {
      if (_skullCountText) _skullCountText->GetGameObject().SetActive(true);
      engine::Forget(ExecuteLastSkullAnimationAsync(_cancellationTokenSource->Token()));
      // The sequence adds the single skull itself; going on to AddSkull would leave two.
      return;
    }
    AddSkull();
    if (_skullCountText) {
      _skullCountText->GetGameObject().SetActive(true);
      SetCount(_hardModeLevel);
    }
    return;
  }
  for (const auto& extra : _extraSkulls)
    if (extra) extra->SetActive(true);
  if (_skullCountText) _skullCountText->GetGameObject().SetActive(false);
  const bool recent = progression.TakeHardModeRecentlyUnlocked(mission);
  // A tier 3 just reached makes two skulls here and leaves the third to the sequence.
  for (int32_t i = 0; i < _hardModeLevel - (recent ? 1 : 0); ++i) AddSkull();
  if (recent) engine::Forget(ExecuteLastSkullAnimationAsync(_cancellationTokenSource->Token()));
}

void BossHardModeSkullContainer::Release() {
  CancelSequence();
  for (const auto& skull : _skulls)
    if (skull) engine::Object::Destroy(skull.Get());
  _skulls.clear();
}

engine::Task<> BossHardModeSkullContainer::ExecuteLastSkullAnimationAsync(engine::CancellationToken token) {
  // The container can be destroyed during the wait, so it is held as a Ref and tested again before
  // its members are used.
  engine::Ref<BossHardModeSkullContainer> self = this;
  // The counter keeps the old tier until the big skull lands: after a rise to 4 it reads X3 first.
  SetCount(_hardModeLevel - 1);
  try {
    // Seconds become milliseconds: 0.2 gives 200.
    co_await engine::Delay(static_cast<int32_t>(_delayedAnimationDuration * 1000), token);
  } catch (const engine::OperationCanceled&) {
    co_return;  // a newer display took over: nothing to add
  }
  if (!self) co_return;
  engine::GameObject* skull = AddSkull();
  if (!skull) co_return;
  auto* skullView = skull->GetComponent<BossHardModeSkull>();
  // The skull exists at scale zero so the popup has a position to fly to while nothing is visible
  // there yet.
  skull->GetTransform().SetLocalScale({0, 0, 0});
  // Copied because another Initialize may change the field before the popup completes.
  const int32_t level = _hardModeLevel;
  auto request = Popup::New<BossHardModeSkullSequencePopup>();
  if (!request) {
    // No popup can show the sequence: the skull appears where it belongs.
    if (skullView) skullView->PlaySkullAnimation();
    SetCount(level);
    co_return;
  }
  engine::Ref<engine::GameObject> target = skull;
  request.SetBackdrop(BackdropUsage::BlockRaycast).OnOpen([self, target, skullView, level](BossHardModeSkullSequencePopup* popup) {
    if (!target) return;
    popup->Initialize(target->GetTransform(), skullView);
    // The handler shares ownership of its own subscription, so it can end it on the first run.
    auto done = std::make_shared<engine::Subscription>();
    *done = popup->SkullSequenceCompleted().Subscribe([self, level, done] {
      done->Reset();
      if (self) self->SetCount(level);
    });
  });
}

void BossHardModeSkullSequencePopup::Initialize(engine::Transform& target, BossHardModeSkull* skull) {
  _targetRect = &target;
  _skull = skull;
  if (_tapButton) _tap = _tapButton->onClick.Subscribe([this] { AnimateSkullSequence(); });
}

void BossHardModeSkullSequencePopup::AnimateSkullSequence() {
  // Dropped first so a second tap can't start the tweens again.
  _tap.Reset();
  if (!_skullRect) return;
  if (_targetRect) engine::DOMove(*_skullRect, _targetRect->Position(), _moveDuration);
  engine::Ref<BossHardModeSkullSequencePopup> self = this;
  // Move and scale share one duration, so the end of the scale also marks the end of the flight.
  // The popup may be gone by then, hence the Ref.
  engine::DOScale(*_skullRect, 0.0f, _moveDuration).OnComplete([self] {
    if (!self) return;
    self->_skullSequenceCompleted.Invoke();
    if (self->_skull) self->_skull->PlaySkullAnimation();
    self->Close();
  });
}
