#pragma once
// Everything enters the battlefield as a falling entity: a small body thrown
// into the air that falls back to a chosen ground height and there turns into
// the real thing (a ground object, or a troop for FallingTroopController).
// The throw comes after the entity's first physics step; a profile without a
// collider turns every collider of the entity off just before it. Landing is
// tested in the fixed step, and a body held up by something (it rests on a
// collider above its landing height) is landed anyway after a time-out: a
// spawn that never lands would hold its fight forever. A rolling entity
// gathers roll (90 degrees per second) in every fixed step after one in which
// its colliders touched something.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/TroopSortingController.h"

class ScriptableTroop;
class TroopController;

class FallingEntityController : public engine::Behaviour, public engine::ICollisionListener2D {
 public:
  enum class InitialVelocityMode : int32_t { None = 0, Random = 1, RandomUp = 2, TowardsCenter = 3, CenterOffset = 4 };
  struct VelocityProfile {
    InitialVelocityMode velocityMode = InitialVelocityMode::RandomUp;
    engine::Vector2 forceRange{3, 5};
    engine::Vector2 centerOffsetRange{0, 0};
    engine::Vector2 yPowerRange{2, 4};
    float delayTimer = 0;  // seconds during which no landing takes place
    bool useCollider = false;
  };
  struct FallAngleChance {
    float RotationValue = 0;
    bool DoRoll = false;
    float Probability = 1;
  };
  // Game seconds of falling after which the entity lands wherever it is.
  static constexpr float kLandingTimeout = 4.0f;
  static constexpr float launchVelocityForceDivisionValue = 5;
  // The ground the tumbling control looks for under the entity (layer 7).
  static constexpr int32_t kTreadmillMask = 1 << 7;

  engine::Ref<engine::Rigidbody2D> rb;
  // Draws the entity where it will land; none for no ordering.
  engine::Ref<TroopSortingController> sortingController;
  // Empty: no tumbling control, the body turns as physics turns it.
  std::vector<FallAngleChance> allFallAngleChances;
  VelocityProfile velocityProfile;
  // Shown, and left behind, when the entity is removed before it lands.
  engine::Ref<engine::GameObject> _deathVFX;
  // The template made on landing (a resource path), for plain entities.
  std::string itemSpawn;
  double Power = -1;

  void OverrideYPosition(float y) {
    finalYPosition = y;
    overrideY = true;
  }
  void OverrideVelocityProfile(const VelocityProfile& profile) { velocityProfile = profile; }
  void SetSpawnObject(std::string path) { itemSpawn = std::move(path); }
  float FinalYPosition() const { return finalYPosition; }
  float RotationAngleOnTreadmill() const { return rotationAngleOnTreadmill; }
  bool Landed() const { return landed_; }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionStay2D(const engine::Collision2D&) override { isColliding = true; }
  void OnDestroy() override;
  virtual void Launch();
  // Lands: makes what the entity carries and destroys the entity.
  virtual void Convert();
  void Land();
  // Eases the body's rotation each fixed step: over the ground to its chosen
  // angle plus the roll gathered in contact, in the air upright (or on to the
  // next whole turn when it rolls).
  void Tumble(float dt);
  void RemoveInTheAir();
  // For a profile without a collider: the entity touches nothing from its
  // throw on, yet keeps the mass its colliders gave it, so it rises and falls
  // as thrown.
  void DisableColliders();

  bool overrideY = false;
  float finalYPosition = 0;
  float rotationAngleOnTreadmill = 0;
  bool doRoll = false;
  bool isColliding = false;  // touched something in the last physics step
  float rollAdder = 0;       // degrees gathered while touching something

 private:
  // Made: its first physics step is still to come; Stepped: it took that
  // step as it was made and is thrown next; Thrown: rising or falling.
  enum class Phase { Made, Stepped, Thrown };
  engine::Subscription stateChanged_;
  Phase phase_ = Phase::Made;
  bool landed_ = false;
  float falling_ = 0;
};

class FallingTroopController final : public FallingEntityController {
 public:
  engine::Event<TroopController*> OnSpawned;
  VelocityProfile enemyVelocityProfile;
  // Shows the troop while it falls.
  engine::Ref<engine::SpriteRenderer> displaySprite;

  void Initialize(const ScriptableTroop* troop, bool isAlly, double power, float healthMultiplier,
                  float damageMultiplier);
  // Lands at once.
  void ConvertNow() { Land(); }
  // Shows the side's sprite of the troop; without one (logged) the body
  // falls invisible and still lands.
  void InitializeTroopGraphics(const ScriptableTroop* troop, bool isAlly);

 protected:
  void Convert() override;

 private:
  const ScriptableTroop* troop_ = nullptr;
  bool isAlly_ = false;
  double _power = 0;
  float healthMultiplier_ = 1;
  float damageMultiplier_ = 1;
};
