/*
 * Evaluates the authored conditions, runs the branch a condition guards and enters the step and
 * condition kinds in the JSON registry. A ConditionalStep asks its condition once, then awaits its
 * nested steps one after another on the same TutorialSystem. Conditions may nest through the AND
 * and OR kinds, and null entries in the authored lists are tolerated.
 */
#include "game/tutorial/TutorialStep.h"

#include "engine/async/Waits.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/shop/BlessingsManager.h"
#include "game/tutorial/steps/AnalyticsSteps.h"
#include "game/tutorial/steps/CollectionSteps.h"
#include "game/tutorial/steps/DataStackSteps.h"
#include "game/tutorial/steps/DeckScreenSteps.h"
#include "game/tutorial/steps/FirstBattleSteps.h"
#include "game/tutorial/steps/DailyChestSteps.h"
#include "game/tutorial/steps/OfferSteps.h"
#include "game/tutorial/steps/SummonSteps.h"
#include "game/tutorial/steps/GameFlowSteps.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/steps/LoopSteps.h"
#include "game/tutorial/steps/WaitingSteps.h"

engine::Task<> Checkpoint::Execute(TutorialSystem&) { co_await engine::NextFrame(); }

// A null entry makes the whole condition invalid, whereas ORStepCondition passes over one.
bool ANDStepCondition::IsValid() const {
  for (const auto& condition : _conditions)
    if (!condition || !condition->IsValid()) return false;
  return true;
}

bool ORStepCondition::IsValid() const {
  for (const auto& condition : _conditions)
    if (condition && condition->IsValid()) return true;
  return false;
}

// Without a BlessingsManager nothing counts as claimable. With both flags asked true,
// BlessingsActive true, Speed running and Currency not, `claimable` turns true at Currency and the
// condition holds.
bool BlessingsFTUEStepCondition::IsValid() const {
  const bool active = RemoteConfigOrDefaults<ABTestingFTUE>().BlessingsActive == _blessingsShouldBeActive;
  BlessingsManager* blessings = BlessingsManager::Instance();
  bool claimable = false;
  for (BlessingType type : {BlessingType::Speed, BlessingType::Currency, BlessingType::Health})
    claimable = claimable || (blessings && !blessings->IsActive(type));
  return active && claimable == _blessingsShouldBeClaimable;
}

// A missing condition counts as one that does not hold. An exception from a nested step leaves
// through the co_await, so the steps after it do not run.
engine::Task<> ConditionalStep::Execute(TutorialSystem& system) {
  if (!_condition || !_condition->IsValid()) co_return;
  for (const auto& step : _steps)
    if (step) co_await step->Execute(system);
}

namespace TutorialSteps {

void RegisterTypes() {
  // The static's initializer runs on the first call only, which makes later calls do nothing.
  static const bool registered = [] {
    using engine::json::Polymorphic;
    Polymorphic<ATutorialStep>::Register<Checkpoint>("Checkpoint");
    Polymorphic<ATutorialStep>::Register<ConditionalStep>("ConditionalStep");
    Polymorphic<AStepCondition>::Register<ANDStepCondition>("ANDStepCondition");
    Polymorphic<AStepCondition>::Register<ORStepCondition>("ORStepCondition");
    Polymorphic<AStepCondition>::Register<BlessingsFTUEStepCondition>("BlessingsFTUEStepCondition");
    InteractionSteps::RegisterTypes();
    WaitingSteps::RegisterTypes();
    DataStackSteps::RegisterTypes();
    AnalyticsSteps::RegisterTypes();
    GameFlowSteps::RegisterTypes();
    LoopSteps::RegisterTypes();
    CollectionSteps::RegisterTypes();
    DeckScreenSteps::RegisterTypes();
    FirstBattleSteps::RegisterTypes();
    SummonSteps::RegisterTypes();
    OfferSteps::RegisterTypes();
    DailyChestSteps::RegisterTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace TutorialSteps
