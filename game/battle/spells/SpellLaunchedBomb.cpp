/*
 * Lobs a bomb at the front-most enemy and lets each kind decide what its landing does. Start fixes
 * the landing point once and runs a jump tween, whose updates turn the bomb along its path and
 * whose completion calls the virtual Explode. The kinds then read their item's figures, hit the
 * enemies around the landing x and may leave effects or lasting ground areas. Most of them destroy
 * themselves at once, but the oil splash stays on to light its fire later.
 */
#include "game/battle/spells/SpellLaunchedBomb.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/core/utilities/AudioSourceVariable.h"

void SpellLaunchedBomb::Start() {
  const engine::Vector3 own = GetTransform().Position();
  lastPosition = own;
  TroopController* target = SpellRules::FrontMostEnemy();
  if (!target) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  // The aim supplies only the x that matters, as its y is replaced by the middle of the spawn
  // band: a band from -2 to 0 lands at -1. Without a battle the band is zero and the bomb lands at
  // y 0.
  engine::Vector3 aim = Aim(*target);
  const ITroopBattle* battle = TroopBattle::Get();
  const engine::Vector2 band = battle ? battle->YSpawnRange(true) : engine::Vector2{};
  aim.y = band.x + (band.y - band.x) * 0.5f;
  // Height above the landing is added to the jump: from y 1 to y -1 with jumpHeight 2 the power is
  // 4. A start below the landing keeps the plain jumpHeight.
  const float power = std::max(jumpHeight, jumpHeight + (own.y - aim.y));
  engine::Tween lob = engine::DOJump(GetTransform(), aim, power, 1, jumpTimer);
  if (!motionCurve.Empty()) lob.SetEase(motionCurve);
  lob.OnUpdate([this] {
       const engine::Vector2 at = GetTransform().Position();
       // The bomb points along the step it has just made, so lastPosition must be moved on only
       // after the turn.
       SpellRules::PointUpAxis(GetTransform(), engine::Vector3(at - lastPosition));
       lastPosition = at;
     })
      .OnComplete([this] { Explode(); });
}

// The lead spans the whole flight time, so the bomb comes down where the enemy is expected to be
// by then. A target without a movement controller is aimed at where it stands.
engine::Vector3 SpellLaunchedBomb::Aim(const TroopController& target) const {
  return target.MovementController() ? target.MovementController()->GetTargetLead(jumpTimer) : target.Position();
}

engine::Vector3 SpellCauldronController::Aim(const TroopController& target) const { return target.Position(); }

void SpellCauldronController::Explode() {
  const CauldronComponent cauldron = SpellRules::Figures<CauldronComponent>(ItemNames::GearCauldron);
  areaOfEffect = cauldron.ImpactAOE * 0.5f;
  const double damage = SpellRules::Damage(ItemNames::GearCauldron, power_);
  // The enemies are gathered before the areas and hits can change who is on the field. ImpactAOE
  // is a full width and is halved for this search, while GroundAOE goes to the areas as it is.
  const std::vector<TroopController*> hit = SpellRules::EnemiesInExplosion(X(), areaOfEffect);
  CreateGroundAreas(explosionObjects, ItemNames::GearCauldron, damage, cauldron.GroundAOE);
  for (TroopController* enemy : hit) SpellRules::Hit(enemy, damage, 1, 0);
  engine::Object::Destroy(&GetGameObject());
}

// The tween's callbacks capture this bomb, so it is killed along with it.
void SpellLaunchedBomb::OnDestroy() { engine::Tweens::Kill(&GetTransform()); }

void SpellLaunchedBomb::CreateAll(const std::vector<const engine::Prefab*>& templates) const {
  for (const engine::Prefab* made : templates)
    if (made) engine::Instantiate(*made, GetTransform().Position());
}

void SpellLaunchedBomb::CreateGroundAreas(const std::vector<const engine::Prefab*>& templates, ItemNames item,
                                          double damage, float groundAOE) const {
  const DOTComponent dot = SpellRules::Figures<DOTComponent>(item);
  // The item's hit damage is turned into a rate that all areas of this call share. They get a
  // fixed crit multiplier of 1, so the burning itself does not draw crits.
  const double perSecond = SpellRules::DamagePerSecond(damage, dot);
  for (const engine::Prefab* made : templates) {
    engine::GameObject* area = made ? engine::Instantiate(*made, GetTransform().Position()) : nullptr;
    GroundAOEEffect* ground = area ? area->GetComponent<GroundAOEEffect>() : nullptr;
    // A template without a ground effect still appears, but there is nothing on it to set up.
    if (!ground) continue;
    ground->SetDamageInformation(perSecond, 0, 1);
    ground->SetDuration(dot.DamageOverTimeDuration);
    ground->SetTick(dot.DamageOverTimeTick);
    ground->SetAOESize(groundAOE);
  }
}

void SpellFireballController::Explode() {
  areaOfEffect = SpellRules::Figures<FireComponent>(ItemNames::GearFire).ImpactAOE * 0.5f;
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearFire, power_, combat);
  // Drawn once for the whole blast, so every enemy hit shares the same multiplier.
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
  for (TroopController* enemy : SpellRules::EnemiesInExplosion(X(), areaOfEffect))
    SpellRules::Hit(enemy, damage, crit, 0);
  if (explosionObject) engine::Instantiate(*explosionObject, GetTransform().Position());
  engine::Object::Destroy(&GetGameObject());
}

void SpellFrostController::Explode() {
  const FrostComponent frost = SpellRules::Figures<FrostComponent>(ItemNames::GearFrost);
  areaOfEffect = frost.ImpactAOE * 0.5f;
  const double damage = SpellRules::Damage(ItemNames::GearFrost, power_);
  const std::vector<TroopController*> hit = SpellRules::EnemiesInExplosion(X(), areaOfEffect);
  CreateAll(explosionObjects);
  for (TroopController* enemy : hit) {
    // The hit may destroy the enemy, and the raw pointer would not show it. The Ref is taken first
    // and tested afterward, so only a survivor is frozen. Structures take the damage but not the
    // freeze.
    engine::Ref<TroopController> target = enemy;
    SpellRules::Hit(enemy, damage, 1, 0);
    if (target && !target->GetComponent<EnemyStructureController>()) target->FreezeThis(frost.FreezeDuration);
  }
  if (iceSoundSource) {
    // The sound is detached, keeping its world position, because as a child it would be destroyed
    // with the bomb and cut off. It then gets 2 s of its own to play.
    iceSoundSource->GetTransform().SetParent(nullptr, true);
    iceSoundSource->Play();
    engine::Object::Destroy(&iceSoundSource->GetGameObject(), 2);
  }
  engine::Object::Destroy(&GetGameObject());
}

void SpellPoisonController::Explode() {
  const PoisonComponent poison = SpellRules::Figures<PoisonComponent>(ItemNames::GearPoison);
  areaOfEffect = poison.ImpactAOE * 0.5f;
  const double damage = SpellRules::Damage(ItemNames::GearPoison, power_);
  const std::vector<TroopController*> hit = SpellRules::EnemiesInExplosion(X(), areaOfEffect);
  // The areas get the full hit damage to derive their rate from, besides the direct hit dealt
  // below.
  CreateGroundAreas(explosionObjects, ItemNames::GearPoison, damage, poison.GroundAOE);
  for (TroopController* enemy : hit) SpellRules::Hit(enemy, damage, 1, 0);
  engine::Object::Destroy(&GetGameObject());
}

void SpellWaterExplodeController::Explode() {
  const WaterExplosionComponent water = SpellRules::Figures<WaterExplosionComponent>(ItemNames::GearWaterExplosion);
  areaOfEffect = water.ImpactAOE * 0.5f;
  const double damage = SpellRules::Damage(ItemNames::GearWaterExplosion, power_);
  const std::vector<TroopController*> hit = SpellRules::EnemiesInExplosion(X(), areaOfEffect);
  if (explosionObject) engine::Instantiate(*explosionObject, GetTransform().Position());
  for (TroopController* enemy : hit) SpellRules::Hit(enemy, damage, 1, water.Knockback);
  engine::Object::Destroy(&GetGameObject());
}

void SpellOilSplashController::Start() {
  SpellLaunchedBomb::Start();
  // The base Start destroys the bomb when there is no enemy, and nothing more should be set up
  // then.
  if (IsDestroyed()) return;
  _data = SpellRules::Figures<OilDropComponent>(ItemNames::GearOilDrop);
  _dot = SpellRules::Figures<DOTComponent>(ItemNames::GearOilDrop);
  // Damage and figures are fixed at launch, so the landing and the later fire use the same values
  // even if the power changes in flight.
  _damage = SpellRules::Damage(ItemNames::GearOilDrop, power_);
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat);
}

void SpellOilSplashController::Explode() {
  if (launchedProjectileGFXRoot) launchedProjectileGFXRoot->SetActive(false);
  hasExploded = true;
  // Only the visuals go now; the object has to live on, since Update still counts down to the
  // fire. For the fire to light, completedAfter must be longer than delayActivate.
  engine::Tweens::DelayedCall(
      completedAfter, [this] { OnCompleted(); }, false)
      .SetLink(&GetGameObject());
  areaOfEffect = _data.ImpactAOE * 0.5f;
  // An oil drop with neither damage nor knockback skips the hits altogether, and still leaves its
  // splash.
  if (_damage > 0 || _data.Knockback > 0)
    for (TroopController* enemy : SpellRules::EnemiesInExplosion(X(), areaOfEffect))
      SpellRules::Hit(enemy, _damage, 1, _data.Knockback);
  if (!explosionObject) return;
  engine::GameObject* splash = engine::Instantiate(*explosionObject, GetTransform().Position());
  // Inactive children are included, because the fire may be switched off until Update activates
  // it.
  const std::vector<GroundAOEEffect*> grounds = splash->GetComponentsInChildren<GroundAOEEffect>(true);
  if (!grounds.empty()) fireObject = grounds.front();
}

void SpellOilSplashController::Update() {
  // Once the delay has run out this test also ends the countdown, so the fire is set up a single
  // time.
  if (!hasExploded || delayActivate <= 0) return;
  delayActivate -= engine::Time::deltaTime();
  if (delayActivate > 0 || !fireObject) return;
  // A crit multiplier of 0 is raised to 1 by the hit.
  fireObject->SetDamageInformation(SpellRules::DamagePerSecond(_damage, _dot), 0, 0);
  fireObject->SetDuration(_dot.DamageOverTimeDuration);
  fireObject->SetTick(_dot.DamageOverTimeTick);
  fireObject->SetAOESize(_data.GroundAOE);
  // Activated last, so that the fire starts with its damage, duration, tick and size already in
  // place.
  fireObject->GetGameObject().SetActive(true);
}

void SpellOilSplashController::OnCompleted() { engine::Object::Destroy(&GetGameObject()); }
