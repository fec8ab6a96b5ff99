#pragma once
// The battle screen's small displays: the coin counter with the coins flying
// into it, the base's health, the enemies left in the running fight and the
// level's progress bar. The UI outlives the battle scene, so each display
// binds to the current battle's managers whenever it is enabled (showing their
// values at once) and lets go when disabled: a second battle after a reload
// shows its own figures.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/event/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class FightDetail;
class EnemyManager;
class GameProgressManager;
class GameWorldStatsManager;

class CoinDisplayController final : public engine::Behaviour {
 public:
  // One live particle stands for one coin still in flight.
  static constexpr int32_t kMaxBurst = 35;
  // Set by the template.
  engine::Ref<engine::ParticleSystem> particleImage;
  engine::Ref<engine::ParticleSystem> particleImageBurst;
  engine::Ref<engine::Text> displayText;
  engine::Ref<engine::AudioSource> source;

  void UpdateDisplayValue(double value);
  // The burst emitter's position, in screen pixels.
  engine::Vector2 BurstPosition() const { return _burstPosition; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BurstCurrency(engine::Vector2 screenPosition, int32_t amount);
  void CoinsChanged(float coins);
  void PayDownOutstanding();
  void Refresh();
  double Lagging(double coins) const;

  engine::Ref<GameWorldStatsManager> _stats;
  engine::Vector2 _burstPosition{};
  engine::Subscription _collected, _changed, _arrived, _burstArrived;
};

class PlayerHealthDisplayer final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> displayValue;
  engine::Ref<engine::Animator> animator;

 protected:
  void OnEnable() override;
  void OnDisable() override { _changed.Reset(); }

 private:
  void Show(int32_t health, bool animate);

  int32_t lastCheckedHealthValue = 0;
  engine::Subscription _changed;
};

// Shows how many of the running fight's own enemies are left; hidden between
// fights and while none is left.
class FightEnemyRemainingDisplayer final : public engine::Behaviour {
 public:
  // Set by the template: the shown part (the displayer itself stays active to
  // keep listening).
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Text> displayValue;

  bool Shown() const { return root && root->ActiveSelf(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FightStarted(FightDetail* fight);
  void CountChanged(int32_t numberKilled);
  void FightEnded();
  void SetShown(bool shown);

  FightDetail* _fight = nullptr;
  engine::Ref<EnemyManager> _enemies;
  engine::Subscription _started, _ended, _killed;
};

class ProgressIndicator final : public engine::Behaviour {
 public:
  struct SliderNodeDetail {
    std::string BackgroundSprite;
    std::string FillSprite;
    std::vector<float> NodeFillStart;
    std::vector<float> NodeFillEnd;
  };
  // Set by the template: entry k for a level of k + 1 structure fights.
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Text> progressText;
  std::vector<SliderNodeDetail> allNodeDetails;

  float TargetPercent() const { return targetPercent; }

 protected:
  void OnEnable() override;
  void OnDisable() override { _fightChanged.Reset(); }
  void Update() override;

 private:
  void ComputeTarget();
  void SetBarShown(bool shown);

  engine::Ref<GameProgressManager> _progress;
  const SliderNodeDetail* sliderNodeDetailUsed = nullptr;
  float targetPercent = 0;
  engine::Subscription _fightChanged;
};
