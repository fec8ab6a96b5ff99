/*
 * Redraws a swaying arc between two transforms after the frame's updates, and flies a one-shot
 * heal to a hurt troop. The arc is worked out afresh from game time on each draw, so nothing about
 * its shape carries over between frames. The wisp picks its target once, in Initialize, and
 * GetMotion then hands the rest to a tween. Its callbacks test their references each time, because
 * wisp or target may be gone before the landing.
 */
#include "game/battle/skills/healers/HealerEffects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"

engine::Vector3 BezierLineDrawer::CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                                engine::Vector3 p2) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void BezierLineDrawer::DrawBezierCurve(engine::Vector3 start, engine::Vector3 end) {
  if (!lineRenderer || segmentCount <= 0) return;
  const float phase = static_cast<float>(engine::Time::time()) * timeMultiplier + timeOffset;
  // From (0, 0) to (4, 0) with the default heights and a phase of 0, the control point is (4, 3).
  // The curve is only drawn towards it: at t = 0.5 it passes through (3, 1.5).
  const engine::Vector3 control{(start.x + end.x) * 0.5f + timeHeightMultiplier * std::cos(phase),
                                (start.y + end.y) * 0.5f + defaultHeight + timeHeightMultiplier * std::sin(phase), 0};
  // 20 segments need 21 points, so that t reaches exactly 0 and 1 and the line touches both ends.
  const size_t points = static_cast<size_t>(segmentCount) + 1;
  lineRenderer->SetPositionCount(points);
  for (size_t i = 0; i < points; ++i) {
    engine::Vector3 at = CalculateQuadraticBezierPoint(static_cast<float>(i) / static_cast<float>(segmentCount),
                                                       start, control, end);
    at.z = end.z + 0.01f;  // just behind what it links
    lineRenderer->SetPosition(i, at);
  }
}

void BezierLineDrawer::LateUpdate() {
  if (!startPoint) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  if (endPoint) DrawBezierCurve(startPoint->Position(), endPoint->Position());
}

void WhispController::Initialize(double healingAmount, bool targetAllies) {
  const TroopHelper::Troops& side = TroopHelper::GetAllyTroops(targetAllies);
  TroopController* lowest = nullptr;
  double lowestShare = 0;
  for (TroopController* t : side) {
    if (!t || t->IsDead() || !t->IsTargetable) continue;
    const double share = t->HealthController()->GetHealthPercentage();
    // The strict comparison keeps the earlier troop on a tie. A side at full health still yields a
    // target, since the first candidate is taken whatever its share.
    if (!lowest || share < lowestShare) {
      lowest = t;
      lowestShare = share;
    }
  }
  if (!lowest) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  GetMotion(*lowest, lowest->Position() + engine::Vector3{0, 0.5f, 0}, healingAmount);
}

void WhispController::GetMotion(TroopController& target, engine::Vector3 goal, double healingAmount) {
  engine::Ref<WhispController> self(this);
  engine::Ref<TroopController> healed(&target);
  const engine::Vector3 from = GetTransform().Position();
  // A wisp that starts above its goal arcs higher by the drop: from y 3 to y 1 with a jumpHeight
  // of 2 gives 4, while an upward leap keeps 2.
  const float height = std::max(jumpHeight, jumpHeight + (from.y - goal.y));
  // The leap is planned to where the target stood and shifted by how far it has moved since.
  const engine::Vector3 targetAtStart = target.Position();
  auto shift = std::make_shared<engine::Vector3>();
  engine::Tween leap = engine::Tweens::Custom(motionTime, nullptr, [self, healed, from, goal, height, targetAtStart,
                                                                    shift](float e, int32_t) {
    if (!self) return;
    // When the target is gone the last shift stays in force, so the wisp flies on to where it was
    // last seen instead of snapping back.
    if (healed) *shift = healed->Position() - targetAtStart;
    engine::Vector3 at = from + (goal - from) * e + *shift;
    // 4e(1 - e) is 0 at the start and 1 at e = 0.5. It would turn negative past e = 1, so an ease
    // that overshoots gets no arc there.
    if (e < 1) at.y += height * 4 * e * (1 - e);
    self->GetTransform().SetPosition(at);
  });
  if (!motionCurve.Empty()) leap.SetEase(motionCurve);
  leap.SetLink(this).OnComplete([self, healed, healingAmount] {
    if (healed) healed->HealthController()->HealThis(healingAmount, true);
    if (self) engine::Object::Destroy(&self->GetGameObject());
  });
}
