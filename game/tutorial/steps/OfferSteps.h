#pragma once
// The blessings' first-time step: the purchase buttons of the blessings the
// first-time experience names are made free, or given their price back.
#include <tuple>

#include "game/tutorial/TutorialStep.h"

class SetFreeBlessingsStep final : public ATutorialStep {
 public:
  bool _setFree = true;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_setFree", &SetFreeBlessingsStep::_setFree)});
  }
};

namespace OfferSteps {
void RegisterTypes();
}  // namespace OfferSteps
