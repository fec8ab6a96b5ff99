/*
 * Splits the work between a base that handles registration, arrivals and the pulse, and small
 * derived classes that supply the items. The base offers its container and attractor through the
 * holder interface and ignores the burst callbacks, because it reacts to single arrivals. Another
 * kind of tab needs only its own GetTargetedItems.
 */
#pragma once
// A tab of the bottom bar that counts some items: it registers as their
// holder while enabled, and its container pulses at each arrival.
#include <vector>

#include "game/items/IFlyingCurrency.h"
#include "game/items/views/UIParticles.h"

class TabElementAttractorBase : public engine::Behaviour, public IAttractorHolder {
 public:
  // Set by the template.
  engine::Ref<UIParticleAttractor> _attractor;
  engine::Ref<engine::RectTransform> _container;

  engine::RectTransform* Root() const override { return _container.Get(); }
  UIParticleAttractor* GetAttractor() const override { return _attractor.Get(); }
  void PrepareBurst() override {}
  void OnBurstStarted(std::function<float()>) override {}
  void OnBurstEnded() override {}

 protected:
  // Asked once per object, at its first enable; a later change in the answer is not picked up.
  virtual std::vector<ItemNames> GetTargetedItems() const = 0;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pulse();

  std::vector<ItemNames> _targetedItems;
  bool _targetsKnown = false;
  // Awake replaces this with the container's own scale.
  engine::Vector3 _initialScale{1, 1, 1};
  engine::Subscription _attracted;
};

class BossTicketAttractor final : public TabElementAttractorBase {
 protected:
  std::vector<ItemNames> GetTargetedItems() const override { return {ItemNames::BossModeTicket}; }
};

class DeckAttractor final : public TabElementAttractorBase {
 protected:
  std::vector<ItemNames> GetTargetedItems() const override;
};

class SummonAttractor final : public TabElementAttractorBase {
 protected:
  std::vector<ItemNames> GetTargetedItems() const override { return ItemNamesHelper::GetSummonTokenList(); }
};
