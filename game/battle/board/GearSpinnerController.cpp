/*
 * Each step turns speed, braking, full power and boost into one angle, then asks the board to
 * rotate the neighbour at every tooth that angle crosses. Pushes that move something raise
 * netRotationSlowdown, which is read before the pushes are made, so a hit brakes later steps and
 * not its own. The drawn angle is simply copied from rotationValue.
 */
#include "game/battle/board/GearSpinnerController.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/IBoardBattleContext.h"

void GearSpinnerController::Awake() {
  GearController::Awake();
  AddLock(this, LockType::PermanentLocked, true, true);
  AddMergeBlocker(this);
  SetStaticStatus(true);
  currentRotationSpeed = rotationSpeedPerSecond;
}

void GearSpinnerController::StateChanged(GameState state) {
  GearController::StateChanged(state);
  // Restarts the decay for each fight; braking and a running full power carry over.
  rotationSpeedSlowdownTimer = 0;
  currentRotationSpeed = rotationSpeedPerSecond;
}

// A second call replaces the time left and the multiplier rather than adding to them. The
// multiplier outlives the timer because the ease-out still uses it.
void GearSpinnerController::TriggerFullPower(float duration, float multiplier) {
  fullPowerTimer = duration;
  fullPowerMultiplier = multiplier;
  fullPowerActive = true;
}

void GearSpinnerController::OnGearHit() {
  netRotationSlowdown = std::clamp(netRotationSlowdown + slowdownPerHit, 0.0f, rotationSpeedPerSecond);
}

void GearSpinnerController::SimulationStep(float dt) {
  GearController::SimulationStep(dt);
  if (fullPowerTimer > 0) {
    fullPowerTimer -= dt;
    if (fullPowerTimer <= 0) fullPowerActive = false;
  }
  const float speed = currentRotationSpeed + static_cast<float>(additionalRotationSpeed);
  // The cap keeps the spinner turning: at speed 90 and a share of 0.8, braking stops at 72,
  // leaving 18 degrees per second.
  const float braking = std::min(netRotationSlowdown, speed * maxSlowdownEffectPercentOfMaxSpeed);
  const float fade = accelerationRatePerSecond * dt;
  netRotationSlowdown = netRotationSlowdown <= fade ? 0 : netRotationSlowdown - fade;
  float advance = (speed - braking) * dt;

  GameStateManager* states = GameStateManager::Instance();
  if (states && states->CurrentGameState() == GameState::Combat) {
    rotationSpeedSlowdownTimer += dt;
    // With a delay of 10 and a length of 30, t is 0 until 10 seconds, 0.5 at 25 and 1 from 40 on.
    const float t = std::clamp((rotationSpeedSlowdownTimer - timeUntilFullSlowdownReachedDelay) / timeUntilFullSlowdownReached,
                               0.0f, 1.0f);
    currentRotationSpeed = rotationSpeedPerSecond + (rotationSpeedPerSecondMin - rotationSpeedPerSecond) * t;
  } else {
    currentRotationSpeed = rotationSpeedPerSecond;
  }

  // Closes a dt-sized share of the gap each step; the clamp prevents overshoot. Halfway, a
  // multiplier of 2 gives 1.5.
  fullPowerLerpValue += ((fullPowerActive ? 1.0f : 0.0f) - fullPowerLerpValue) * std::clamp(dt, 0.0f, 1.0f);
  advance *= (fullPowerMultiplier - 1) * fullPowerLerpValue + 1;
  GearGridController* board = GearGridController::Instance();
  if (board && board->BattleContext()) advance *= board->BattleContext()->SpeedBoostMultiplier();
  lastAdvance = advance;

  // Every tooth on the arc (old, old + advance] is pushed, however long the
  // step: a hitch, full power and the speed boost together may turn the
  // spinner half a turn or more in one step, and production must not depend
  // on the frame rate. A tooth passed twice in one step pushes twice.
  const float old = rotationValue;
  rotationValue = std::fmod(old + advance, 360.0f);
  GearPeg* peg = CurrentPeg();
  // A selected spinner still turns, but pushes nothing.
  if (selected || !peg || !board || advance <= 0) return;
  struct Tooth {
    float angle;
    Vector2Int offset;
  };
  const Tooth teeth[] = {{upRotationValue, {0, -1}},
                         {rightRotationValue, {1, 0}},
                         {downRotationValue, {0, 1}},
                         {leftRotationValue, {-1, 0}}};
  // The second fmod brings negative angles into range: -90 becomes 270.
  const float start = std::fmod(std::fmod(old, 360.0f) + 360.0f, 360.0f);
  // An advance of 400 gives two laps, so a tooth 30 degrees ahead is pushed at 30 and again at
  // 390, while one 90 ahead is pushed once, since 450 is too far.
  const auto pushes = static_cast<int32_t>(std::floor(advance / 360.0f)) + 1;
  for (int32_t lap = 0; lap < pushes; ++lap)
    for (const Tooth& tooth : teeth) {
      // Degrees from the old angle forward to this crossing of the tooth, in (0, 360].
      float ahead = std::fmod(std::fmod(tooth.angle - start, 360.0f) + 360.0f, 360.0f);
      // A tooth exactly at the old angle belonged to the previous step's arc, so it is next due a
      // full turn later; otherwise it would push twice.
      if (ahead == 0) ahead = 360;
      if (ahead + 360.0f * static_cast<float>(lap) > advance) continue;
      if (!board->RotatePeg(peg, peg, false, tooth.offset).empty()) OnGearHit();
    }
}

void GearSpinnerController::Update() { DoScale(engine::Time::deltaTime()); }

void GearSpinnerController::UpdateRotation(float /*dt*/) {
  GetTransform().SetLocalEulerAngles({0, 0, rotationValue});
}
