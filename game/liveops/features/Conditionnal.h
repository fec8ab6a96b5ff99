#pragma once
// A holder of conditions (a feature, a campaign, a shop entry): usable when
// every condition it does not ignore passes; the first that fails gives the
// reason. One condition of each kind at most.
#include <memory>
#include <vector>

#include "game/liveops/features/Condition.h"
#include "game/liveops/sdk/OffersConfig.h"

namespace ConditionExtensions {
// The flag of a condition's kind (a derived kind counts as its base); None
// for none or any other kind.
ConditionFlags GetFlag(const Offers::ICondition* condition);
}  // namespace ConditionExtensions

class Conditionnal {
 public:
  virtual ~Conditionnal() = default;

  // Skips the conditions whose flag lies within `ignoreFlag` (and those of no
  // flag); at the first that fails, keeps its error in errorMessage.
  virtual bool CanUse(ConditionFlags ignoreFlag = ConditionFlags::None);
  // Refused (false) when a condition of the same exact kind is held.
  virtual bool AddCondition(std::shared_ptr<Offers::ICondition> condition);
  virtual void RemoveCondition(const Offers::ICondition* condition);
  // Resets the conditions whose flag lies within `conditionFlag`.
  void ResetConditions(ConditionFlags conditionFlag);

  // The first condition of kind T or of a kind derived from it.
  template <class T>
  T* GetCondition() const {
    for (const auto& condition : conditions)
      if (auto* found = dynamic_cast<T*>(condition.get())) return found;
    return nullptr;
  }

  // Replaces the conditions by those of a document's record, for an owner of
  // `entityType`, in the order capping/frequency, purchase, time, tags, and
  // for a feature always the ownership condition last; each through
  // AddCondition.
  void ToConditions(const Conditions& record, EntityType entityType);

  // Shared: a countdown on screen reads its feature's time window, and holds
  // it weakly so a feature dropped by a reload leaves it nothing to read.
  std::vector<std::shared_ptr<Offers::ICondition>> conditions;
  std::string errorMessage;
};
