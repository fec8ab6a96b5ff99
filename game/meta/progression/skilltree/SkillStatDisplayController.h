#pragma once
// One line of the skill tree's stat panel: the skill's value (with a burst of
// particles and an "Increment" animation when it changes) and, when shown,
// how much of the tree's total for that skill is bought, as a bar and a
// percentage.
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/meta/progression/skilltree/ScriptableSkill.h"
#include "game/ui/widgets/UIProgressBar.h"

class SkillStatDisplayController final : public engine::Behaviour {
 public:
  static constexpr int32_t kMaxBurst = 35;

  // Set by the template.
  ScriptableSkill* skill = nullptr;
  engine::Ref<engine::ParticleSystem> particleBurst;
  engine::Ref<engine::Text> valueDisplay;
  engine::Ref<engine::Animator> anim;
  engine::Ref<UIProgressBar> _progressBar;
  engine::Ref<engine::Text> _progressText;

  // Where each skill's burst plays, by the skill's text id; shared by all displays.
  static std::map<std::string, engine::Vector3>& ActivationPosition();
  // The particles of a value's burst: the value, 0 to kMaxBurst.
  static int32_t BurstCount(double value);
  // The bought share as a whole percentage rounded up: 0.004 shows "1%".
  static std::string PercentageText(double current, double maximum);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnValueChanged(double value);
  void RefreshProgress();

  bool hasInitialized = false;
  engine::Subscription _valueChanged, _levelIncreased;
};
