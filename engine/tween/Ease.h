#pragma once
// The named eases: the classic in, out and in-out families, from a fraction of
// the duration (0..1) to a fraction of the change (0 at the start, 1 at the end;
// back and elastic eases overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : int32_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// What a tween uses when no ease is chosen.
inline constexpr Ease DefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);

}  // namespace engine
