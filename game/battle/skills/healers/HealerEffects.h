#pragma once
// What the healers show and send besides their skills: the fairy's swaying
// beam to the ally it is linked with, and a single healing wisp that leaps to
// the most hurt troop of a side and heals it where it has gone.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

class TroopController;

// Draws, after every frame's updates, a quadratic arc from its start point to
// its end point whose control point circles `timeHeightMultiplier` around a
// point `defaultHeight` above their middle; it goes when its start point does.
class BezierLineDrawer final : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::Transform> startPoint, endPoint;
  int segmentCount = 20;
  float timeHeightMultiplier = 2;
  float timeOffset = 0;
  float timeMultiplier = 2;  // radians of sway per game second
  float defaultHeight = 3;

  void DrawBezierCurve(engine::Vector3 start, engine::Vector3 end);
  static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                       engine::Vector3 p2);

 protected:
  void LateUpdate() override;
};

// Leaps from where it is to the targetable troop of one side with the lowest
// health share, meeting it where it has moved, heals it on landing and goes.
// It goes at once when the side has nobody to heal.
class WhispController final : public engine::Behaviour {
 public:
  engine::AnimationCurve motionCurve;  // the leap's ease; no keys: the tweens' default
  float motionTime = 2;                // game seconds
  float jumpHeight = 2;

  void Initialize(double healingAmount, bool targetAllies);

 private:
  void GetMotion(TroopController& target, engine::Vector3 goal, double healingAmount);
};
