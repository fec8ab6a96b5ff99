/*
 * Turns a JSON asset into prefabs that assemble spell objects in code. RegisterAll reads the
 * entries, BuilderOf picks a builder by the entry's Kind, and the prefab registered under the
 * entry's Path runs that builder on a new root whenever a copy is made. Builders add components
 * and child objects and copy the entry's values into them; other templates they need are looked up
 * by path at that moment. A separate map remembers which path a gear casts, for TemplateOfGear.
 */
#include "game/battle/spells/SpellTemplates.h"

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/battle/flow/scene/FallingEntityController.h"
#include "game/battle/spells/RandomEnemyAttackerPowerup.h"
#include "game/battle/spells/SimpleAttackCameraPositioner.h"
#include "game/battle/spells/SnakeMonsterBody.h"
#include "game/battle/spells/SpellAreaStrikes.h"
#include "game/battle/spells/SpellCreatures.h"
#include "game/battle/spells/SpellFlightStrikes.h"
#include "game/battle/spells/SpellGroundRunners.h"
#include "game/battle/spells/SpellHomingStrikes.h"
#include "game/battle/spells/SpellLaunchedBomb.h"
#include "game/battle/spells/SpellPickups.h"
#include "game/battle/spells/SpellSunflowerSeedController.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/core/utilities/SceneComponents.h"

namespace {

struct Direction {
  float x = 0, y = 0;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("x", &Direction::x), engine::json::Field("y", &Direction::y)};
  }
};

// One choice among the troops a creature spell can bring; the name is resolved through TroopOf
// when a copy is made.
struct TroopWeight {
  float Weight = 0;
  std::string Troop;  // a troop definition's name
  // Maps JSON keys to members; a member left out of such a list can't be set from the asset.
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Weight", &TroopWeight::Weight), Field("Troop", &TroopWeight::Troop)};
  }
};

// One flat record for every kind: a builder reads the fields its kind needs and ignores the rest,
// and some fields serve several kinds with different meanings. The initial values matter in code
// too, because ImpactChild, the snake and the asteroid start from a default entry and change a few
// fields.
struct TemplateEntry {
  std::string Path;
  std::string Kind;
  ItemNames Gear = ItemNames::UNDEFINED;  // the spell gear that casts it
  // Projectile spells.
  ItemNames ItemId = ItemNames::UNDEFINED;
  float delay = 0;
  // Looked up in TroopLibrary, not among the registered templates as OnHit, Explosions and Spawn
  // are.
  std::string Projectile;          // the projectile template the spell's object is
  std::vector<std::string> OnHit;  // effect templates the projectile leaves on a troop it hits
  Direction StartingDirection;     // the kunai's first move
  ItemNames DotItem = ItemNames::UNDEFINED;
  std::string DotId;
  // Lobbed bombs.
  float jumpHeight = 2;
  // Seconds of the first flight; also the axe's first motion, the watering can's flight and the
  // launched ball's.
  float jumpTimer = 0.5f;
  // Frost, poison and the cauldron use every path; the other kinds that read this take the first,
  // and for the laser blast that is the laser itself.
  std::vector<std::string> Explosions;  // templates made where it lands
  float SecondJumpHeight = 2;           // the grenade's second bounce, the axe's second flight
  float SecondTime = 0.5f;
  float DiveTime = 1;  // the missile's
  float delayActivate = 4;
  float CompletedAfter = 5;  // seconds from the oil's splash to the end of its animation
  // Effects: seconds they stay (never when negative).
  float Lifetime = 1;
  // Ground areas.
  float HalfWidth = 2;
  // Seconds between ticks; the bee swarm, the rolling rock and burns read it too.
  float Tick = 0.5f;
  bool HitEnemies = true;
  bool StartsInactive = false;  // on a child that is shown when the area is set off
  bool Ticks = true;
  // Also the moment of the cut or bite for the homing blades and the savage bite.
  float ImpactAt = -1;  // seconds from its start to its one hit; none when negative
  // Placed at the battle camera's x when the spell starts, at this height when given.
  bool AtCamera = false;
  // Empty and 0 differ: empty forces no height, while 0 forces a height of 0.
  std::optional<float> ForcedY;
  // Burns.
  float Duration = 3;
  // Runners and strikes.
  float Speed = 1;
  std::string Spawn;           // what a launcher leaves where it lands
  bool RandomLanding = false;  // a launcher's landing anywhere near the middle of the view
  // Thor's hammer, the diamond hoe and the asteroid use it as the seconds their impact area stays.
  float AnimationLength = 1;   // seconds to the animation's event that ends the strike
  // Creatures: the troops they bring, by weight.
  std::vector<TroopWeight> Troops;
  // The snake: the links of its body, this far apart behind its head.
  int32_t Links = 0;
  float LinkSpacing = 0.5f;

  static constexpr auto Fields() {
    using engine::json::Field;
    using T = TemplateEntry;
    return std::tuple{Field("Path", &T::Path),
                      Field("Kind", &T::Kind),
                      Field("Gear", &T::Gear),
                      Field("ItemId", &T::ItemId),
                      Field("delay", &T::delay),
                      Field("Projectile", &T::Projectile),
                      Field("OnHit", &T::OnHit),
                      Field("DotItem", &T::DotItem),
                      Field("DotId", &T::DotId),
                      Field("jumpHeight", &T::jumpHeight),
                      Field("jumpTimer", &T::jumpTimer),
                      Field("Explosions", &T::Explosions),
                      Field("SecondJumpHeight", &T::SecondJumpHeight),
                      Field("SecondTime", &T::SecondTime),
                      Field("DiveTime", &T::DiveTime),
                      Field("delayActivate", &T::delayActivate),
                      Field("CompletedAfter", &T::CompletedAfter),
                      Field("Lifetime", &T::Lifetime),
                      Field("HalfWidth", &T::HalfWidth),
                      Field("Tick", &T::Tick),
                      Field("HitEnemies", &T::HitEnemies),
                      Field("StartsInactive", &T::StartsInactive),
                      Field("Ticks", &T::Ticks),
                      Field("ImpactAt", &T::ImpactAt),
                      Field("Duration", &T::Duration),
                      Field("Speed", &T::Speed),
                      Field("Spawn", &T::Spawn),
                      Field("RandomLanding", &T::RandomLanding),
                      Field("AnimationLength", &T::AnimationLength),
                      Field("Troops", &T::Troops),
                      Field("Links", &T::Links),
                      Field("LinkSpacing", &T::LinkSpacing),
                      Field("AtCamera", &T::AtCamera),
                      Field("ForcedY", &T::ForcedY)};
  }
};

struct TemplateAsset {
  std::vector<TemplateEntry> Templates;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Templates", &TemplateAsset::Templates)}; }
};

using Builder = std::function<void(engine::GameObject& root, const TemplateEntry& entry)>;

// Templates name each other by path; they are looked up when a copy is made,
// so the asset's order does not matter.
const engine::Prefab* Find(const std::string& path) {
  // An empty path means that the entry names no template, so it is not reported; a path that isn't
  // registered is logged at each copy.
  const engine::Prefab* found = engine::Templates::Find(path);
  if (!found && !path.empty()) engine::Log::Error("A spell names the missing template " + path);
  return found;
}

std::vector<const engine::Prefab*> FindAll(const std::vector<std::string>& paths) {
  std::vector<const engine::Prefab*> found;
  // Missing templates are dropped, so the result holds no nulls and may be shorter than paths.
  for (const std::string& path : paths)
    if (const engine::Prefab* made = Find(path)) found.push_back(made);
  return found;
}

const engine::Prefab* FirstOf(const std::vector<std::string>& paths) {
  return paths.empty() ? nullptr : Find(paths.front());
}

const ScriptableTroop* TroopOf(const std::string& name) { return TroopLibrary::Get("Troops/Definitions/" + name); }

// A lifetime of 0 still adds the timer; a negative one leaves the object to be destroyed by
// something else.
void Lifetime(engine::GameObject& root, float seconds) {
  if (seconds >= 0) root.AddComponent<Tallowmere::Utility::DestroyAfterDelay>()->delay = seconds;
}

// A ground area on `holder` with the entry's width, tick and life.
GroundAOEEffect* Ground(engine::GameObject& holder, const TemplateEntry& entry) {
  auto* ground = holder.AddComponent<GroundAOEEffect>();
  ground->halfWidth = entry.HalfWidth;
  ground->timeBetweenTicks = entry.Tick;
  ground->doesTick = entry.Ticks;
  ground->hitEnemies = entry.HitEnemies;
  // A negative lifetime leaves aliveTimer at the component's own default, for code that sets the
  // duration later.
  if (entry.Lifetime >= 0) ground->aliveTimer = entry.Lifetime;
  // The single hit is a separate component, independent of doesTick, so an area may tick, hit
  // once, do both, or do neither like the snake's strike.
  if (entry.ImpactAt >= 0) holder.AddComponent<GroundImpact>()->at = entry.ImpactAt;
  return ground;
}

// A child ground area that hits once `at` seconds after the strike appears and stays `life` seconds.
GroundAOEEffect* ImpactChild(engine::GameObject& root, const char* name, float at, float life) {
  // Starts from the defaults, so the area has a half width of 2 and hits enemies; the width and
  // side in the spell's own entry don't reach it.
  TemplateEntry impact;
  impact.Ticks = false;
  impact.ImpactAt = at;
  impact.Lifetime = life;
  return Ground(*engine::GameObject::Create(name, &root.GetTransform()), impact);
}

template <class Spell>
Builder ProjectileSpell() {
  return [](engine::GameObject& root, const TemplateEntry& entry) {
    const engine::Prefab* projectile = TroopLibrary::GetTemplate(entry.Projectile);
    if (!projectile) {
      engine::Log::Error("The spell " + entry.Path + " names no projectile template: " + entry.Projectile);
      return;
    }
    // The projectile template builds on the spell's own root, so both share one object. This has
    // to come before GetComponent, which would otherwise find no projectile to fill in or hand to
    // the spell.
    projectile->build(root);
    auto* flying = root.GetComponent<ProjectileController>();
    for (const std::string& path : entry.OnHit)
      if (const engine::Prefab* effect = Find(path)) flying->objectsToSpawnAndTryApplyToHitEnemy.push_back(effect);
    auto* spell = root.AddComponent<Spell>();
    spell->ItemId = entry.ItemId;
    spell->delay = entry.delay;
    spell->associatedProjectile = flying;
    // The other spell classes need not have these members, and a plain if would have to compile
    // for them as well.
    if constexpr (std::is_same_v<Spell, SpellBurningProjectileController>) {
      spell->dotItem = entry.DotItem;
      spell->dotId = entry.DotId;
    }
    if constexpr (std::is_same_v<Spell, SpellKunaiController>)
      spell->startingDirection = {entry.StartingDirection.x, entry.StartingDirection.y, 0};
  };
}

template <class Sword>
Builder HomingCut() {
  return [](engine::GameObject& root, const TemplateEntry& entry) {
    auto* sword = root.AddComponent<Sword>();
    sword->sliceAt = entry.ImpactAt;
    sword->animationLength = entry.AnimationLength;
  };
}

template <class Bomb>
Bomb* LobbedBomb(engine::GameObject& root, const TemplateEntry& entry) {
  // The component goes back to the caller, which sets the explosion in the form its class holds:
  // one prefab or a list.
  auto* bomb = root.AddComponent<Bomb>();
  bomb->jumpHeight = entry.jumpHeight;
  bomb->jumpTimer = entry.jumpTimer;
  return bomb;
}

// Picks the builder by an exact match on the kind's name. This runs once per entry when the asset
// is registered, while the builder it returns runs for each copy. Nullopt marks an unknown kind,
// which RegisterAll logs and skips.
std::optional<Builder> BuilderOf(const std::string& kind) {
  // The projectile spells whose kinds differ only in their looks.
  static const char* const plainProjectiles[] = {
      "SpellAcornController",          "SpellArrowController",     "SpellPotteryController",   "SpellRockController",
      "SpellSharpenedStickController", "SpellShovelController",    "SpellShurikenController",  "SpellStoneController",
      "SpellUndeadArrowController",    "SpellUndeadEyeController", "SpellWatermelonController"};
  for (const char* plain : plainProjectiles)
    if (kind == plain) return ProjectileSpell<RandomEnemyAttackerPowerup>();
  // Built apart from ProjectileSpell because the seed has no ItemId or delay to fill: it uses the
  // sunflower's figures and draws its own delays.
  if (kind == "SpellSunflowerSeedController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      const engine::Prefab* projectile = TroopLibrary::GetTemplate(entry.Projectile);
      if (!projectile) {
        engine::Log::Error("The spell " + entry.Path + " names no projectile template: " + entry.Projectile);
        return;
      }
      projectile->build(root);
      root.AddComponent<SpellSunflowerSeedController>()->associatedProjectile =
          root.GetComponent<ProjectileController>();
    };
  if (kind == "SpellBoneController") return ProjectileSpell<SpellBoneController>();
  if (kind == "SpellBoomerangController") return ProjectileSpell<SpellBoomerangController>();
  // The flaming arrow and the torch share a class; DotItem and DotId in the entry tell their burns
  // apart.
  if (kind == "SpellFlamingArrowController" || kind == "SpellTorchController")
    return ProjectileSpell<SpellBurningProjectileController>();
  if (kind == "SpellKunaiController") return ProjectileSpell<SpellKunaiController>();
  if (kind == "SpellVolcanoController") return ProjectileSpell<SpellVolcanoController>();
  if (kind == "SpellFireballController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      LobbedBomb<SpellFireballController>(root, entry)->explosionObject = FirstOf(entry.Explosions);
    };
  if (kind == "SpellFrostController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      LobbedBomb<SpellFrostController>(root, entry)->explosionObjects = FindAll(entry.Explosions);
    };
  if (kind == "SpellPoisonController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      LobbedBomb<SpellPoisonController>(root, entry)->explosionObjects = FindAll(entry.Explosions);
    };
  if (kind == "SpellWaterExplodeController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      LobbedBomb<SpellWaterExplodeController>(root, entry)->explosionObject = FirstOf(entry.Explosions);
    };
  if (kind == "SpellCauldronController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      LobbedBomb<SpellCauldronController>(root, entry)->explosionObjects = FindAll(entry.Explosions);
    };
  // The common lob fields become the first bounce; only the second has fields of its own.
  if (kind == "SpellGrenadeController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* grenade = root.AddComponent<SpellGrenadeController>();
      grenade->explosionObject = FirstOf(entry.Explosions);
      grenade->firstJumpHeight = entry.jumpHeight;
      grenade->firstTime = entry.jumpTimer;
      grenade->secondJumpHeight = entry.SecondJumpHeight;
      grenade->secondTime = entry.SecondTime;
    };
  if (kind == "SpellMissileController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* missile = root.AddComponent<SpellMissileController>();
      missile->explosionObject = FirstOf(entry.Explosions);
      missile->movementSpeed = entry.DiveTime;
    };
  if (kind == "SpellFlyingAxeAttackController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* axe = root.AddComponent<SpellFlyingAxeAttackController>();
      axe->firstMotionTime = entry.jumpTimer;
      axe->secondMotionHeight = entry.SecondJumpHeight;
      axe->secondMotionTime = entry.SecondTime;
      axe->groundImpactPrefab = Find(entry.Spawn);
    };
  // No values are taken from the entry: the meat and the star read theirs from the balancing when
  // they start.
  if (kind == "SpellHaunchOfMeatPowerupController")
    return
        [](engine::GameObject& root, const TemplateEntry&) { root.AddComponent<SpellHaunchOfMeatPowerupController>(); };
  if (kind == "SpellStarPowerupController")
    return [](engine::GameObject& root, const TemplateEntry&) { root.AddComponent<SpellStarPowerupController>(); };
  // Spawn is the burn placed on the enemy. Without one the pepper still flies and is eaten, but
  // makes no burn object.
  if (kind == "SpellPainPepperController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<SpellPainPepperController>()->flamingDOTController = Find(entry.Spawn);
    };
  // The can's offset keeps its class default, one unit above the gear, and the boost's strength
  // and duration come from the balancing.
  if (kind == "SpellWateringCanController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* can = root.AddComponent<SpellWateringCanController>();
      can->motionTime = entry.jumpTimer;
      can->exitLength = entry.AnimationLength;
    };
  if (kind == "BeeSwarm")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* swarm = root.AddComponent<BeeSwarmController>();
      swarm->aliveTimer = entry.Duration;
      swarm->timeBetweenTicks = entry.Tick;
    };
  if (kind == "SpellEggController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* egg = root.AddComponent<SpellEggController>();
      egg->animationLength = entry.AnimationLength;
      for (const TroopWeight& weight : entry.Troops)
        egg->characterProbabilities.push_back({weight.Weight, TroopOf(weight.Troop)});
    };
  if (kind == "SpellRaiseUndeadSpinnerController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* spinner = root.AddComponent<SpellRaiseUndeadSpinnerController>();
      // The rotator is a child of the helper, so turning the helper carries the rotator round with
      // it.
      engine::GameObject* helper = engine::GameObject::Create("RotationHelper", &root.GetTransform());
      spinner->rotationHelper = &helper->GetTransform();
      spinner->actualRotator = &engine::GameObject::Create("Rotator", &helper->GetTransform())->GetTransform();
      spinner->animationLength = entry.AnimationLength;
      // Only the first troop counts, and its weight is ignored; an empty list gives null.
      spinner->summonCharacter = entry.Troops.empty() ? nullptr : TroopOf(entry.Troops.front().Troop);
      spinner->groundBurst = FirstOf(entry.Explosions);
    };
  if (kind == "SpellSwordController") return HomingCut<SpellSwordController>();
  if (kind == "SpellKnifeController") return HomingCut<SpellKnifeController>();
  if (kind == "SpellGoldenPickController") return HomingCut<SpellGoldenPickController>();
  if (kind == "SpellScytheController") return HomingCut<SpellScytheController>();
  if (kind == "SpellPickAxeController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      // The pick axe works beside a sword on the same object. The sword is added first so that
      // GetComponent finds it, and both get the same cut time and length.
      HomingCut<SpellSwordController>()(root, entry);
      auto* pick = root.AddComponent<SpellPickAxeController>();
      pick->sliceController = root.GetComponent<SpellSwordController>();
      pick->sliceAt = entry.ImpactAt;
      pick->animationLength = entry.AnimationLength;
    };
  if (kind == "SpellSavageBiteController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* bite = root.AddComponent<SpellSavageBiteController>();
      bite->biteAt = entry.ImpactAt;
      bite->animationLength = entry.AnimationLength;
    };
  if (kind == "SpellTheClawAttackController")
    return [](engine::GameObject& root, const TemplateEntry&) { root.AddComponent<SpellTheClawAttackController>(); };
  if (kind == "SpellShootingTargeterController")
    return [](engine::GameObject& root, const TemplateEntry&) { root.AddComponent<SpellShootingTargeterController>(); };
  if (kind == "SpellShotgunController" || kind == "SpellUZIController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* bullet = root.AddComponent<SpellGunBulletController>();
      bullet->item = entry.ItemId;
      bullet->movementSpeed = entry.Speed;
    };
  if (kind == "SnakeMonsterSpawner")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<SnakeMonsterSpawner>()->spawnPrefab = Find(entry.Spawn);
    };
  if (kind == "SpellSnakeController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<SpellSnakeController>();
      // Each link is authored under its head, one spacing behind the one before.
      auto* body = engine::GameObject::Create("Body", &root.GetTransform())->AddComponent<SnakeMonsterBodyController>();
      engine::Transform& head = engine::GameObject::Create("Head", &root.GetTransform())->GetTransform();
      for (int32_t i = 0; i < entry.Links; ++i) {
        engine::Transform& link = engine::GameObject::Create("Link", &head)->GetTransform();
        // The links are siblings under Head, not a chain, so each offset counts from the head:
        // with a spacing of 0.5 three links sit at x -0.5, -1 and -1.5.
        link.SetLocalPosition({-entry.LinkSpacing * static_cast<float>(i + 1), 0, 0});
        body->allLinks.push_back({&link});
      }
      // This area neither ticks nor gets a GroundImpact, since ImpactAt stays at -1, so its hits
      // have to be set off by other code.
      TemplateEntry strike;
      strike.Ticks = false;
      strike.Lifetime = -1;  // as long as the snake
      Ground(*engine::GameObject::Create("Strike", &root.GetTransform()), strike);
    };
  if (kind == "ZombieArmSpawnerController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<ZombieArmSpawnerController>()->armPrefab = Find(entry.Spawn);
    };
  if (kind == "SpellZombieArmAttackController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* arm = root.AddComponent<SpellZombieArmAttackController>();
      arm->attackLength = entry.AnimationLength;
      arm->hitEnemies = entry.HitEnemies;
    };
  if (kind == "Falling")
    return [](engine::GameObject& root, const TemplateEntry&) {
      auto* falling = root.AddComponent<FallingEntityController>();
      falling->rb = root.AddComponent<engine::Rigidbody2D>();
    };
  if (kind == "SpellOilSplashController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* oil = LobbedBomb<SpellOilSplashController>(root, entry);
      oil->explosionObject = FirstOf(entry.Explosions);
      // Must be shorter than CompletedAfter (4 and 5 by default), since the end of the animation
      // ends the object that lights the fire.
      oil->delayActivate = entry.delayActivate;
      oil->completedAfter = entry.CompletedAfter;
      // A child that stands for the bomb in flight, apart from the root, which stays after the
      // splash for the fire.
      oil->launchedProjectileGFXRoot = engine::GameObject::Create("Flying", &root.GetTransform());
    };
  // The kind is captured by value, since the lambda outlives the parameter. The barrel's class
  // derives from the TNT's, so one pointer type serves both.
  if (kind == "SpellTNTController" || kind == "SpellExplosiveBarrelController")
    return [kind](engine::GameObject& root, const TemplateEntry& entry) {
      SpellTNTController* runner = kind == "SpellTNTController" ? root.AddComponent<SpellTNTController>()
                                                                : root.AddComponent<SpellExplosiveBarrelController>();
      runner->movementSpeed = entry.Speed;
      runner->explosionObject = FirstOf(entry.Explosions);
    };
  if (kind == "SpellRollingRockController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* rock = root.AddComponent<SpellRollingRockController>();
      rock->halfWidth = entry.HalfWidth;
      rock->timeBetweenTicks = entry.Tick;
    };
  if (kind == "LaunchedBall")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      // RandomLanding picks the class. The cast gives both branches of the conditional a common
      // pointer type, so the shared fields are set once below.
      LaunchedBall* ball = entry.RandomLanding ? static_cast<LaunchedBall*>(root.AddComponent<LaunchedBowlingBall>())
                                               : root.AddComponent<LaunchedRollingRock>();
      ball->jumpHeight = entry.jumpHeight;
      ball->tweenMotionTime = entry.jumpTimer;
      ball->spawnPrefab = Find(entry.Spawn);
    };
  if (kind == "SpellCannonBallController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* ball = root.AddComponent<SpellCannonBallController>();
      ball->halfWidth = entry.HalfWidth;
      ball->animationLength = entry.AnimationLength;
      ball->explodeObject = FirstOf(entry.Explosions);
    };
  if (kind == "SpellAsteroidController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* asteroid = root.AddComponent<SpellAsteroidController>();
      // The asteroid keeps pointers to two areas. Impact hits once at ImpactAt; GroundBurn ticks,
      // built with the default tick of 0.5 s and half width of 2 whatever the entry says.
      asteroid->impactEffect = ImpactChild(root, "Impact", entry.ImpactAt, entry.AnimationLength);
      TemplateEntry burn;
      burn.Lifetime = -1;  // the figures give its duration
      asteroid->groundBurnEffect = Ground(*engine::GameObject::Create("GroundBurn", &root.GetTransform()), burn);
    };
  if (kind == "SpellLaserBlastController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<SpellLaserBlastController>()->laserPrefab = FirstOf(entry.Explosions);
    };
  if (kind == "SpellThorHammerController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<SpellThorHammerController>()->groundEffect =
          ImpactChild(root, "Ground", entry.ImpactAt, entry.AnimationLength);
    };
  if (kind == "SpellDiamondHoeController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<SpellDiamondHoeController>();
      ImpactChild(root, "Ground", entry.ImpactAt, entry.AnimationLength);
    };
  if (kind == "SpellCornController")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      root.AddComponent<SpellCornController>()->activationLength = entry.AnimationLength;
    };
  if (kind == "Effect")
    return [](engine::GameObject& root, const TemplateEntry& entry) { Lifetime(root, entry.Lifetime); };
  if (kind == "GroundArea")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      engine::GameObject* holder = &root;
      // A StartsInactive area sits on an inactive child, so that another spell, such as the oil
      // splash, can set it off later. The root stays active and carries the lifetime, so the whole
      // object goes on time even if the area is never set off.
      if (entry.StartsInactive) {
        holder = engine::GameObject::Create("Ground", &root.GetTransform());
        holder->SetActive(false);
        Lifetime(root, entry.Lifetime);
      }
      // Copied because the entry belongs to the template and is used again for later copies; the
      // changed lifetime touches this area alone.
      TemplateEntry area = entry;
      if (entry.StartsInactive) area.Lifetime = -1;  // the fire's figures give its duration
      Ground(*holder, area);
    };
  // The pepper looks for this component on the root of the copy it makes, so it must be added
  // there and not on a child. The pepper then passes its own duration and tick to Initialize.
  if (kind == "Burn")
    return [](engine::GameObject& root, const TemplateEntry& entry) {
      auto* burn = root.AddComponent<SimpleDOTController>();
      burn->aliveTimer = entry.Duration;
      burn->timeBetweenTicks = entry.Tick;
    };
  return std::nullopt;
}

std::map<ItemNames, std::string>& TemplatesByGear() {
  // Filled by RegisterAll and kept for the life of the process; a static inside a function is
  // created on first use, whatever order the program's globals are initialised in.
  static std::map<ItemNames, std::string> templates;
  return templates;
}

}  // namespace

namespace SpellTemplates {

// An empty string means that no registered template is cast by this gear.
std::string TemplateOfGear(ItemNames gear) {
  auto it = TemplatesByGear().find(gear);
  return it == TemplatesByGear().end() ? std::string() : it->second;
}

// Returns false when the asset can't be read, which isn't logged here, or is malformed, which is.
// Entries of unknown kind are logged and skipped and the result is still true, so true doesn't
// mean that every entry was registered. A gear named by two entries keeps the last one's path.
bool RegisterAll(const std::string& resourcePath) {
  std::optional<std::string> text = engine::Resources::ReadText(resourcePath + ".json");
  if (!text) return false;
  TemplateAsset asset;
  if (engine::json::ReadResult result = engine::json::PopulateFromText(*text, asset); !result) {
    engine::Log::Error("Spell templates " + resourcePath + " are malformed: " + result.errors.front());
    return false;
  }
  for (const TemplateEntry& entry : asset.Templates) {
    std::optional<Builder> builder = BuilderOf(entry.Kind);
    if (!builder) {
      engine::Log::Error("Spell template " + entry.Path + " has an unknown kind: " + entry.Kind);
      continue;
    }
    engine::Prefab prefab;
    // The name is what follows the last slash: a/b/c gives c. Without a slash find_last_of returns
    // npos, and npos + 1 wraps to 0, so the whole path is kept.
    prefab.name = entry.Path.substr(entry.Path.find_last_of('/') + 1);
    // Entry and builder are captured by value because the asset and the local builder end with
    // this function, while the prefab is kept for later copies.
    prefab.build = [entry, build = *builder](engine::GameObject& root) {
      if (entry.AtCamera) {
        auto* positioner = root.AddComponent<SimpleAttackCameraPositioner>();
        positioner->forcePositionY = entry.ForcedY.has_value();
        positioner->forcedYPosition = entry.ForcedY.value_or(0);
      }
      build(root, entry);
    };
    engine::Templates::Register(entry.Path, std::move(prefab));
    if (entry.Gear != ItemNames::UNDEFINED) TemplatesByGear()[entry.Gear] = entry.Path;
  }
  return true;
}

}  // namespace SpellTemplates
