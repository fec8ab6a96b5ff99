#pragma once
// A blocker: holds a gear fixed to its peg that refuses rotation pushed to it
// from the blocked side, shown by the blocker's own rotation. A rotating
// blocker turns its side a quarter at the start of every shop phase.
// Information: three tokens, the held gear's definition id (case-sensitive),
// the blocked side and the rotation type (names in any case, or numbers).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"

class BlockerGearController final : public engine::Behaviour, public ICustomGearInformationReceiver {
 public:
  using MotionBlockDirection = GearController::MotionBlockDirection;
  using GameState = GameStateManager::GameState;
  enum class RotationType : int32_t { None = 0, Clockwise = 1, AntiClockwise = 2 };

  // Template: the blocker's rotation for each side, degrees about the axis
  // into the screen; a side without an entry shows 0.
  std::map<MotionBlockDirection, float> allDirectionAngles{{GearController::Up, 0},
                                                           {GearController::Left, 90},
                                                           {GearController::Down, 180},
                                                           {GearController::Right, 270}};
  const std::map<MotionBlockDirection, MotionBlockDirection> MotionRotationFromToClockwise{
      {GearController::Down, GearController::Left},
      {GearController::Left, GearController::Up},
      {GearController::Up, GearController::Right},
      {GearController::Right, GearController::Down}};
  const std::map<MotionBlockDirection, MotionBlockDirection> MotionRotationFromToAntiClockwise{
      {GearController::Down, GearController::Right},
      {GearController::Left, GearController::Down},
      {GearController::Up, GearController::Left},
      {GearController::Right, GearController::Up}};

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  // The information string of a blocker (an authoring aid).
  static std::string GenerateInformation(const std::string& gearId, MotionBlockDirection direction,
                                         RotationType rotationType);
  void SetDirection(MotionBlockDirection direction, bool instant);
  void GearChanged(GearController* gear);
  void StateChanged(GameState state);

  GearController* AttachedGear() const { return attachedGear.Get(); }
  MotionBlockDirection CurrentDirection() const { return currentDirection; }
  RotationType GetRotationType() const { return rotationType; }
  float RotationCurrent() const { return rotationCurrent; }
  float RotationTarget() const { return rotationTarget; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ShowRotation(float degrees);

  engine::Ref<GearController> attachedGear;
  MotionBlockDirection currentDirection = GearController::None;
  float rotationCurrent = 0;
  float rotationTarget = 0;
  RotationType rotationType = RotationType::None;
  engine::Subscription pegSubscription;
  engine::Subscription stateSubscription;
};
