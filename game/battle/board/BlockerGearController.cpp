/*
 * Turns an information string into a gear fixed on a peg, then keeps one side of that gear closed
 * to pushed rotation. The peg's OnGearChanged delivers the gear to GearChanged, which locks it,
 * and SetDirection moves the blocked side, the target angle and the board's view of the gear
 * together. Entering the Store state swaps the side for the next one in the turn table. The block
 * itself changes at once, while LateUpdate eases the picture to the new angle afterwards.
 */
#include "game/battle/board/BlockerGearController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpawnerController.h"

template <>
struct engine::json::EnumNames<BlockerGearController::RotationType> {
  using R = BlockerGearController::RotationType;
  // GenerateInformation writes these names into the third token, so renaming one changes the
  // strings it produces.
  static constexpr std::array<std::pair<R, std::string_view>, 3> values{
      {{R::None, "None"}, {R::Clockwise, "Clockwise"}, {R::AntiClockwise, "AntiClockwise"}}};
};

namespace {

constexpr std::array<std::pair<GearController::MotionBlockDirection, std::string_view>, 6> DirectionNames{
    {{GearController::None, "None"},
     {GearController::Left, "Left"},
     {GearController::Up, "Up"},
     {GearController::Right, "Right"},
     {GearController::Down, "Down"},
     {GearController::All, "All"}}};

// A side's name in any case, or a number of side flags (0 to 15).
bool TryParseDirection(std::string_view token, GearController::MotionBlockDirection& out) {
  for (const auto& [value, name] : DirectionNames)
    if (engine::Strings::EqualsIgnoreCase(token, name)) {
      out = value;
      return true;
    }
  // Numbers cover sides that have no single name, such as two flags together. 15 means the same as
  // All, while 16 or -1 is refused and leaves `out` as it was.
  int32_t flags = 0;
  if (!GearInformation::TryParseInt(token, flags) || flags < GearController::None || flags > GearController::All)
    return false;
  out = static_cast<GearController::MotionBlockDirection>(flags);
  return true;
}

// Empty for a mix of two or three sides; GenerateInformation then writes the number, which
// TryParseDirection reads back.
std::string_view DirectionName(GearController::MotionBlockDirection direction) {
  for (const auto& [value, name] : DirectionNames)
    if (value == direction) return name;
  return {};
}

}  // namespace

void BlockerGearController::Start() {
  if (GameStateManager* states = GameStateManager::Instance())
    stateSubscription = states->OnStateChanged.Subscribe([this](GameState state) { StateChanged(state); });
}

void BlockerGearController::InformationReceived(const std::vector<std::string>& information, GearPeg* peg) {
  MotionBlockDirection direction = GearController::None;
  RotationType rotation = RotationType::None;
  // Both tokens are parsed into locals first, so a bad one is turned away before the blocker
  // subscribes or moves to the peg.
  if (!peg || information.size() != 3 || !TryParseDirection(information[1], direction) ||
      !GearInformation::TryParseEnum(information[2], rotation, true)) {
    GearInformation::RejectOnBoard(*this, information, "Expected 3 Values!");
    return;
  }
  // attachedGear is set in GearChanged alone, so this subscription has to be in place before
  // PlaceDefinitionGear puts the gear on the peg.
  pegSubscription = peg->OnGearChanged.Subscribe([this](GearController* gear) { GearChanged(gear); });
  GetTransform().SetParent(&peg->GetTransform(), false);
  GetTransform().SetPosition(peg->GetTransform().Position());
  if (!GearInformation::PlaceDefinitionGear(information[0], *peg)) {
    pegSubscription.Reset();
    GearInformation::RejectOnBoard(*this, information, "No gear found: " + information[0]);
    return;
  }
  rotationType = rotation;
  // GearChanged works with the side held so far, which is None on a fresh blocker; the side from
  // the string is set here, once the gear is placed, and shown without easing.
  SetDirection(direction, true);
}

std::string BlockerGearController::GenerateInformation(const std::string& gearId, MotionBlockDirection direction,
                                                       RotationType rotationType) {
  std::string rotation;
  for (const auto& [value, name] : engine::json::EnumNames<RotationType>::values)
    if (value == rotationType) rotation = name;
  const std::string_view side = DirectionName(direction);
  return gearId + "," + (side.empty() ? std::to_string(static_cast<int32_t>(direction)) : std::string(side)) + "," +
         rotation;
}

void BlockerGearController::GearChanged(GearController* gear) {
  attachedGear = gear;
  // An emptied peg clears the reference but keeps currentDirection, so a later gear gets the same
  // side.
  if (!gear) return;
  gear->AddLock(this, GearController::LockType::PermanentLocked, true, true);
  SetDirection(currentDirection, true);
}

void BlockerGearController::SetDirection(MotionBlockDirection direction, bool instant) {
  const auto angle = allDirectionAngles.find(direction);
  const float degrees = angle == allDirectionAngles.end() ? 0.0f : angle->second;
  GearController* gear = attachedGear.Get();
  // The old side must be lifted while currentDirection still names it; overwriting the field first
  // would leave that side blocked on the gear.
  if (gear) gear->RemoveMovementBlocker(currentDirection);
  currentDirection = direction;
  rotationTarget = degrees;
  if (gear) gear->AddMovementBlocker(currentDirection);
  if (instant) {
    rotationCurrent = degrees;
    ShowRotation(degrees);
  }
  // Told last, so the board judges the gear with the new side in force. The gear passed is null
  // when none is attached.
  if (GearGridController* board = GearGridController::Instance()) board->GearChanged(gear);
}

void BlockerGearController::StateChanged(GameState state) {
  if (state != GameState::Store || !attachedGear) return;
  const auto* turns = rotationType == RotationType::Clockwise       ? &MotionRotationFromToClockwise
                      : rotationType == RotationType::AntiClockwise ? &MotionRotationFromToAntiClockwise
                                                                    : nullptr;
  if (!turns) return;
  // A side of several flags (or none) has no quarter turn: it stays.
  const auto next = turns->find(currentDirection);
  // Example: a Clockwise blocker on Up finds Right, so the target goes from 0 to 270 and
  // LateUpdate eases the angle up through 90 and 180.
  if (next != turns->end()) SetDirection(next->second, false);
}

void BlockerGearController::LateUpdate() {
  GearController* gear = attachedGear.Get();
  // Without a gear there is no TargetScale to follow, and a turn in progress waits as well.
  if (!gear) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 scale = GetTransform().LocalScale();
  const float t = gear->TargetScale;
  GetTransform().SetLocalScale(
      {GearController::EaseToward(scale.x, t, dt), GearController::EaseToward(scale.y, t, dt),
       GearController::EaseToward(scale.z, t, dt)});
  if (rotationCurrent != rotationTarget) {
    // As a number, not along the shorter arc.
    rotationCurrent = GearController::EaseToward(rotationCurrent, rotationTarget, dt);
    ShowRotation(rotationCurrent);
  }
}

void BlockerGearController::ShowRotation(float degrees) { GetTransform().SetLocalEulerAngles({0, 0, degrees}); }

void BlockerGearController::OnDestroy() {
  // Both subscriptions capture `this`, so they go before the gear is asked to update itself.
  stateSubscription.Reset();
  pegSubscription.Reset();
  GearController* gear = attachedGear.Get();
  if (!gear) return;
  // The gear keeps its lock; what it produces and shows is judged again.
  if (auto* updater = dynamic_cast<IGearProductionUpdater*>(gear)) updater->TriggerPendingValueUpdate();
  gear->CheckVariableStates();
}
