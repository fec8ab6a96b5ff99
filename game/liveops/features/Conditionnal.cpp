/*
 * Holds a list of conditions and asks them in turn whether their holder may be used. ToConditions
 * fills the list from a record, AddCondition keeps it to one condition per exact class, and
 * GetFlag maps a class to the bit by which CanUse skips conditions and ResetConditions picks them.
 * The order of the list matters, because CanUse stops at the first refusal and reports that one's
 * error.
 */
#include "game/liveops/features/Conditionnal.h"

#include <algorithm>
#include <typeinfo>

#include "engine/log/Log.h"
#include "game/liveops/features/CustomConditions.h"
#include "game/liveops/features/FrequencyConditions.h"
#include "game/liveops/features/NonConsumableCondition.h"
#include "game/liveops/features/PurchaseConditions.h"
#include "game/liveops/features/SpinConditions.h"
#include "game/liveops/features/TimeConditions.h"

namespace ConditionExtensions {

ConditionFlags GetFlag(const Offers::ICondition* condition) {
  if (dynamic_cast<const FrequencyConditions*>(condition)) return ConditionFlags::Frequency;
  if (dynamic_cast<const PurchaseConditions*>(condition)) return ConditionFlags::Purchase;
  if (dynamic_cast<const TimeConditions*>(condition)) return ConditionFlags::Time;
  if (dynamic_cast<const CustomConditions*>(condition)) return ConditionFlags::Custom;
  if (dynamic_cast<const SpinConditions*>(condition)) return ConditionFlags::Spin;
  if (dynamic_cast<const NonConsumableCondition*>(condition)) return ConditionFlags::NonConsumable;
  return ConditionFlags::None;
}

}  // namespace ConditionExtensions

bool Conditionnal::CanUse(ConditionFlags ignoreFlag) {
  for (const auto& condition : conditions) {
    // With ignoreFlag Frequency|Purchase (2|4 = 6) a purchase condition is skipped, as 6 & 4 is 4,
    // while a time condition is still asked, as 6 & 8 is 0.
    if (Within(ConditionExtensions::GetFlag(condition.get()), ignoreFlag)) continue;
    if (!condition->CanUse()) {
      // Written only on a refusal, so after a later success it still holds the old reason: read it
      // only after a false.
      errorMessage = condition->ErrorMessage();
      return false;
    }
  }
  return true;
}

bool Conditionnal::AddCondition(std::shared_ptr<Offers::ICondition> condition) {
  if (!condition) return false;
  const Offers::ICondition& added = *condition;
  for (const auto& held : conditions) {
    const Offers::ICondition& existing = *held;
    // typeid compares the exact class, unlike the dynamic_casts of GetFlag, so a derived kind may
    // stand beside its base.
    if (typeid(existing) == typeid(added)) return false;
  }
  conditions.push_back(std::move(condition));
  return true;
}

void Conditionnal::RemoveCondition(const Offers::ICondition* condition) {
  std::erase_if(conditions, [&](const auto& held) { return held.get() == condition; });
}

void Conditionnal::ResetConditions(ConditionFlags conditionFlag) {
  for (const auto& condition : conditions)
    if (Within(ConditionExtensions::GetFlag(condition.get()), conditionFlag)) condition->Reset();
}

// AddCondition is virtual: on a Feature it also links each condition to id, so id must be set
// before this call.
void Conditionnal::ToConditions(const Conditions& record, EntityType entityType) {
  conditions.clear();
  // Capping 999 with frequency 0 adds nothing; 999 with 5, or 3 with 0, adds the condition.
  if (record.capping != 999 || record.frequency != 0)
    AddCondition(std::make_shared<FrequencyConditions>(entityType, record.capping, record.frequency));
  if (record.cooldownAfterPurchaseInHours > 0 || record.purchaseLimit > 0)
    AddCondition(
        std::make_shared<PurchaseConditions>(entityType, record.cooldownAfterPurchaseInHours, record.purchaseLimit));
  if (record.startDate != engine::DateTime::MinValue() || record.endDate != engine::DateTime::MinValue()) {
    // Dates without daily hours or days are read as all day, every day: refusing
    // them would refuse the whole document.
    ActiveTimeConfig allDay;
    allDay.to.value = TimeConditions::kLocalEndOfDay;
    std::vector<engine::DayOfWeek> everyDay;
    for (int32_t day = 0; day < 7; ++day) everyDay.push_back(static_cast<engine::DayOfWeek>(day));
    if (!record.activeTime || !record.day)
      engine::Log::Warning("OrvaneLive: a time window without \"activeTime\" or \"day\" is open all day, every day.");
    // The two defaults are independent: a record with days but no hours keeps its own days.
    AddCondition(std::make_shared<TimeConditions>(entityType, record.startDate, record.endDate,
                                                  record.activeTime.value_or(allDay), record.day.value_or(everyDay)));
  }
  if (!record.tags.empty()) AddCondition(std::make_shared<CustomConditions>(entityType, record.tags));
  if (entityType == EntityType::Feature) AddCondition(std::make_shared<NonConsumableCondition>(entityType));
}
