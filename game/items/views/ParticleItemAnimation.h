#pragma once
// How a gained item flies home: an animation that runs from its first burst
// until every particle has arrived, and one burst of currency particles drawn
// in the UI and pulled to a counter's attractor. A running burst takes further
// amounts; it ends once, handing its particle object back to the service.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "game/data/records/ItemNames.h"
#include "game/items/views/UIParticles.h"

class ItemAnimation {
 public:
  virtual ~ItemAnimation() = default;
  bool IsAnimating() const { return _isAnimating; }
  // 0 to 1.
  virtual float Progress() const { return 0; }
  virtual void Animate(int32_t amount, engine::Vector2 screenPosition) = 0;
  virtual void Cancel() = 0;
  virtual void SetTimeScale(float) {}

 protected:
  bool _isAnimating = false;
};

class ParticleItemAnimation final : public ItemAnimation {
 public:
  engine::Event<ItemNames> OnBurstEnded;

  // The particle object and the attractor must outlive the burst (the
  // service pools both).
  ParticleItemAnimation(UIParticle& particle, UIParticleAttractor& attractor, ItemNames itemName);
  ~ParticleItemAnimation() override;
  ParticleItemAnimation(const ParticleItemAnimation&) = delete;
  ParticleItemAnimation& operator=(const ParticleItemAnimation&) = delete;

  // Arrived over emitted; 1 while nothing was emitted.
  float Progress() const override;
  void Animate(int32_t amount, engine::Vector2 screenPosition) override;
  void Cancel() override;
  void SetTimeScale(float timeScale) override;
  // The per-frame completion check while animating.
  void Tick();

 private:
  void OnParticleArrived();
  void CheckCompletion();
  void End();
  void Attach(bool attach);

  engine::Ref<UIParticle> _uiParticle;
  engine::Ref<UIParticleAttractor> _attractor;
  int32_t _totalAttracting = 0;
  int32_t _attractedCount = 0;
  float _timeScale = 1;
  ItemNames _itemNames;
  std::vector<engine::Subscription> _arrivals;
};
