#pragma once
// Row and column effectors: board modifiers placed from a grid cell that,
// while the battle is in their application state, act on the gears of one
// row or column, and that may move to another row or column when the battle
// enters their motion state. Information: five tokens, direction (Column,
// Row), application state, motion (None, Random, Increment, Deincrement),
// motion state and index; names or numbers.
//
// On every state change: leaving the application state reverts the effect,
// the motion state moves the index (wrapping around the board), and the
// application state applies the effect on the pegs reached. Each kind
// remembers what it changed, so a revert (and the effector's destruction)
// undoes exactly that, wherever the gears stand by then.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/battle/flow/GameStateManager.h"

class GearController;
class GearPeg;
class IceGearController;

class GearEffectorController : public engine::Behaviour, public ICustomGearInformationReceiver {
 public:
  enum class EffectorDirection : int32_t { Column = 0, Row = 1 };
  enum class EffectorMotion : int32_t { None = 0, Random = 1, Increment = 2, Deincrement = 3 };
  using GameState = GameStateManager::GameState;

  EffectorDirection effectorDirection = EffectorDirection::Column;
  GameState effectorApplication = GameState::Combat;
  EffectorMotion effectorMotion = EffectorMotion::None;
  GameState effectorMotionApplication = GameState::Store;
  int32_t attachmentIndex = 0;

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  // The information string of an effector (an authoring aid).
  static std::string GenerateCustomInformation(EffectorDirection direction, GameState application,
                                               EffectorMotion motion, GameState motionState, int32_t index);
  std::vector<GearPeg*> GetCurrentPegs() const;
  void StateChanged(GameState state);
  void MovePosition();

 protected:
  virtual void ApplyEffect(const std::vector<GearPeg*>& pegs) = 0;
  virtual void RevertEffect(const std::vector<GearPeg*>& pegs) = 0;
  // Stops following the battle and takes the effect back.
  void OnDestroy() override;

 private:
  engine::Subscription stateSubscription;
};

// Raises the production of the producing gears in its row or column.
class GearEffectorBoostController final : public GearEffectorController {
 public:
  float productionMultiplierAddition = 0.5f;

 protected:
  void ApplyEffect(const std::vector<GearPeg*>& pegs) override;
  // Takes the modifier back from every gear it boosted, wherever that gear
  // stands now: a gear moved off the row while boosted must not keep it.
  void RevertEffect(const std::vector<GearPeg*>& pegs) override;

 private:
  std::vector<engine::Ref<GearController>> boostedGears;
};

// Freezes the gears in its row or column under ice blocks of its own, and
// melts exactly those when the effect ends. Spinners and gears already
// frozen (by any ice) are left alone.
class GearEffectorFreezeController final : public GearEffectorController {
 public:
  std::string iceGear = "Board/Pieces/Ice";  // the ice-block template

  const std::vector<engine::Ref<IceGearController>>& AllIceGears() const { return allIceGears; }

 protected:
  void ApplyEffect(const std::vector<GearPeg*>& pegs) override;
  // Destroys the ice it made that still stands, whatever the pegs.
  void RevertEffect(const std::vector<GearPeg*>& pegs) override;

 private:
  std::vector<engine::Ref<IceGearController>> allIceGears;
};
