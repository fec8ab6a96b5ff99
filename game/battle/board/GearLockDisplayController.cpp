/*
 * Ties a lock graphic to a gear through two subscriptions, one for touches and one for cleared
 * locks, and follows the gear's target scale each frame. When the gear becomes moveable, both
 * subscriptions end, the pieces are thrown off as free bodies and the graphic destroys itself.
 */
#include "game/battle/board/GearLockDisplayController.h"

#include "engine/time/Time.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/flow/BattleStreams.h"

void GearLockDisplayController::Initialize(GearController& gear) {
  GearPeg* peg = gear.CurrentPeg();
  if (!peg) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  engine::Transform& pegTransform = peg->GetTransform();
  GetTransform().SetParent(&pegTransform, false);
  GetTransform().SetPosition(pegTransform.Position());
  attachedGear = &gear;
  locksCleared = gear.OnTempLocksCleared.Subscribe([this](GearController* cleared) { OnTempLocksCleared(*cleared); });
  selectionChanged = gear.OnSelectionStatusChanged.Subscribe([this](GearController* touched, bool) {
    if (anim) anim->SetTrigger("Shake");
    touched->Shake();
  });
}

void GearLockDisplayController::LateUpdate() {
  GearController* gear = attachedGear.Get();
  if (!gear || !scalerTransform) return;
  // Only x is read and then written to all three axes, so the scaler is kept uniform.
  const float s = GearController::EaseToward(scalerTransform->LocalScale().x, gear->TargetScale, engine::Time::deltaTime());
  scalerTransform->SetLocalScale({s, s, s});
}

void GearLockDisplayController::OnTempLocksCleared(GearController& gear) {
  if (!gear.Moveable()) return;  // another owner still locks it
  // Dropped before breaking, so that a later clearing or touch cannot reach a graphic that is
  // already in pieces.
  locksCleared.Reset();
  selectionChanged.Reset();
  BreakApart();
}

void GearLockDisplayController::BreakApart() {
  for (auto& group : associatedGroups)
    if (group) group->SetEnabled(true);
  for (auto& body : allBodies) {
    if (!body) continue;
    // The pieces fall; which way each flies is looks only.
    const float r = BattleStreams::Range(BattleStreams::Stream::Effects, -0.5f, 0.5f);
    const engine::Vector2 direction = engine::Vector2{r, 1}.Normalized();
    // Has to come before the forces, since a body that is not dynamic does not respond to them.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->AddForce(direction * BreakImpulse, engine::ForceMode2D::Impulse);
    // The spin follows the sideways throw: r = 0.5 normalizes to about (0.45, 0.89), giving a
    // torque near 8.9, while r = 0 gives none.
    body->AddTorque(BreakTorque * direction.x, engine::ForceMode2D::Impulse);
    // Detached with its world placement kept; a piece still parented here would be destroyed with
    // the graphic below.
    body->GetTransform().SetParent(nullptr, true);
    engine::Object::Destroy(&body->GetGameObject(), PieceLifetime);
  }
  attachedGear.Reset();
  engine::Object::Destroy(&GetGameObject());
}
