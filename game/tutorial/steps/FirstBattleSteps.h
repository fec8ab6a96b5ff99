#pragma once
// The four steps that teach the board during a new player's first battle, one
// per shop phase of its first waves: place a first gear, swap it, move a
// gear, merge and reroll. Each shows its own visuals (objects the tutorial's
// template builds, driven by an animator), locks every peg and gear of the
// board but the ones the player must use, waits for the move, then lets the
// player go on to the fight (the last one to a reroll).
//
// The step object owns every board lock it adds. When its tutorial fails or
// is cancelled, every lock it still holds on the board is taken off, so the
// first battle is never left frozen.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/utilities/Vector2Int.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/steps/LessonHand.h"

class GearController;
class GearPeg;
class Tutorial;
class PurchaseShopController;
class TutorialRunScope;

// A board cell as templates author it: {"x": 2, "y": 1}.
struct AuthoredCell {
  int32_t x = 0, y = 0;
  Vector2Int Get() const { return {x, y}; }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("x", &AuthoredCell::x), Field("y", &AuthoredCell::y)};
  }
};

// What the four steps share: their visuals, their wait flag and their work
// on the board and the shop.
class AFirstBattleStep : public ATutorialStep {
 public:
  // Paths of the template's own objects under the tutorial; empty: none.
  std::string _rootTuto;
  std::string _animator;
  bool _next = false;  // set by the step's listeners

  void IncrementTutorial(GearController*) { _next = true; }
  void StateChanged() { _next = true; }

  static constexpr auto FirstBattleFields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_rootTuto", &AFirstBattleStep::_rootTuto),
                                                   Field("_animator", &AFirstBattleStep::_animator)});
  }

 protected:
  // Looks up the visuals, and has the run take this step's locks off the
  // board should it fail or be cancelled.
  void Begin(TutorialSystem& system, const char* step);
  // Where the lesson's hand points, one place per instruction.
  void PointHand(std::vector<LessonHand::Instruction> instructions) const;
  void ShowVisuals(bool shown) const;
  // "Increment": the visuals move to their next instruction.
  void Increment() const;
  engine::GameObject* Local(const std::string& path) const;

  // The board's peg at `cell`; InvalidOperation when there is none.
  engine::Ref<GearPeg> Peg(Vector2Int cell) const;
  // Waits until a listener sets `_next`; InvalidOperation when `peg` went
  // with its board meanwhile.
  engine::Task<> WaitNext(const engine::Ref<GearPeg>& peg);
  std::vector<engine::Ref<GearPeg>> AllPegs() const;
  // The name of the peg's gear; InvalidOperation when the peg is empty.
  std::string GearName(const GearPeg& peg) const;

  void LockGear(GearController* gear, bool mergeBlocker) const;
  void UnlockGear(GearController* gear) const;
  void LockPegFully(GearPeg& peg) const;
  // A peg lock on every peg but `target`; `locked` becomes the pegs locked.
  void LockPegsBut(const engine::Ref<GearPeg>& target, std::vector<engine::Ref<GearPeg>>& locked) const;
  // Spinner gears keep the step's lock.
  void UnlockPegFully(GearPeg& peg) const;
  // Once the lesson points at the fight, the pegs it did not use are the
  // player's again, so the coins it leaves can be spent: every peg of `pegs`
  // but `kept` unlocked fully.
  void FreePegsBut(const std::vector<engine::Ref<GearPeg>>& pegs,
                   std::initializer_list<const GearPeg*> kept) const;

  // The shop as the step first needed it: it stays reachable after the
  // fight closes it.
  PurchaseShopController* Shop();
  void HideShopControls();
  void ShowFight(bool shown);
  void ShowReroll(bool shown);
  void ShowSellCan(bool shown);

  // Waits for a state change that leaves the game in the shop phase; the
  // change must come after the wait starts.
  engine::Task<> WaitForShopPhase();

  const char* _stepName = "";
  engine::Ref<Tutorial> _tutorial;
  engine::Ref<engine::GameObject> _visuals;
  engine::Ref<engine::GameObject> _animatorObject;
  engine::Ref<PurchaseShopController> _shop;
  bool _shopRead = false;
};

// Before the first wave: a first gear on a chosen peg, then Fight.
class CoreFirstStep final : public AFirstBattleStep {
 public:
  std::string _root;  // moved under the battle's camera-tracking object
  AuthoredVector3 _offset;
  AuthoredCell _targetPegIndex;
  std::vector<engine::Ref<GearPeg>> ignorePegs;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(FirstBattleFields(), std::tuple{Field("_root", &CoreFirstStep::_root),
                                                          Field("_offset", &CoreFirstStep::_offset),
                                                          Field("_targetPegIndex", &CoreFirstStep::_targetPegIndex)});
  }
};

// After the first wave: a gear on a chosen peg, the starting gear swapped
// onto it, then Fight.
class CoreSecondStep final : public AFirstBattleStep {
 public:
  AuthoredCell _targetPegIndex;
  AuthoredCell _swapPegIndex;
  std::vector<engine::Ref<GearPeg>> ignorePegs;
  engine::Ref<GearController> _startingGear;
  // Only the starting gear arriving counts.
  void IncrementTutorial2(GearController* gear) {
    if (gear && gear == _startingGear.Get()) _next = true;
  }
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(FirstBattleFields(), std::tuple{Field("_targetPegIndex", &CoreSecondStep::_targetPegIndex),
                                                          Field("_swapPegIndex", &CoreSecondStep::_swapPegIndex)});
  }
};

// After the second wave: a gear on a chosen peg, the gear of a second peg
// moved onto a third, then Fight.
class CoreThirdStep final : public AFirstBattleStep {
 public:
  AuthoredCell _targetPegIndex;
  AuthoredCell _swapPegIndex;
  AuthoredCell _endingPositionPegIndex;
  std::vector<engine::Ref<GearPeg>> allPegs;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(FirstBattleFields(),
                          std::tuple{Field("_targetPegIndex", &CoreThirdStep::_targetPegIndex),
                                     Field("_swapPegIndex", &CoreThirdStep::_swapPegIndex),
                                     Field("_endingPositionPegIndex", &CoreThirdStep::_endingPositionPegIndex)});
  }
};

// After the third wave: a merge into the gear of a chosen peg, then a reroll
// that offers gears one level higher.
class CoreFourthStep final : public AFirstBattleStep {
 public:
  AuthoredCell _mergePegIndex;
  std::vector<engine::Ref<GearPeg>> allPegs;
  void FinalizeTutorial() { _next = true; }
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(FirstBattleFields(), std::tuple{Field("_mergePegIndex", &CoreFourthStep::_mergePegIndex)});
  }
};

namespace FirstBattleSteps {
// Also adds the Core tutorial's visuals ("Core"): one object per lesson,
// "First" to "Fourth", each with its animator on "<lesson>/Root".
void RegisterTypes();
}  // namespace FirstBattleSteps
