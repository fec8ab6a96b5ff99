#pragma once
// The skippable animations between an upgrade and its result popup: things
// fly in from the screen's edge to the gear's card, each arrival knocks the
// card aside on a spring, and at the end the card charges up, grows and the
// popup closes. The upgrade is already applied; skipping changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "game/meta/collection/views/GearView.h"
#include "game/ui/screens/WarningPopup.h"

namespace Items {

class UpgradeAnimationPopup : public SkippableAnimationPopup {
 public:
  // Set by the template.
  engine::Ref<GearView> _gearView;
  float _spawnDelay = 0.08f;
  // Scales the delay after each launch by the launch's progress 0..1; none: 1.
  std::function<float(float)> _spawnDelayCurve;
  float _scaleUpDuration = 0.6f;
  float _scaleUpSize = 2.75f;
  float _dampening = 8;
  float _accelerationMultiplier = 50;
  float _impulsePerGearImpact = 500;

  engine::Event<> onCardHit;
  engine::Vector3 position, currentSpeed;

  void AddImpulse(engine::Vector2 impulse);
  int32_t Flying() const { return _flying; }
  // Everything launched has arrived: the card stands alone, about to charge up.
  bool Landed() const { return _launchesDone && _flying == 0; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  float DelayAt(float progress) const { return _spawnDelay * (_spawnDelayCurve ? _spawnDelayCurve(progress) : 1.0f); }
  // Places `flyer` (a child of `parent`) at a random point of a 1500-unit
  // circle around it and flies it to `towards` in 1 s; at arrival the card is
  // knocked along the direction from the start to `aim`, then `onArrival` runs.
  void Launch(engine::GameObject& flyer, engine::Transform& parent, engine::Vector3 towards, engine::Vector3 aim,
              std::function<void()> onArrival);
  // After the last launch; what is still flying then lands.
  void LaunchesDone() { _launchesDone = true; }
  // The end: the card grows and the popup closes.
  engine::Task<> ChargeUp();

 private:
  int32_t _flying = 0;
  bool _launchesDone = false;
};

class GearLevelupAnimationPopup : public UpgradeAnimationPopup {
 public:
  static constexpr size_t kMaxFlyingGears = 10;

  // Set by the template.
  engine::Prefab _gearPrefab;
  engine::Ref<engine::Transform> _gearsRoot;
  bool _augmentLevelLive = true;

  void Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before, double expFed,
                  const std::vector<std::shared_ptr<Gear>>& fedGears);
  const GearSerializer& Shown() const { return _beforeUpgrade; }
  float ExpPerSacrifice() const { return _expGainedPerSacrifice; }
  size_t Launched() const { return _launched; }

 private:
  engine::Task<> Run(std::vector<std::shared_ptr<Gear>> flying);
  void OnArrival();

  std::shared_ptr<Gear> _gear;
  GearSerializer _beforeUpgrade;
  int32_t _maxLevel = 0;
  float _expToLevelup = 0;
  float _expGainedPerSacrifice = 0;
  size_t _launched = 0;
};

// Currency icons fly in: the rank-up's and the GXP level-up's animation.
class CurrencyAnimationPopup : public UpgradeAnimationPopup {
 public:
  // Set by the template.
  std::vector<engine::Prefab> _currenciesPrefab;
  int32_t _amountToSpawn = 8;
  engine::Ref<engine::Transform> _currenciesRoot;

  void Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before);

 private:
  engine::Task<> Run();
  int32_t _spawned = 0, _arrived = 0;
};

class GearRankupAnimationPopup final : public CurrencyAnimationPopup {};
class GearGxpLevelupAnimationPopup final : public CurrencyAnimationPopup {};

}  // namespace Items
