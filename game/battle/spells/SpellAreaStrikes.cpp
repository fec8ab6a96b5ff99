/*
 * Turns a spell's power into hits, in one of two ways. The cannon ball, laser and corn mine look
 * up the enemies near their own x and pass them to SpellRules::Hit. The asteroid, hammer and hoe
 * load damage into ground areas, hand those to WatchAreas, and poll EndWhenAreasEnded from Update
 * until the areas are gone. Each spell's Start calls HasPowerOrLeave before it reads any figures.
 * Asteroids also share one static merge record, so what their Start and OnDestroy do depends on
 * who owns it at that moment.
 */
#include "game/battle/spells/SpellAreaStrikes.h"

#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/core/utilities/AudioSourceVariable.h"

namespace {

// The battle's one merge of asteroids: the newest asteroid owns it, and a
// newcomer within the window (game seconds from the last arrival) joins it.
// Kept as a handle with a time stamp, so an owner that leaves early closes
// it and nothing can keep it open.
struct AsteroidMerge {
  // While this is empty the next asteroid starts a new count of 1, whatever lastArrival says.
  engine::Ref<SpellAsteroidController> first;
  int32_t count = 0;
  // Moves with each arrival, so a run of close asteroids can last longer than one window.
  double lastArrival = 0;
};

AsteroidMerge& Merge() {
  static AsteroidMerge merge;
  // The static initialiser registers the reset once, on the first call; the comma expression only
  // gives the bool its value.
  static const bool hooked = (engine::AddResetHook([] { merge = {}; }), true);
  (void)hooked;
  return merge;
}

}  // namespace

// Adds to the list rather than replacing it. Null entries are allowed, and count as areas that
// have already ended.
void GroundStrikeLifetime::WatchAreas(const std::vector<GroundAOEEffect*>& areas) {
  for (GroundAOEEffect* area : areas) areas_.emplace_back(area);
}

bool GroundStrikeLifetime::EndWhenAreasEnded(engine::Component& owner) {
  // An empty list means nothing was handed over yet, not that everything ended, so the owner
  // stays.
  if (areas_.empty()) return false;
  for (const engine::Ref<GroundAOEEffect>& area : areas_)
    if (area) return false;
  engine::Object::Destroy(&owner.GetGameObject());
  return true;
}

// Adds up frame time and strikes on the first frame that reaches `at`: with `at` 0.5 and frames of
// 0.2 s, that is the third, at 0.6.
void GroundImpact::Update() {
  if (done_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ < at) return;
  done_ = true;
  if (auto* area = GetComponent<GroundAOEEffect>()) area->ApplyBaseDamage();
}

// Damage and crit figures are worked out once here and kept in fields, so both strikes of the ball
// use the same numbers.
void SpellCannonBallController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  _knockbackForce = SpellRules::Figures<CannonComponent>(ItemNames::GearCannon).Knockback;
  CombatComponent combat;
  // Damage is given `combat` to fill, so the crit figures must be read after this call.
  _damage = SpellRules::Damage(ItemNames::GearCannon, power_, combat);
  _critChance = combat.CritChance;
  _critMultiplier = combat.CritMultiplier;
  ApplyDamage();
  engine::Tweens::DelayedCall(
      animationLength, [this] { OnAnimationCompleted(); }, false)
      .SetLink(&GetGameObject());
}

// Strikes the strip from x - halfWidth to x + halfWidth, 3 to 7 for a ball at 5 with halfWidth 2.
// Crit is drawn anew for each enemy.
void SpellCannonBallController::ApplyDamage() {
  const float x = GetTransform().Position().x;
  const std::vector<TroopController*>& enemies = SpellRules::Enemies();
  bool first = true;
  // The list is held by reference and walked from the back, so if a hit takes the current enemy
  // out, the ones still to come keep their indexes.
  for (size_t i = enemies.size(); i-- > 0;) {
    TroopController* enemy = enemies[i];
    if (!TroopHelper::CanBeHit(*enemy, x - halfWidth, x + halfWidth)) continue;
    // Plays at the first enemy actually hit, so a strike sounds once at most and a miss is silent.
    if (first && hitSound) hitSound->Play();
    first = false;
    SpellRules::Hit(enemy, _damage,
                    ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(_critChance, _critMultiplier),
                    _knockbackForce);
  }
}

void SpellCannonBallController::OnAnimationCompleted() {
  ApplyDamage();
  if (explodeObject) engine::Instantiate(*explodeObject, GetTransform().Position());
  engine::Object::Destroy(&GetGameObject());
}

// An asteroid that a newer one has replaced no longer owns the merge and reports 1.
int32_t SpellAsteroidController::SpellCount() const { return Merge().first == this ? Merge().count : 1; }

void SpellAsteroidController::ResetMerge() { Merge() = {}; }

void SpellAsteroidController::Start() {
  CameraManager2D* camera = CameraManager2D::Instance();
  // These checks come before the merge is claimed, so an asteroid that cannot run leaves the
  // current owner in place.
  if (!GameStateManager::Instance() || !TroopBattle::Get() || !camera || !HasPowerOrLeave(*this)) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  AsteroidMerge& merge = Merge();
  const double now = engine::Time::time();
  // The window runs from the last arrival, not the first: asteroids at 10.00, 10.08 and 10.16 s
  // all merge, and the last one carries a count of 3.
  if (merge.first && now - merge.lastArrival < MergeDuration) {
    ++merge.count;
    engine::Object::Destroy(&merge.first->GetGameObject());
  } else {
    merge.count = 1;
  }
  // Ownership passes to the newcomer, so when the replaced asteroid's OnDestroy comes later it
  // finds another owner and leaves the count alone.
  merge.first = this;
  merge.lastArrival = now;

  const engine::Vector2 band = TroopBattle::Get()->YSpawnRange(true);
  const float cameraX = camera->cam ? camera->cam->GetTransform().Position().x : 0.0f;
  // Centred on the camera's x, or 0 without a camera, and halfway up the spawn band: a band of 1
  // to 3 gives y = 2.
  GetTransform().SetPosition({cameraX, band.x + (band.y - band.x) * 0.5f, 0});
  if (!watch_.Watch(*this, SpellRules::Leave::OutsideCombat, true)) return;

  const AsteroidComponent asteroid = SpellRules::Figures<AsteroidComponent>(ItemNames::GearAsteroid);
  const DOTComponent dot = SpellRules::Figures<DOTComponent>(ItemNames::GearAsteroid);
  // Uses the newest asteroid's power for the whole group: 100 damage with a count of 3 becomes
  // 300. The burn below is a share of that product, so it grows with the merge too.
  const double damage = SpellRules::Damage(ItemNames::GearAsteroid, power_) * merge.count;
  if (impactEffect) {
    // The last argument is the crit multiplier; 1 means the asteroid does not crit.
    impactEffect->SetDamageInformation(damage, asteroid.Knockback, 1);
    impactEffect->SetAOESize(asteroid.ImpactAOE);
  }
  if (groundBurnEffect) {
    groundBurnEffect->SetDamageInformation(damage * dot.DamagePerSecondMultiplier, 0, 1);
    groundBurnEffect->SetDuration(dot.DamageOverTimeDuration);
    groundBurnEffect->SetTick(dot.DamageOverTimeTick);
    groundBurnEffect->SetAOESize(asteroid.GroundAOE);
  }
  WatchAreas({impactEffect.Get(), groundBurnEffect.Get()});
}

void SpellAsteroidController::Update() { EndWhenAreasEnded(*this); }

void SpellAsteroidController::OnDestroy() {
  // Only the owner may clear the record; a replaced asteroid doing so would wipe the count of its
  // successor.
  if (Merge().first == this) Merge() = {};
}

void SpellLaserBlastController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  const float x = GetTransform().Position().x;
  if (laserPrefab) {
    engine::GameObject* beam = engine::Instantiate(*laserPrefab);
    const engine::Vector3 at = beam->GetTransform().Position();
    // Takes the spell's x but keeps the height and depth the prefab was authored with.
    beam->GetTransform().SetPosition({x, at.y, at.z});
    // The beam is a separate object with its own delay, because the spell itself is destroyed at
    // the end of this method.
    engine::Object::Destroy(beam, 3);
  }
  // ImpactAOE is a full width, so 3 reaches 1.5 to either side; the authored value is overwritten.
  positionDeltaX = SpellRules::Figures<ZapperComponent>(ItemNames::GearZapper).ImpactAOE * 0.5f;
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearZapper, power_, combat);
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
  // Targets are gathered before the first hit, so a hit that changes the enemy list cannot disturb
  // the loop over it.
  std::vector<TroopController*> hit;
  for (TroopController* enemy : SpellRules::Enemies())
    if (std::abs(enemy->Position().x - x) < positionDeltaX) hit.push_back(enemy);
  for (TroopController* enemy : hit) SpellRules::Hit(enemy, damage, crit, 0);
  engine::Object::Destroy(&GetGameObject());
}

void SpellThorHammerController::Start() {
  if (!HasPowerOrLeave(*this) || !groundEffect) return;
  const ThorHammerComponent hammer = SpellRules::Figures<ThorHammerComponent>(ItemNames::GearThorHammer);
  groundEffect->SetAOESize(hammer.ImpactAOE);
  groundEffect->SetDamageInformation(SpellRules::Damage(ItemNames::GearThorHammer, power_), hammer.Knockback, 1);
  WatchAreas({groundEffect.Get()});
}

void SpellDiamondHoeController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearDiamondHoe, power_, combat);
  const float knockback = SpellRules::Figures<DiamondHoeComponent>(ItemNames::GearDiamondHoe).Knockback;
  // Drawn once, so the hoe's areas either share a crit or share none.
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
  const std::vector<GroundAOEEffect*> areas = GetComponentsInChildren<GroundAOEEffect>(true);
  for (GroundAOEEffect* area : areas) area->SetDamageInformation(damage, knockback, crit);
  WatchAreas(areas);
}

void SpellCornController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  _cornData = SpellRules::Figures<CornComponent>(ItemNames::GearCorn);
  // Set a second ahead to delay the first look: a mine placed at 10 s gets lastCheck 11 and first
  // looks after 11.5 s, then at intervals of just over half a second.
  lastCheck = engine::Time::time() + 1;
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat, true);
}

void SpellCornController::Update() {
  if (hasTriggered) return;
  const double now = engine::Time::time();
  if (now <= lastCheck + 0.5) return;
  lastCheck = now;
  halfWidthForActivation = _cornData.ActivationAOE * 0.5f;
  if (SpellRules::TroopsInStrip(true, GetTransform().Position().x, halfWidthForActivation).empty()) return;
  // Stops further looks, so the activation is scheduled once even if the enemy walks off
  // meanwhile.
  hasTriggered = true;
  engine::Tweens::DelayedCall(
      activationLength, [this] { ActivationCallback(); }, false)
      .SetLink(&GetGameObject());
}

// Looks up enemies afresh with the impact width, so whoever stands there now is hit, not whoever
// set the mine off.
void SpellCornController::ActivationCallback() {
  halfWidthForDamage = _cornData.ImpactAOE * 0.5f;
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearCorn, power_, combat);
  for (TroopController* enemy : SpellRules::TroopsInStrip(true, GetTransform().Position().x, halfWidthForDamage))
    SpellRules::Hit(enemy, damage,
                    ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier),
                    0);
  engine::Object::Destroy(&GetGameObject());
}
