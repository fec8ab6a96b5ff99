/*
 * Overwrites the spin and velocity of a dynamic body on each contact step; other bodies are left
 * alone.
 */
#include "game/battle/board/ConveyerController.h"

#include "engine/physics/Rigidbody2D.h"

void ConveyerController::OnCollisionStay2D(const engine::Collision2D& collision) {
  engine::Rigidbody2D* body = collision.rigidbody;
  if (!body || body->BodyType() != engine::RigidbodyType2D::Dynamic) return;
  body->SetAngularVelocity(0);
  body->SetVelocity(forceVector);
}
