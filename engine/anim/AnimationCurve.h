#pragma once
// A curve through keyframes with tangents (cubic Hermite between keys), used
// as a custom ease and by authored animation data. Outside its keys the curve
// holds the first or last value.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  void AddKey(Keyframe key);
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
