#pragma once
// The blessings' first-time step: the purchase buttons of the blessings the
// first-time experience names are made free, or given their price back; and
// the chained offer's step that guides the purchase of its first step.
#include <tuple>

#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/TutorialUISystem.h"

class SetFreeBlessingsStep final : public ATutorialStep {
 public:
  bool _setFree = true;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_setFree", &SetFreeBlessingsStep::_setFree)});
  }
};

// On an open chained offer's popup: the finger on its first step and only
// that step's purchase button let through, until it is clicked. Without such
// a popup it ends at the end of its first frame, showing nothing.
class ChainedOfferStep final : public ATutorialStep {
 public:
  TutorialUISystem::FingerType _fingerType = TutorialUISystem::FingerType::Show;
  AuthoredVector3 _rotation;
  AuthoredVector3 _scale{1, 1, 1};
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_fingerType", &ChainedOfferStep::_fingerType),
                                                   Field("_rotation", &ChainedOfferStep::_rotation),
                                                   Field("_scale", &ChainedOfferStep::_scale)});
  }
};

namespace OfferSteps {
void RegisterTypes();
}  // namespace OfferSteps
