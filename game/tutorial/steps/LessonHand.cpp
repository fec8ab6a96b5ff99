/*
 * Places a pointing hand over the board peg or shop button that the current lesson instruction
 * names. The animator decides which instruction that is: LateUpdate finds its state name in
 * States() and uses the position there as an index into `instructions`. Controller() is built from
 * the same list, which keeps names and indexes in step. TryFind turns the instruction into a world
 * position, and the hand is hidden when there is none.
 */
#include "game/tutorial/steps/LessonHand.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/shop/PurchaseShopController.h"

namespace {

constexpr int32_t kMostInstructions = 4;
// The fingertip touches the place; the hand hangs below and to the right of it.
constexpr engine::Vector3 kHandFromTip{0.35f, -0.45f, 0};

// Seconds a shown move takes, from its gear to where it goes.
constexpr float kMoveSeconds = 1.5f;

// Writes `at` only on success, which lets TryFind keep the start peg when the destination is not
// found.
bool TryFindPeg(Vector2Int cell, engine::Vector3& at) {
  GearGridController* board = GearGridController::Instance();
  GearPeg* peg = board ? board->TryGetPegFromIndex(cell) : nullptr;
  if (!peg) return false;
  at = peg->GetTransform().Position();
  return true;
}

// Where a place of the world is now, when it is shown; a move glides on real time.
bool TryFind(const LessonHand::Instruction& instruction, engine::Vector3& at) {
  if (instruction.place == LessonHand::Place::Peg) {
    engine::Vector3 to;
    if (!TryFindPeg(instruction.peg, at)) return false;
    // `at` already holds the start peg here, so a move without a reachable destination is shown as
    // plain pointing.
    if (!instruction.moves || !TryFindPeg(instruction.to, to)) return true;
    // At 3.75 seconds the remainder is 0.75, so `t` is 0.5 and the hand is halfway; at the end it
    // jumps back to the start. The phase follows the global clock, not the moment the instruction
    // began.
    const auto t = static_cast<float>(std::fmod(engine::Time::realtimeSinceStartup(), kMoveSeconds) / kMoveSeconds);
    at = at + (to - at) * t;
    return true;
  }
  PurchaseShopController* shop = PurchaseShopController::OpenShop;
  engine::Button* button = !shop ? nullptr
                           : instruction.place == LessonHand::Place::Fight ? shop->Fight.Get()
                                                                           : shop->Reroll.Get();
  if (!button || !button->GetGameObject().ActiveInHierarchy()) return false;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&button->GetTransform());
  const engine::Vector2 middle = rect ? rect->WorldRect().center() : engine::Vector2{};
  at = {middle.x, middle.y, 0};
  return rect != nullptr;
}

}  // namespace

const std::vector<engine::AnimatorState>& LessonHand::States() {
  static const std::vector<engine::AnimatorState> states = [] {
    std::vector<engine::AnimatorState> made;
    for (int32_t i = 0; i < kMostInstructions; ++i) {
      const std::string name = "Instruction" + std::to_string(i);
      made.push_back({.name = name, .clip = {.name = name, .length = 0.5f}});
    }
    return made;
  }();
  return states;
}

std::shared_ptr<const engine::AnimatorController> LessonHand::Controller() {
  engine::AnimatorController controller{
      .parameters = {{.name = "Increment", .type = engine::AnimatorParameterType::Trigger}}, .states = States()};
  // Four states give three transitions; the last state has none leading out, so another
  // "Increment" does not move it on.
  for (size_t i = 1; i < States().size(); ++i)
    controller.transitions.push_back({.from = States()[i - 1].name,
                                      .to = States()[i].name,
                                      .conditions = {{.parameter = "Increment"}}});
  return std::make_shared<const engine::AnimatorController>(std::move(controller));
}

void LessonHand::LateUpdate() {
  engine::SpriteRenderer* shown = sprite.Get();
  if (!shown) return;
  const engine::Animator* state = animator.Get();
  const std::string name = state ? state->GetCurrentAnimatorStateInfo().name : std::string();
  const auto& states = States();
  const auto found = std::find_if(states.begin(), states.end(), [&](const engine::AnimatorState& s) { return s.name == name; });
  // A name that isn't in the list, or no animator, gives 4 here, which the bounds check below
  // rejects for up to four instructions.
  const auto index = static_cast<size_t>(found - states.begin());
  engine::Vector3 at;
  const bool pointing = index < instructions.size() && TryFind(instructions[index], at);
  // Points into `instructions`, so it is good only until that vector is changed.
  current_ = pointing ? &instructions[index] : nullptr;
  shown->SetEnabled(pointing);
  if (pointing) GetTransform().SetPosition(at + kHandFromTip);
}
