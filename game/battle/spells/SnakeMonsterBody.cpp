#include "game/battle/spells/SnakeMonsterBody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/Time.h"

namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, v.y, 0}; }
float Length(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The signed angle in degrees from `from` to `to` about +z; 0 when either is null.
float SignedAngle(engine::Vector3 from, engine::Vector3 to) {
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * kDegrees;
}

void SetRotation(engine::Transform& t, float z) {
  engine::Vector3 euler = t.EulerAngles();
  euler.z = z;
  t.SetEulerAngles(euler);
}

}  // namespace

void SnakeMonsterBodyController::ChainLink::Update() {
  if (!Transform) return;
  if (!SlerpRotation) {
    SetRotation(*Transform, TargetRotation);
    return;
  }
  // The short way round, as a spherical interpolation of two turns in one plane goes.
  const float current = Transform->EulerAngles().z;
  const float gap = std::remainder(TargetRotation - current, 360.0f);
  const float share = std::clamp(engine::Time::deltaTime() * SlerpSpeed, 0.0f, 1.0f);
  SetRotation(*Transform, current + gap * share);
}

void SnakeMonsterBodyController::Start() {
  for (size_t i = 0; i < allLinks.size(); ++i) {
    ChainLink& link = allLinks[i];
    if (!link.Transform) continue;
    link.FollowTransform = i == 0 ? link.Transform->Parent() : allLinks[i - 1].Transform.Get();
    // Loose in the world, so the chain bends instead of moving as one piece.
    link.Transform->SetParent(nullptr, true);
    if (link.FollowTransform) link.LastPoint = Flat(link.FollowTransform->Position() - link.Transform->Position());
    link.DefaultOffset = Length(link.LastPoint);
    link.SlerpRotation = i == 0;
  }
  for (ChainLink& link : allLinks) {
    if (!link.Transform) continue;
    link.TargetRotation = link.Transform->EulerAngles().z + 180;
    SetRotation(*link.Transform, link.TargetRotation);
  }
  if (!allLinks.empty() && allLinks.front().Transform) lastPosition = allLinks.front().Transform->Position();
}

void SnakeMonsterBodyController::LateUpdate() {
  const float z = GetTransform().Position().z;
  for (size_t i = 0; i < allLinks.size(); ++i) {
    ChainLink& link = allLinks[i];
    if (!link.Transform || !link.FollowTransform) continue;
    const engine::Vector3 follow = link.FollowTransform->Position();
    engine::Vector3 delta = Flat(link.Transform->Position() - follow);
    const float length = Length(delta);
    if (length > link.DefaultOffset) delta = delta * (link.DefaultOffset / length);
    link.Transform->SetPosition({follow.x + delta.x, follow.y + delta.y, z + static_cast<float>(i) * LayerStep});
    // A turn about -z by the bend since the last frame.
    link.TargetRotation -= SignedAngle(delta, link.LastPoint);
    link.LastPoint = delta;
    link.Update();
  }
}

void SnakeMonsterBodyController::OnDestroy() {
  for (ChainLink& link : allLinks)
    if (link.Transform) engine::Object::Destroy(&link.Transform->GetGameObject());
}
