/*
 * Applies an effect to one row or column of the board while the game is in a chosen state.
 * InformationReceived reads the settings and subscribes to state changes; from then on
 * StateChanged drives everything, reverting, moving and applying in that order. The boost and
 * freeze kinds supply the effect itself, and each keeps a list of what it touched so that
 * reverting does not depend on where the line is now.
 */
#include "game/battle/board/GearEffectorController.h"

#include <algorithm>

#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/battle/board/IceGearController.h"

template <>
struct engine::json::EnumNames<GearEffectorController::EffectorDirection> {
  using D = GearEffectorController::EffectorDirection;
  static constexpr std::array<std::pair<D, std::string_view>, 2> values{{{D::Column, "Column"}, {D::Row, "Row"}}};
};

template <>
struct engine::json::EnumNames<GearEffectorController::EffectorMotion> {
  using M = GearEffectorController::EffectorMotion;
  static constexpr std::array<std::pair<M, std::string_view>, 4> values{
      {{M::None, "None"}, {M::Random, "Random"}, {M::Increment, "Increment"}, {M::Deincrement, "Deincrement"}}};
};

// Everything is parsed into locals first, so a rejected list changes no setting and starts no
// subscription.
void GearEffectorController::InformationReceived(const std::vector<std::string>& information, GearPeg* /*peg*/) {
  EffectorDirection direction{};
  GameState application{};
  EffectorMotion motion{};
  GameState motionState{};
  int32_t index = 0;
  if (information.size() != 5 || !GearInformation::TryParseEnum(information[0], direction) ||
      !GearInformation::TryParseEnum(information[1], application) ||
      !GearInformation::TryParseEnum(information[2], motion) ||
      !GearInformation::TryParseEnum(information[3], motionState) ||
      !GearInformation::TryParseInt(information[4], index)) {
    GearInformation::RejectOnBoard(*this, information, "Expected 5 Values!");
    return;
  }
  effectorDirection = direction;
  effectorApplication = application;
  effectorMotion = motion;
  effectorMotionApplication = motionState;
  attachmentIndex = index;
  if (GameStateManager* states = GameStateManager::Instance())
    stateSubscription = states->OnStateChanged.Subscribe([this](GameState state) { StateChanged(state); });
}

std::string GearEffectorController::GenerateCustomInformation(EffectorDirection direction, GameState application,
                                                              EffectorMotion motion, GameState motionState,
                                                              int32_t index) {
  // The order must match the one InformationReceived reads: direction, application state, motion,
  // motion state, index.
  return std::to_string(static_cast<int32_t>(direction)) + "," + std::to_string(static_cast<int32_t>(application)) +
         "," + std::to_string(static_cast<int32_t>(motion)) + "," +
         std::to_string(static_cast<int32_t>(motionState)) + "," + std::to_string(index);
}

std::vector<GearPeg*> GearEffectorController::GetCurrentPegs() const {
  GearGridController* board = GearGridController::Instance();
  // Without a board the line is empty, so the effects have nothing to loop over.
  if (!board) return {};
  return effectorDirection == EffectorDirection::Row ? board->GetAllPegsInRow(attachmentIndex)
                                                     : board->GetAllPegsInColumn(attachmentIndex);
}

// The order matters because GetCurrentPegs depends on attachmentIndex: the old line is reverted
// before the move and the new one receives the effect after it, even when one state triggers both.
void GearEffectorController::StateChanged(GameState state) {
  if (state != effectorApplication) RevertEffect(GetCurrentPegs());
  if (state == effectorMotionApplication) MovePosition();
  if (state == effectorApplication) ApplyEffect(GetCurrentPegs());
}

void GearEffectorController::MovePosition() {
  GearGridController* board = GearGridController::Instance();
  if (!board) return;
  const int32_t count = effectorDirection == EffectorDirection::Row ? board->NumberRows() : board->NumberColumns();
  // Guards the modulo below against a zero count.
  if (count <= 0) return;
  switch (effectorMotion) {
    case EffectorMotion::Deincrement: --attachmentIndex; break;
    case EffectorMotion::Increment: ++attachmentIndex; break;
    case EffectorMotion::Random: attachmentIndex = board->Random().Range(0, count); break;
    case EffectorMotion::None: break;
  }
  // Wraps in both directions. C++ keeps the sign of the dividend, so with 5 rows -1 % 5 is -1, and
  // adding 5 gives 4; going up, 5 becomes 0. An index from the settings that is out of range is
  // wrapped here too.
  attachmentIndex = ((attachmentIndex % count) + count) % count;
}

void GearEffectorController::OnDestroy() {
  // Unsubscribed first, so no state change can apply the effect again after the final revert.
  stateSubscription.Reset();
  // Each kind remembers what it changed: no pegs needed (the board may be going too).
  RevertEffect({});
}

void GearEffectorBoostController::ApplyEffect(const std::vector<GearPeg*>& pegs) {
  for (GearPeg* peg : pegs)
    if (auto* producer = dynamic_cast<GearSpawnerController*>(peg->GearDisplay)) {
      producer->AddExternalProductionModifier(this, productionMultiplierAddition);
      // The same state can arrive twice without a revert between; a producer is listed once even
      // so.
      if (std::none_of(boostedGears.begin(), boostedGears.end(),
                       [producer](const engine::Ref<GearController>& gear) { return gear.Get() == producer; }))
        boostedGears.emplace_back(producer);
    }
}

// Works from the remembered gears, so a producer that was moved off the line still loses its
// boost, and one destroyed meanwhile is skipped.
void GearEffectorBoostController::RevertEffect(const std::vector<GearPeg*>& /*pegs*/) {
  for (const engine::Ref<GearController>& gear : boostedGears)
    if (auto* producer = dynamic_cast<GearSpawnerController*>(gear.Get()))
      producer->RemoveExternalProductionMultiplier(this);
  boostedGears.clear();
}

void GearEffectorFreezeController::ApplyEffect(const std::vector<GearPeg*>& pegs) {
  for (GearPeg* peg : pegs) {
    GearController* gear = peg->GearDisplay;
    // Empty pegs and spinners are passed over, as are gears already frozen, so applying twice does
    // not stack ice on one gear.
    if (!gear || gear->IsFrozen() || dynamic_cast<GearSpinnerController*>(gear)) continue;
    IceGearController* ice = IceGearController::FreezeUnder(iceGear, *gear);
    if (!ice) return;  // no template (logged): nothing to freeze with
    allIceGears.emplace_back(ice);
  }
}

void GearEffectorFreezeController::RevertEffect(const std::vector<GearPeg*>& /*pegs*/) {
  // Destroys only the ice this effector made; pieces that are already gone read as null and are
  // skipped.
  for (const engine::Ref<IceGearController>& ice : allIceGears)
    if (ice) engine::Object::Destroy(&ice->GetGameObject());
  allIceGears.clear();
}
