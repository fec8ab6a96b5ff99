/*
 * Passes stat changes on to the troop's skills, with each kind of change going through its own
 * receiver interface. Set calls replace a value, while increments and scales build on the present
 * one, so a temporary cleave is undone by saving it first and restoring it later.
 */
#include "game/battle/skills/TroopSkillController.h"

void TroopSkillController::Update() {
  // By index: a skill's update may add skills (a summoner building a minion's list).
  for (size_t i = 0; i < _skills.size(); ++i) _skills[i]->Update();
}

void TroopSkillController::ActivateCleave(float range, int maxNum) {
  ForEach<ISkillCleaveModificationReceiver>([&](auto& r) {
    r.SetCleaveNumber(maxNum);
    r.SetCleaveRangeValue(range);
  });
}

std::vector<TroopSkillController::SavedCleave> TroopSkillController::SaveCleave() const {
  std::vector<SavedCleave> saved;
  // Holds plain pointers to the receivers, so the saved list must not be used after their skills
  // are destroyed.
  ForEach<ISkillCleaveModificationReceiver>([&](auto& r) { saved.push_back({&r, r.CleaveRange(), r.CleaveNumber()}); });
  return saved;
}

void TroopSkillController::RestoreCleave(const std::vector<SavedCleave>& saved) {
  // Writes back the saved figures outright, so cleave changes made to these receivers since the
  // save are lost.
  for (const auto& s : saved) {
    s.receiver->SetCleaveNumber(s.number);
    s.receiver->SetCleaveRangeValue(s.range);
  }
}

void TroopSkillController::SetKnockback(float value) {
  ForEach<ISkillKnockbackModificationReceiver>([&](auto& r) { r.SetKnockbackValue(value); });
}
void TroopSkillController::IncrementKnockback(float value) {
  ForEach<ISkillKnockbackModificationReceiver>([&](auto& r) { r.IncrementKnockbackValue(value); });
}
void TroopSkillController::SetCritChance01(float critChance) {
  ForEach<ISkillCritChanceModificationReceiver>([&](auto& r) { r.SetCritChance01(critChance); });
}
void TroopSkillController::ScaleDamage(double multiplier) {
  // Each receiver judges the multiplier itself; a BasicSkill logs and ignores 0, negative or
  // non-finite ones.
  ForEach<ISkillDamageModificationReceiver>([&](auto& r) { r.ScaleDamage(multiplier); });
}
void TroopSkillController::IncrementDamage(double value) {
  ForEach<ISkillDamageModificationReceiver>([&](auto& r) { r.IncrementDamage(value); });
}
void TroopSkillController::SetDamage(double value) {
  ForEach<ISkillDamageModificationReceiver>([&](auto& r) { r.SetDamage(value); });
}
