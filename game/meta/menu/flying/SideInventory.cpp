/*
 * Slides the panel in when a burst starts, pulses its icon as particles arrive, and slides it out
 * once the burst has ended. _isVisible stays true until the slide-out completes, and _closing
 * marks the wait and slide before that. The slide-out carries kTweenId so that a new burst can
 * cancel it and keep the panel on screen.
 */
#include "game/meta/menu/flying/SideInventory.h"

#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/items/ItemService.h"
#include "game/kernel/ContextLookup.h"

void SideInventory::Awake() {
  if (_attractor) _attracted = _attractor->onParticleArrived.Subscribe([this] { PulseIcon(); });
}

void SideInventory::ShowItem(ItemNames id, const RewardOptionList& options) {
  if (!_iconImage) return;
  IconOption icon;
  if (!RewardOptionsExtension::TryGetOption(options, icon))
    if (const auto* items = ContextLookup::Find<ItemService>(); items && items->Contains(id))
      icon.Icon = items->Get(id).OfferIcon();
  _iconImage->sprite = icon.Icon;
  // With no icon from the options or the item, the image is hidden instead of drawn without a
  // picture.
  _iconImage->SetEnabled(!icon.Icon.empty());
}

void SideInventory::OnBurstStarted(std::function<float()>) {
  engine::Tweens::KillById(kTweenId);
  if (_sideInventoryRoot) engine::DOAnchorPosX(*_sideInventoryRoot, kShownX, 0.3f).SetEase(engine::Ease::OutBack);
  _isVisible = true;
  _closing = false;
}

void SideInventory::OnBurstEnded() {
  // _closing keeps a repeated end call from starting a second slide-out.
  if (!_isVisible || _closing || !_sideInventoryRoot) return;
  _closing = true;
  engine::Ref<SideInventory> self = this;
  engine::Sequence slide = engine::Tweens::NewSequence();
  slide.AppendInterval(0.5f);
  slide.Append(engine::DOAnchorPosX(*_sideInventoryRoot, kHiddenX, 0.3f).SetEase(engine::Ease::InBack));
  // The panel may be destroyed during the 0.5 + 0.3 seconds of wait and slide, hence the test of
  // self.
  slide.SetId(kTweenId).OnComplete([self] {
    if (!self) return;
    self->_isVisible = false;
    self->_closing = false;
  });
}

void SideInventory::PulseIcon() {
  const int64_t frame = engine::Time::frameCount();
  // After a pulse at frame 100, arrivals up to frame 104 are skipped and one at 105 pulses again.
  if (_lastUpdatedIcon && frame - *_lastUpdatedIcon < UpdateIconEvery) return;
  _lastUpdatedIcon = frame;
  if (!_sideInventoryIcon) return;
  engine::Tweens::Kill(_sideInventoryIcon.Get());
  _sideInventoryIcon->SetLocalScale({1, 1, 1});
  engine::Sequence pulse = engine::Tweens::NewSequence();
  pulse.Append(engine::DOScale(*_sideInventoryIcon, 1.25f, 0.1f).SetEase(engine::Ease::OutQuad));
  pulse.Append(engine::DOScale(*_sideInventoryIcon, 1.0f, 0.1f).SetEase(engine::Ease::InQuad));
}
