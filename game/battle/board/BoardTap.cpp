/*
 * Decides whether a press and a release make a tap on a piece, and can feed that test from the
 * board input's events. Pressed stores the time, Released compares and clears it.
 */
#include "game/battle/board/BoardTap.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "game/battle/board/GearInputController.h"
#include "game/core/utilities/MiscUtility.h"

bool BoardTap::Hits(const std::vector<engine::Ref<engine::Collider2D>>& colliders, engine::Vector2 point) {
  if (Tallowmere::Utility::MiscUtility::IsPointerOverUIObject()) return false;
  for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(point))
    if (std::find(colliders.begin(), colliders.end(), hit) != colliders.end()) return true;
  return false;
}

void BoardTap::Pressed(bool hit) {
  if (hit) beganAt = engine::Time::unscaledTime();
}

bool BoardTap::Released(bool hit) {
  const double began = beganAt;
  // Cleared on a miss too. With minus infinity the elapsed time is infinite, so a release without
  // its own press on the piece fails the test below.
  beganAt = -std::numeric_limits<double>::infinity();
  return hit && engine::Time::unscaledTime() - began < MaxSeconds;
}

void FollowedBoardTap::FollowInput() {
  GearInputController* input = GearInputController::Instance();
  // Subscribing again to the same input each frame is avoided here; a changed input replaces both
  // subscriptions.
  if (!input || followed == input) return;
  followed = input;
  pressed = input->OnPointerPressed.Subscribe([this](engine::Vector2 at) { tap.Pressed(hit(at)); });
  released = input->OnPointerReleased.Subscribe([this](engine::Vector2 at) {
    if (tap.Released(hit(at))) onTap();
  });
}
