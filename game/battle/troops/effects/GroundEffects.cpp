/*
 * Deals timed damage to troops and applies a slow. Both damaging effects take the same path each
 * frame: Update ages `timer`, requests destruction once the lifetime is reached, and lets
 * Ticks::Advance call ApplyDamage for the ticks due, with Overrun cutting off those past the end.
 * The ground strip picks its targets by x position at each tick, while the attached kind hits the
 * one troop that Attach bound it to. Initialize has to come before Attach, which matches effects
 * by the id set there.
 */
#include "game/battle/troops/effects/GroundEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/text/TextHash.h"
#include "engine/time/Time.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/Ticks.h"
#include "game/core/utilities/AudioSourceVariable.h"

namespace {
// Adding frame times to minus infinity leaves it unchanged, so the age of an endless effect never
// grows.
constexpr double kNever = -std::numeric_limits<double>::infinity();

// The part of this frame, in seconds, that lies past the end of a life of
// `lifetime` seconds, now `age` seconds old; 0 while it lasts.
float Overrun(double age, float lifetime) {
  // A lifetime of 4 at age 4.03 gives 0.03. Forever is tested first because, being -1, it would
  // otherwise look like a life long over.
  return lifetime == SimpleDOTController::Forever || age < lifetime ? 0 : static_cast<float>(age - lifetime);
}
}  // namespace

void GroundAOEEffect::SetDamageInformation(double d, float k, float crit) {
  damage = d;
  SetKnockback(k);
  critMultiplier = crit;
}

void GroundAOEEffect::SetKnockback(float amount) {
  knockbackAmount = amount;
  knockback = amount > 0;
}

void GroundAOEEffect::SetDuration(float duration) {
  aliveTimer = duration;
  timer = duration == Forever ? kNever : 0;
}

void GroundAOEEffect::SetTick(float tick) {
  timeBetweenTicks = tick;
  doesTick = tick > 0;
  // Dropping the time gathered so far puts the next tick a full new period away.
  tickTimer = 0;
}

void GroundAOEEffect::Awake() {
  if (aliveTimer == Forever) timer = kNever;
}

void GroundAOEEffect::Update() {
  float dt = engine::Time::deltaTime();
  timer += dt;
  // This call still runs to its end, so the ticks that fell before the end of life are dealt
  // below.
  if (aliveTimer != Forever && timer >= aliveTimer) engine::Object::Destroy(&GetGameObject());
  if (!doesTick) return;
  // With the flag set, `damage` is a rate: 10 with a period of 0.5 deals 5 per tick.
  double amount = doMultiplyDamageByTimeBetweenTicks ? damage * timeBetweenTicks : damage;
  Ticks::Advance(tickTimer, timeBetweenTicks, dt, Overrun(timer, aliveTimer), [&](float) { ApplyDamage(amount); });
}

void GroundAOEEffect::ApplyDamage(double amount) {
  float x = GetTransform().Position().x;
  float push = knockback ? knockbackAmount : 0;
  TroopHelper::ApplyOnTroops(TroopHelper::GetAllyTroops(!hitEnemies), [&](TroopController* t) {
    float tx = t->Position().x;
    // Half-open, so a troop on the shared edge of two adjoining strips is hit by one of them: at x
    // 10 and half width 2, 8 is in and 12 is out.
    if (tx < x - halfWidth || tx >= x + halfWidth) return;
    if (impactSource) impactSource->Play();
    TroopCombatController::ApplyAttack(t, amount, false, 0, 0, critMultiplier, push, nullptr, false, std::nullopt,
                                       nullptr);
  });
}

void SimpleDOTController::Initialize(float multiplier, float duration, float tick, double damage,
                                     const std::string& id, bool doStackPower) {
  _dotComponent.DamagePerSecondMultiplier = multiplier;
  _dotComponent.DamageOverTimeDuration = duration;
  _dotComponent.DamageOverTimeTick = tick;
  timer = 0;
  // A half goes to the even neighbour: 0.25 * 10 = 2.5 becomes 2, while 0.75 * 10 = 7.5 becomes 8.
  damagePerSecond = engine::Mathf::RoundHalfEven(static_cast<double>(multiplier) * damage);
  timeBetweenTicks = tick;
  aliveTimer = duration;
  _stackPower = doStackPower;
  _id = engine::TextHash(id);
}

void SimpleDOTController::Initialize(const SimpleDOTController& other) {
  timer = 0;
  damagePerSecond = other.damagePerSecond;
  timeBetweenTicks = other.timeBetweenTicks;
  aliveTimer = other.aliveTimer;
  _id = other._id;
  // A copy stacks whatever the source's own flag says.
  _stackPower = true;
}

void SimpleDOTController::Start() { timer = aliveTimer == Forever ? kNever : 0; }

// Restarts the lifetime but leaves `tickTimer` alone, so being refreshed does not delay the next
// tick.
void SimpleDOTController::Refresh() { timer = aliveTimer == Forever ? kNever : 0; }

bool SimpleDOTController::Attach(TroopController& troop) {
  TroopHealthController* health = troop.HealthController();
  if (!health) return false;
  for (const auto& existing : health->ManagedDOTs()) {
    SimpleDOTController* other = existing.Get();
    if (!other || other->Id() != _id) continue;
    other->Refresh();
    // The newcomer's flag decides: 10 per second joined by 5 becomes 15, while the older effect
    // keeps its own duration and period.
    if (_stackPower) other->Stack(*this);
    engine::Object::Destroy(&GetGameObject());
    return false;
  }
  attachedCharacter = &troop;
  killed_ = troop.OnCharacterKilled.Subscribe([this](TroopController*) { engine::Object::Destroy(&GetGameObject()); });
  GetTransform().SetParent(&troop.GetTransform());
  health->AddManagedDOT(this);
  return true;
}

void SimpleDOTController::Update() {
  float dt = engine::Time::deltaTime();
  timer += dt;
  if (aliveTimer != Forever && timer >= aliveTimer) engine::Object::Destroy(&GetGameObject());
  Ticks::Advance(tickTimer, timeBetweenTicks, dt, Overrun(timer, aliveTimer),
                 [&](float) { ApplyDamage(damagePerSecond * timeBetweenTicks); });
}

void SimpleDOTController::ApplyDamage(double amount) {
  if (TroopController* troop = attachedCharacter.Get())
    TroopCombatController::ApplyAttack(troop, amount, false, 0, 0, 1, 0, nullptr, false, std::nullopt, nullptr);
}

void SimpleDOTController::OnDestroy() {
  // Unsubscribing first keeps the callback, which captures `this`, from outliving the object.
  killed_.Reset();
  if (TroopController* troop = attachedCharacter.Get())
    if (auto* health = troop->HealthController()) health->RemoveManagedDOT(this);
}

void BeeSwarmController::Awake() {
  static const int32_t motionOffset = engine::Animator::StringToHash("Motion Offset");
  for (engine::Animator* bee : GetGameObject().GetComponentsInChildren<engine::Animator>(true)) {
    bee->keepAnimatorStateOnDisable = true;
    // Looks only: drawn from the effects' stream, so a swarm changes no battle.
    float offset = static_cast<float>(BattleStreams::Get(BattleStreams::Stream::Effects).NextDouble());
    // A double just below 1 can round up to 1.0f, so the offset is capped at the largest float
    // under 1.
    bee->SetFloat(motionOffset, std::min(offset, std::nextafter(1.0f, 0.0f)));
  }
}

void SlowEffect::ApplySlow(TroopController* target) {
  if (!target || !target->MovementController()) return;
  target->MovementController()->SpeedMultipliers().AddMultiplier(
      this, slowFactor, ValueMultiplierHelper::OverwriteInstructions::OverwriteIfLongerTimer, slowDuration);
}
