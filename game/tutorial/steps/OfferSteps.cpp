#include "game/tutorial/steps/OfferSteps.h"

#include <string>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/tutorial/steps/SummonSteps.h"

engine::Task<> SetFreeBlessingsStep::Execute(TutorialSystem& system) {
  // In the record's order, one button after the other.
  const auto ids = RemoteConfigOrDefaults<ABTestingFTUE>().ComputeFreeBlessingsId();
  for (const std::string& id : ids) {
    SetPurchaseButtonFree step(id, _setFree);
    co_await step.Execute(system);
  }
}

namespace OfferSteps {

void RegisterTypes() {
  engine::json::Polymorphic<ATutorialStep>::Register<SetFreeBlessingsStep>("SetFreeBlessingsStep");
}

}  // namespace OfferSteps
