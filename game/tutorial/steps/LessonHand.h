#pragma once
// The hand of a first-battle lesson: it points at where the player acts next,
// a peg of the board or one of the shop's buttons, and shows a move from one
// peg to another by gliding between them. The lesson's animator
// holds the instruction (its state, moved on by "Increment"); the step that
// runs the lesson gives the places its instructions point at.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/utilities/Vector2Int.h"

class LessonHand : public engine::Behaviour {
 public:
  enum class Place { Peg, Fight, Reroll };
  struct Instruction {
    Place place = Place::Peg;
    Vector2Int peg;  // the board cell of a peg instruction
    bool moves = false;  // the gear of `peg` goes to `to`
    Vector2Int to;
  };

  // The animator states of the instructions in their order, each left for
  // the next by "Increment".
  static const std::vector<engine::AnimatorState>& States();
  static std::shared_ptr<const engine::AnimatorController> Controller();

  std::vector<Instruction> instructions;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> sprite;

  // The instruction the hand shows now; null while it shows none.
  const Instruction* Current() const { return current_; }

 protected:
  void LateUpdate() override;

 private:
  const Instruction* current_ = nullptr;
};
