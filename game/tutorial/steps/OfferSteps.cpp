/*
 * Runs two tutorial steps by handing the work to helpers: one passes each named blessing button to
 * a SetPurchaseButtonFree step in turn, the other takes the chained offer from the live-ops port
 * and gives its buttons to GuideTap.
 */
#include "game/tutorial/steps/OfferSteps.h"

#include <string>

#include "engine/async/Waits.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/tutorial/seams/ILiveOpsPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/steps/SummonSteps.h"

engine::Task<> SetFreeBlessingsStep::Execute(TutorialSystem& system) {
  // In the record's order, one button after the other.
  const auto ids = RemoteConfigOrDefaults<ABTestingFTUE>().ComputeFreeBlessingsId();
  for (const std::string& id : ids) {
    // Each inner step is awaited to its end: when freeing, a button not yet shown holds back those
    // after it, while an unknown id only logs a warning.
    SetPurchaseButtonFree step(id, _setFree);
    co_await step.Execute(system);
  }
}

engine::Task<> ChainedOfferStep::Execute(TutorialSystem& system) {
  co_await engine::WaitForEndOfFrame();
  ILiveOpsPort* liveOps = TutorialPort<ILiveOpsPort>::Current();
  const ChainedOfferFirstStep first = liveOps ? liveOps->ActiveChainedOfferFirstButton() : ChainedOfferFirstStep{};
  // A missing port yields the empty default, so it ends here as well.
  if (!first.button) co_return;
  if (!first.purchase) {
    engine::Log::Warning("ChainedOfferStep: the chained offer's first step has no purchase button.");
    co_return;
  }
  const FingerLook look{_fingerType, {}, _rotation, _scale};
  co_await GuideTap(system, *first.purchase, first.button->GetTransform(), look, "ChainedOfferStep");
}

namespace OfferSteps {

void RegisterTypes() {
  engine::json::Polymorphic<ATutorialStep>::Register<SetFreeBlessingsStep>("SetFreeBlessingsStep");
  engine::json::Polymorphic<ATutorialStep>::Register<ChainedOfferStep>("ChainedOfferStep");
}

}  // namespace OfferSteps
