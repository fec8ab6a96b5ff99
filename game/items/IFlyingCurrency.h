#pragma once
// What items need of the main menu's flying-currency service: bursts of item
// icons from a screen position to their counter. The service implements this
// and is found in the game context; without one nothing flies.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "game/data/records/ItemNames.h"
#include "game/items/RewardOptions.h"

class UIParticle;
class UIParticleAttractor;

namespace engine {
class RectTransform;
}

// A counter that flights of one currency fly to (the menus' and the battle's
// currency counters). The service tells it when a burst is prepared, starts
// (with the burst's progress, 0 to 1) and ends.
class IAttractorHolder {
 public:
  virtual ~IAttractorHolder() = default;
  virtual engine::RectTransform* Root() const = 0;
  virtual UIParticleAttractor* GetAttractor() const = 0;
  virtual void PrepareBurst() = 0;
  virtual void OnBurstStarted(std::function<float()> progress) = 0;
  virtual void OnBurstEnded() = 0;
};

class IFlyingCurrency {
 public:
  virtual ~IFlyingCurrency() = default;
  virtual void PrepareBurst(ItemNames id) = 0;
  virtual void BurstCurrency(int32_t amount, engine::Vector2 screenPosition, ItemNames id,
                             const RewardOptionList& options) = 0;
  // While forced, flights go to the side inventory (a reward popup is up).
  virtual void SetForceSideInventory(bool force) = 0;
  virtual void RegisterHolder(ItemNames id, IAttractorHolder& holder) = 0;
  virtual void UnregisterHolder(IAttractorHolder& holder) = 0;
  // A finished burst hands its particle object back to the service's pool.
  virtual void ReturnParticle(UIParticle& particle) = 0;
  // Whether a burst is still flying.
  virtual bool HasActiveAnimations() const { return false; }
};
