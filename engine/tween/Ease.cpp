/*
 * Maps a fraction of a tween's duration to a fraction of its change. Most families are written
 * once as an "in" curve, from which Out and InOut derive the other two forms; bounce starts from
 * its "out" curve instead. EaseValue settles both ends first, then picks the curve by the enum
 * value.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float Back = 1.70158f;           // overshoot of the back eases
constexpr float ElasticPeriod = 0.3f;      // of the elastic eases, in fractions of the duration

// Four parabolas with the same steepness. The first reaches 1 at t = 1/2.75, because 7.5625 is
// 2.75 squared; the others dip to 0.75, 0.9375 and 0.984375 and return to 1. At t = 0.5 the second
// arc gives 7.5625 * 0.04545^2 + 0.75, about 0.766.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// An "in" curve mirrored into "out" and joined into "in-out".
template <class In>
float Out(In in, float t) { return 1 - in(1 - t); }
// Each half runs the curve at double speed and half height, so they meet at 0.5 provided in(1) is
// 1. With the quadratic curve, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
template <class In>
float InOut(In in, float t) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }

float Power(float t, int n) { return std::pow(t, static_cast<float>(n)); }

}  // namespace

float EaseValue(Ease ease, float t) {
  // Pins the ends exactly, whatever rounding the curves have, and keeps the input of the square
  // root in circ within range.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  auto sine = [](float x) { return 1 - std::cos(x * Pi / 2); };
  auto quad = [](float x) { return Power(x, 2); };
  auto cubic = [](float x) { return Power(x, 3); };
  auto quart = [](float x) { return Power(x, 4); };
  auto quint = [](float x) { return Power(x, 5); };
  // The power alone would leave about 0.001 (2^-10) at x = 0.
  auto expo = [](float x) { return x == 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
  auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
  // The in-out forms stretch the elastic period by 1.5 and the back overshoot by
  // 1.525, so that their halves swing as far as the one-sided curves.
  auto elastic = [](float x, float period) {
    // InOut passes exactly 1 at its midpoint, so this also makes the two halves join without a
    // rounding error.
    if (x == 0 || x == 1) return x;
    return -std::pow(2.0f, 10 * (x - 1)) * std::sin((x - 1 - period / 4) * (2 * Pi) / period);
  };
  auto elasticIn = [&](float x) { return elastic(x, ElasticPeriod); };
  auto elasticInOut = [&](float x) { return elastic(x, ElasticPeriod * 1.5f); };
  // Negative while x is below overshoot / (overshoot + 1), about 0.63 for the plain curve: x = 0.5
  // gives roughly -0.088.
  auto back = [](float x, float overshoot) { return x * x * ((overshoot + 1) * x - overshoot); };
  auto backIn = [&](float x) { return back(x, Back); };
  auto backInOut = [&](float x) { return back(x, Back * 1.525f); };
  // Mirrors the "out" curve back into an "in" curve, so that InOut can use it like the others.
  auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return Out(sine, t);
    case Ease::InOutSine: return InOut(sine, t);
    case Ease::InQuad: return quad(t);
    case Ease::OutQuad: return Out(quad, t);
    case Ease::InOutQuad: return InOut(quad, t);
    case Ease::InCubic: return cubic(t);
    case Ease::OutCubic: return Out(cubic, t);
    case Ease::InOutCubic: return InOut(cubic, t);
    case Ease::InQuart: return quart(t);
    case Ease::OutQuart: return Out(quart, t);
    case Ease::InOutQuart: return InOut(quart, t);
    case Ease::InQuint: return quint(t);
    case Ease::OutQuint: return Out(quint, t);
    case Ease::InOutQuint: return InOut(quint, t);
    case Ease::InExpo: return expo(t);
    case Ease::OutExpo: return Out(expo, t);
    case Ease::InOutExpo: return InOut(expo, t);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return Out(circ, t);
    case Ease::InOutCirc: return InOut(circ, t);
    case Ease::InElastic: return elasticIn(t);
    case Ease::OutElastic: return Out(elasticIn, t);
    case Ease::InOutElastic: return InOut(elasticInOut, t);
    case Ease::InBack: return backIn(t);
    case Ease::OutBack: return Out(backIn, t);
    case Ease::InOutBack: return InOut(backInOut, t);
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(bounce, t);
  }
  // Reached only by a value outside the named eases, which then plays as linear.
  return t;
}

}  // namespace engine
