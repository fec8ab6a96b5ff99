#pragma once
// One step of a UI animation: its kind, start and end values, duration, ease
// (named or by curve), loops, and whether it holds the next step.
#include <cstdint>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

enum class AnimationType : int32_t {
  Scale = 0,
  Position = 1,
  Fade = 2,
  LocalRotate = 3,
  PunchScale = 4,
  PunchRotation = 5,
  PunchPosition = 6,
  PositionX = 7,
  PositionY = 8,
  PositionZ = 9,
  RotationX = 10,
  RotationY = 11,
  RotationZ = 12,
  ScaleX = 13,
  ScaleY = 14,
  ScaleZ = 15,
  SetScale = 16,
  SetPosition = 17,
  SetRotation = 18,
  Delay = 19,
  Jump = 20,
  WorldRotate = 21,
};

struct AnimatedProperties {
  ::AnimationType AnimationType = ::AnimationType::Scale;
  bool IsRelative = false;
  engine::Ease EaseType = engine::DefaultEase;
  int32_t LoopCount = 0;  // the tween's own loops; -1 forever
  engine::LoopType LoopType = engine::LoopType::Restart;
  float Duration = 1.0f;
  bool blockNext = true;
  bool hasStartValue = true;
  engine::Vector3 startVector;
  engine::Vector3 endVector;
  float startValue = 0;
  float endValue = 0;
  float power = 1.0f;
  int32_t numberOfJumps = 1;
  bool UseCustomCurve = false;
  engine::AnimationCurve CustomCurve;
  bool useShortestRotation = false;
  float punchElasticity = 1.0f;
  int32_t punchVibration = 10;
  bool IsPlaying = false;
  bool IsInitialised = false;
  bool IsShowing = false;
  std::string uniqueID;

  // A new step with the defaults above and a fresh id.
  AnimatedProperties();
  // A field-by-field copy (the same id).
  AnimatedProperties Copy() const { return *this; }
};
