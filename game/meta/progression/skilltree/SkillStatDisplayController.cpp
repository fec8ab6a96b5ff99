/*
 * Keeps one stat line in step with its skill: the skill's own event drives the number and the
 * burst, while the tree's event drives the bar and percentage. Start subscribes to both and shows
 * the first value quietly; OnEnable refreshes only the progress. The bought and total amounts are
 * read from the tree's maps, never stored here.
 */
#include "game/meta/progression/skilltree/SkillStatDisplayController.h"

#include <algorithm>
#include <cmath>

#include "engine/text/NumberFormat.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"

std::map<std::string, engine::Vector3>& SkillStatDisplayController::ActivationPosition() {
  static std::map<std::string, engine::Vector3> positions;
  return positions;
}

int32_t SkillStatDisplayController::BurstCount(double value) {
  // Clamped as a double: a huge, negative or NaN value never reaches an int cast unbounded.
  if (!(value > 0)) return 0;
  // The fraction is cut off: 12.7 emits 12, 0.5 emits 0 and 500 emits 35.
  return static_cast<int32_t>(std::min(value, static_cast<double>(kMaxBurst)));
}

// `maximum` must be above 0, which RefreshProgress checks. 1 of 3 gives 33.3 and shows "34%"; the
// small subtraction keeps floating-point noise just above a whole number from adding one. 5 of 4
// is held at "100%".
std::string SkillStatDisplayController::PercentageText(double current, double maximum) {
  // From the amounts, not a rounded ratio: 3 of 5 is 60, never 61.
  const double percent = std::ceil(100.0 * current / maximum - 1e-6);
  return engine::Strings::ToString(static_cast<int64_t>(std::clamp(percent, 0.0, 100.0))) + "%";
}

void SkillStatDisplayController::Start() {
  if (!skill) return;
  _valueChanged = skill->ValueChanged.Subscribe([this](double value) { OnValueChanged(value); });
  // Called while hasInitialized is still false, so the opening value sets the text without
  // particles or animation.
  OnValueChanged(skill->Value());
  if (SkillTreeManager* tree = SkillTreeManager::Instance())
    _levelIncreased = tree->SkillLevelIncreased.Subscribe([this](ScriptableSkill*, double) { RefreshProgress(); });
  // try_emplace keeps a position already stored for this skill; zero is only the starting entry.
  ActivationPosition().try_emplace(skill->ID(), engine::Vector3{0, 0, 0});
  hasInitialized = true;
}

void SkillStatDisplayController::OnEnable() { RefreshProgress(); }

void SkillStatDisplayController::OnDestroy() {
  _valueChanged.Reset();
  _levelIncreased.Reset();
}

void SkillStatDisplayController::OnValueChanged(double value) {
  if (valueDisplay) valueDisplay->SetText(engine::Strings::ToString(value));
  if (!hasInitialized) return;
  if (particleBurst) {
    const auto position = ActivationPosition().find(skill->ID());
    if (position != ActivationPosition().end()) particleBurst->GetTransform().SetPosition(position->second);
    particleBurst->Play();
    particleBurst->Emit(BurstCount(value));
  }
  if (anim) anim->SetTrigger("Increment");
}

void SkillStatDisplayController::RefreshProgress() {
  const SkillTreeManager* tree = SkillTreeManager::Instance();
  if (!tree || !skill) return;
  const auto maximum = tree->MaxLevelPerSkills.find(skill);
  // Without a positive total there is no share to compute, so the bar and text stay as they are. A
  // skill missing from the current totals counts as 0 bought.
  if (maximum == tree->MaxLevelPerSkills.end() || maximum->second <= 0) return;
  const auto found = tree->CurrentLevelPerSkills.find(skill);
  const double current = found == tree->CurrentLevelPerSkills.end() ? 0 : found->second;
  if (_progressBar)
    _progressBar->AnimateFillTo(_progressBar->Progress(), static_cast<float>(current / maximum->second));
  if (_progressText) _progressText->SetText(PercentageText(current, maximum->second));
}
