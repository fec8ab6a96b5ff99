/*
 * Registers a tab as the holder of its targeted items while it is enabled, and pulses its
 * container when particles arrive. The derived class is asked for the items at the first enable,
 * and later enables reuse that list.
 */
#include "game/meta/menu/flying/TabElementAttractor.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/ContextLookup.h"

void TabElementAttractorBase::Awake() {
  // The authored scale is the base of the pulse: a container at 0.8 peaks at 1.0 and returns to
  // 0.8.
  if (_container) _initialScale = _container->LocalScale();
  if (_attractor) _attracted = _attractor->onParticleArrived.Subscribe([this] { Pulse(); });
}

void TabElementAttractorBase::OnEnable() {
  // A flag, not an empty list, marks the question as asked, so a tab without items does not ask
  // again.
  if (!_targetsKnown) {
    _targetedItems = GetTargetedItems();
    _targetsKnown = true;
  }
  if (auto* flying = ContextLookup::Find<IFlyingCurrency>())
    for (ItemNames id : _targetedItems) flying->RegisterHolder(id, *this);
}

void TabElementAttractorBase::OnDisable() {
  if (auto* flying = ContextLookup::Find<IFlyingCurrency>()) flying->UnregisterHolder(*this);
}

void TabElementAttractorBase::Pulse() {
  if (!_container) return;
  _container->SetLocalScale(_initialScale);
  engine::Sequence pulse = engine::Tweens::NewSequence();
  pulse.Append(engine::DOScale(*_container, _initialScale * 1.25f, 0.1f).SetEase(engine::Ease::OutQuad));
  pulse.Append(engine::DOScale(*_container, _initialScale, 0.1f).SetEase(engine::Ease::InQuad));
}

std::vector<ItemNames> DeckAttractor::GetTargetedItems() const {
  std::vector<ItemNames> items = ItemNamesHelper::GetGearList();
  items.push_back(ItemNames::RankToken);
  return items;
}
