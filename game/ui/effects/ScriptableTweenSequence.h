#pragma once
// An authored sequence of moves, jumps, scales and rotations towards a target,
// built into a tween sequence for a transform.
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Sequence.h"

enum class TweenType : int32_t { Move = 0, Scale = 1, Jump = 2, Rotation = 3 };
enum class TweenJoinType : int32_t { Append = 0, Join = 1 };

struct TweenWrapper {
  ::TweenType tweenType = ::TweenType::Move;
  float delay = 0;
  bool usingSplitDurations = false;
  float duration = 1;
  engine::AnimationCurve curve;  // no keys: the default ease
  bool doRelativeScale = true;
  float scaleValue = 1.5f;
  float jumpHeight = 1;
  engine::Vector3 rotationTarget;
  TweenJoinType joinType = TweenJoinType::Append;
};

class ScriptableTweenSequence {
 public:
  bool isSpeedBased = false;  // a sequence is never speed based; kept as authored
  std::vector<TweenWrapper> allTweens;
  bool splitDurations = false;
  float duration = 1;  // every tween's duration; negative: each tween's own

  engine::Sequence GenerateSequence(engine::Transform& movingTransform, engine::Vector3 targetPosition, bool isLocal,
                                    float speedMultiplier, float additionalDelay) const;
};
