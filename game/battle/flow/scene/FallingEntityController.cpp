/*
 * Carries an entity from its throw to its landing. Start picks a tumbling angle and a landing
 * height, FixedUpdate steps through the phases, launches the body, turns it and tests for landing,
 * and Land hands over to the virtual Convert, which makes the item or troop and destroys the
 * entity. Leaving combat before the landing ends it without a Convert. The random picks share the
 * battle's spawn stream, so adding, dropping or reordering a draw shifts the ones after it.
 */
#include "game/battle/flow/scene/FallingEntityController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopController.h"
#include "game/core/utilities/MiscUtility.h"

namespace {
float Draw(engine::Vector2 range) {
  return BattleStreams::Range(BattleStreams::Stream::Spawn, range.x, range.y);
}
}  // namespace

void FallingEntityController::Start() {
  if (!allFallAngleChances.empty()) {
    std::vector<Tallowmere::Utility::WeightedEntry<size_t>> chances;
    for (size_t i = 0; i < allFallAngleChances.size(); ++i) chances.push_back({allFallAngleChances[i].Probability, i});
    const auto& pick = Tallowmere::Utility::MiscUtility::GetWeightedRandomResult(
        chances, &BattleStreams::Get(BattleStreams::Stream::Spawn));
    rotationAngleOnTreadmill = allFallAngleChances[pick.item].RotationValue;
    doRoll = allFallAngleChances[pick.item].DoRoll;
  }
  // OverrideYPosition has to come before Start to count here; otherwise the height is drawn from
  // the ally side's band, and without an ally manager it keeps its present value.
  if (!overrideY) {
    CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
    if (sides && sides->GetAllyManager()) finalYPosition = sides->GetAllyManager()->GetYSpawn();
  }
  if (GameStateManager* states = GameStateManager::Instance()) {
    stateChanged_ = states->OnStateChanged.Subscribe([this](GameStateManager::GameState state) {
      // A landed entity has already converted, so a later state change must not show its death
      // effect.
      if (state != GameStateManager::GameState::Combat && !landed_) RemoveInTheAir();
    });
  }
}

void FallingEntityController::OnDestroy() { stateChanged_.Reset(); }

void FallingEntityController::RemoveInTheAir() {
  if (engine::GameObject* effect = _deathVFX.Get()) {
    // Detached first, since a child would be destroyed together with the entity.
    effect->GetTransform().SetParent(nullptr, true);
    effect->SetActive(true);
  }
  engine::Object::Destroy(&GetGameObject());
}

// The mass is written back while the colliders are still on; once they are off there would be
// nothing left to derive it from.
void FallingEntityController::DisableColliders() {
  // A template without colliders has no mass to keep; it lands on the time-out.
  if (rb && rb->Mass() > 0) rb->SetMass(rb->Mass());
  for (engine::Collider2D* collider : GetComponentsInChildren<engine::Collider2D>(true)) collider->SetEnabled(false);
}

void FallingEntityController::Tumble(float dt) {
  if (allFallAngleChances.empty()) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 at = transform.Position();
  // The ray starts 1 above the entity and is 5 long, so ground down to 4 below its position
  // counts.
  const bool overGround = static_cast<bool>(engine::Physics2D::Raycast({at.x, at.y + 1}, {0, -1}, 5, kTreadmillMask));
  engine::Vector3 euler = transform.EulerAngles();
  const float r = euler.z;  // degrees, not wrapped: whole turns count
  // The share of the remaining angle covered in this step: 0.16 at a step of 0.02 s. The clamp
  // keeps steps longer than 0.125 s from overshooting.
  const float ease = std::clamp(8 * dt, 0.0f, 1.0f);
  if (doRoll && isColliding) rollAdder += 90 * dt;
  // Cleared after use, so that only a contact reported since this step adds roll in the next one.
  isColliding = false;
  if (overGround) {
    // The gathered roll is added anew in every step, so with a fixed rollAdder the angle settles
    // rollAdder / ease past the chosen one: 1.8 degrees at an ease of 0.16 gives 11.25.
    euler.z = rollAdder + r + (rotationAngleOnTreadmill - r) * ease;
  } else if (doRoll) {
    // Rolls forward only: from 400 degrees on to 720, from -30 to 0, while a whole turn stays put.
    euler.z = r + (std::ceil(r / 360) * 360 - r) * ease;
  } else {
    // For r = 350, fmod gives -350, and adding 360 makes it 10 degrees onward; for r = 30 it goes
    // -30, 330, -30, which turns back.
    float back = std::fmod(-r, 360.0f);  // the shortest signed way back to upright
    if (back < 0) back += 360;
    if (back > 180) back -= 360;
    euler.z = r + back * ease;
  }
  // The body starts the physics step from its transform, so it turns with
  // it: about its centre of mass, which the position swings around.
  const engine::Vector2 centre = rb ? rb->WorldCenterOfMass() : engine::Vector2{at.x, at.y};
  const float turn = (euler.z - r) * engine::Mathf::Deg2Rad;
  const float c = std::cos(turn), s = std::sin(turn);
  const float dx = at.x - centre.x, dy = at.y - centre.y;
  transform.SetPosition({centre.x + c * dx - s * dy, centre.y + s * dx + c * dy, at.z});
  transform.SetEulerAngles(euler);
}

void FallingEntityController::Launch() {
  if (!rb) return;
  const float force = Draw(velocityProfile.forceRange);
  // This upward impulse applies in every mode, None included, and adds to the mode's own: with the
  // default ranges RandomUp gets 2 to 4 here plus 3 to 5 below.
  rb->AddForce({0, Draw(velocityProfile.yPowerRange)}, engine::ForceMode2D::Impulse);
  const engine::Vector3 at = GetTransform().Position();
  const engine::Camera* camera = engine::Camera::main();
  const float cameraX = camera ? camera->GetTransform().Position().x : 0.0f;
  auto randomDirectionX = [] {
    engine::KnuthRandom& random = BattleStreams::Get(BattleStreams::Stream::Spawn);
    float x = 0, y = 0;
    // Points outside the circle are redrawn, so the directions are evenly spread but the number of
    // draws varies.
    do {  // a point inside the unit circle, by rejection
      x = static_cast<float>(random.NextDouble() * 2 - 1);
      y = static_cast<float>(random.NextDouble() * 2 - 1);
    } while (x * x + y * y > 1);
    const float length = std::sqrt(x * x + y * y);
    return length > 0.00001f ? engine::Vector2{x / length, y / length} : engine::Vector2{0, 0};
  };
  switch (velocityProfile.velocityMode) {
    case InitialVelocityMode::Random: {
      engine::Vector2 d = randomDirectionX();
      rb->AddForce({force * d.x, force * d.y}, engine::ForceMode2D::Impulse);
      break;
    }
    case InitialVelocityMode::RandomUp:
      rb->AddForce({force * randomDirectionX().x, force}, engine::ForceMode2D::Impulse);
      break;
    case InitialVelocityMode::TowardsCenter:
      // The sideways push grows with the distance to the camera: 5 units to its left, a force of 4
      // gives 4 * 5 / 5 = 4 to the right, and 10 units give 8.
      rb->AddForce({force * (cameraX - at.x) / launchVelocityForceDivisionValue, force}, engine::ForceMode2D::Impulse);
      break;
    case InitialVelocityMode::CenterOffset: {
      const float dx = (cameraX - at.x + Draw(velocityProfile.centerOffsetRange)) / launchVelocityForceDivisionValue;
      rb->AddForce({force * dx, force}, engine::ForceMode2D::Impulse);
      break;
    }
    case InitialVelocityMode::None:
      break;
  }
}

void FallingEntityController::Update() {
  if (TroopSortingController* sorting = sortingController.Get()) sorting->UpdateSorting(finalYPosition);
}

void FallingEntityController::FixedUpdate() {
  if (landed_) return;
  const float dt = engine::Time::fixedDeltaTime();
  switch (phase_) {
    case Phase::Made:
      phase_ = Phase::Stepped;
      return;
    case Phase::Stepped:
      phase_ = Phase::Thrown;
      if (!velocityProfile.useCollider) DisableColliders();
      Launch();
      return;
    case Phase::Thrown:
      break;
  }
  Tumble(dt);
  // The time-out does not run during the delay, so an entity can stay up for the delay plus
  // kLandingTimeout.
  if (velocityProfile.delayTimer > 0) {
    velocityProfile.delayTimer -= dt;
    return;
  }
  falling_ += dt;
  const engine::Vector2 velocity = rb ? rb->Velocity() : engine::Vector2{0, -1};
  const float y = GetTransform().Position().y;
  // Looks one step ahead so the body does not sink below its landing height: at y 1.1, falling at
  // 6 with a step of 0.02 s, it would reach 0.98 and lands now for a height of 1. A rising body is
  // left alone, even when it starts below that height.
  if (falling_ >= kLandingTimeout || (velocity.y <= 0 && y + velocity.y * dt <= finalYPosition)) Land();
}

void FallingEntityController::Land() {
  if (landed_) return;
  // Set before Convert, so that nothing called from there can land or remove the entity a second
  // time.
  landed_ = true;
  Convert();
}

void FallingEntityController::Convert() {
  const engine::Vector3 at = GetTransform().Position();
  if (const engine::Prefab* prefab = engine::Templates::Find(itemSpawn)) {
    engine::GameObject* item = engine::Instantiate(*prefab, engine::Vector3{at.x, finalYPosition, at.z});
    // An item without a battle power lands without one.
    if (IGear* gear = item ? item->GetComponent<IGear>() : nullptr) gear->SetPower(Power);
  }
  engine::Object::Destroy(&GetGameObject());
}

void FallingTroopController::Initialize(const ScriptableTroop* troop, bool isAlly, double power,
                                        float healthMultiplier, float damageMultiplier) {
  // Replaces the whole profile, so an enemy's OverrideVelocityProfile must follow Initialize, and
  // both must precede the throw.
  if (!isAlly) velocityProfile = enemyVelocityProfile;
  troop_ = troop;
  isAlly_ = isAlly;
  _power = power;
  healthMultiplier_ = healthMultiplier;
  damageMultiplier_ = damageMultiplier;
  InitializeTroopGraphics(troop, isAlly);
}

void FallingTroopController::InitializeTroopGraphics(const ScriptableTroop* troop, bool isAlly) {
  if (!troop) return;
  const std::string& sprite = isAlly ? troop->DisplaySpriteAlly : troop->DisplaySpriteEnemy;
  if (sprite.empty()) engine::Log::Error("Sprite is null in " + troop->Name());
  if (engine::SpriteRenderer* renderer = displaySprite.Get()) renderer->sprite = sprite;
}

void FallingTroopController::Convert() {
  const engine::Vector3 at = GetTransform().Position();
  TroopController* troop =
      troop_ ? troop_->InstantiateAndInitializeTroop(isAlly_, _power, healthMultiplier_, damageMultiplier_) : nullptr;
  if (troop) {
    // Listeners run before the troop is placed, so the landing position overrides any they give
    // it. Without a troop no event is sent, yet the entity still goes.
    OnSpawned.Invoke(troop);
    troop->GetTransform().SetPosition({at.x, finalYPosition, at.z});
  }
  engine::Object::Destroy(&GetGameObject());
}
