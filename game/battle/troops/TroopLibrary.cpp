/*
 * Turns authored asset records into troop definitions and into the templates that build units,
 * projectiles, attack objects and effects, and keeps both by path. Loading a definition reads its
 * record and then asks for its troop template, which in turn asks for its projectile template and
 * makes its entrance and summon templates. A template is mostly a build function: components and
 * children are added when it runs on a root object, not when the template is made. Lookups of
 * definitions wait until that moment, so that troops can refer to one another. A path that fails
 * to load gives null and is not remembered.
 */
#include "game/battle/troops/TroopLibrary.h"

#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/troops/skillsystem/data/SkillDataLoader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/CameraImpulse.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopAssetRecords.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/DemonKing.h"
#include "game/battle/troops/effects/FrostShard.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/effects/RollingStone.h"
#include "game/battle/troops/effects/StatusDisplayers.h"
#include "game/battle/troops/effects/ThrownWeapons.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/effects/TroopView.h"
#include "game/battle/troops/kinds/BossKinds.h"
#include "game/battle/troops/kinds/TroopKinds.h"
#include "game/battle/troops/kinds/MeleeHitKinds.h"
#include "game/battle/troops/kinds/BurstKinds.h"
#include "game/battle/troops/kinds/RangedSpecialKinds.h"
#include "game/battle/troops/kinds/AreaStrikeKinds.h"
#include "game/battle/troops/kinds/HealerKinds.h"
#include "game/battle/troops/kinds/SharkbiteKinds.h"
#include "game/battle/skills/sharkbite/SharkbiteSkills.h"
#include "game/battle/skills/healers/HealerEffects.h"
#include "game/battle/skills/healers/HealingSkills.h"
#include "game/battle/skills/ranged/RangedSpecialObjects.h"
#include "game/battle/troops/kinds/TroopMossQueenController.h"
#include "game/battle/troops/kinds/TroopTheCountController.h"

namespace {

using namespace TroopAssetRecords;

// Authored content does not change while the process runs, so it outlives
// engine resets: levels loaded before a battle keep pointing at it.
struct Library {
  // Entries are added but never replaced or removed here, so the raw pointers handed out stay
  // valid. The maps own the objects; callers must not delete them.
  std::map<std::string, std::unique_ptr<ScriptableTroop>> definitions;
  std::map<std::string, std::unique_ptr<engine::Prefab>> templates;
};

// Created on first use, so a lookup works whatever the order in which static objects elsewhere are
// initialised.
Library& L() {
  static Library library;
  return library;
}

// Idle, then each clip on its trigger (back to idle when it ends) or while its
// bool holds. "Attack" comes from the attack fields unless Clips names its own.
// Every parameter the troop parts set is declared, so none is missing at run time.
std::shared_ptr<const engine::AnimatorController> MakeAnimator(const TemplateRecord& t) {
  using engine::AnimatorParameterType;
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  // The first declaration of a name fixes its type; a later one with the same name adds nothing,
  // even if it asks for another type. Names are compared exactly, so the trigger special1 and the
  // bool Special1 are two separate parameters.
  auto declare = [&c](const std::string& name, AnimatorParameterType type) {
    for (const auto& p : c->parameters)
      if (p.name == name) return;
    c->parameters.push_back({name, type});
  };
  for (const char* trigger : {"Attack", "Hit", "Heal", "Hop", "special1", "Special1Trigger", "Special2Trigger"})
    declare(trigger, AnimatorParameterType::Trigger);
  for (const char* flag : {"Running", "Stunned", "Has Meat", "Has Rainbow", "Success", "Special1"})
    declare(flag, AnimatorParameterType::Bool);
  std::vector<ClipRecord> clips;
  // The attack fields become a clip with two events, one at the hit time and one at the completed
  // time. A template that names its own Attack clip must bring these events itself, since the
  // attack fields are then not used for the animator.
  if (std::none_of(t.Clips.begin(), t.Clips.end(), [](const ClipRecord& clip) { return clip.Name == "Attack"; }))
    clips.push_back({"Attack", "Attack", "", t.AttackClipLength, 1,
                     {{"AttackAnimationHit", t.AttackHitTime}, {"AttackAnimationCompleted", t.AttackCompletedTime}}});
  clips.insert(clips.end(), t.Clips.begin(), t.Clips.end());
  c->states.push_back({"Idle", engine::AnimationClip{"Idle", 1, true, {}}});
  for (const ClipRecord& clip : clips) {
    engine::AnimationClip played{clip.Name, clip.Length, !clip.Bool.empty(), {}};
    for (const ClipEventRecord& e : clip.Events) played.events.push_back({e.Function, e.Time});
    c->states.push_back({clip.Name, played, clip.Speed});
    // A clip that names both a bool and a trigger follows the bool: its trigger is then neither
    // declared nor used. Such a clip is left when the bool turns false, whereas a trigger clip
    // returns without any condition.
    if (!clip.Bool.empty()) {
      declare(clip.Bool, AnimatorParameterType::Bool);
      c->transitions.push_back({"", clip.Name, {{Mode::If, clip.Bool}}});
      c->transitions.push_back({clip.Name, "Idle", {{Mode::IfNot, clip.Bool}}});
    } else {
      declare(clip.Trigger, AnimatorParameterType::Trigger);
      c->transitions.push_back({"", clip.Name, {{Mode::If, clip.Trigger}}});
      c->transitions.push_back({clip.Name, "Idle", {}, true, 1});
    }
  }
  return c;
}

// Names need not be unique under one root: callers keep the returned pointer instead of searching
// by name, and several parts, such as the three OrbPosition children, share one.
engine::GameObject* Child(engine::GameObject& root, const char* name, bool active = true) {
  auto* child = engine::GameObject::Create(name, &root.GetTransform());
  child->SetActive(active);
  return child;
}

// Does not play by itself when the unit appears; whoever holds the pointer starts it. The effect
// templates that add a particle system straight to their root leave this setting alone.
engine::ParticleSystem* Burst(engine::GameObject& root, const char* name) {
  auto* system = Child(root, name)->AddComponent<engine::ParticleSystem>();
  system->playOnAwake = false;
  return system;
}

// A template of parts the troop templates share, made on first use and kept by path.
const engine::Prefab* SharedTemplate(const std::string& path, std::function<void(engine::GameObject&)> build) {
  // The path is the whole key. If it is known already, the build function passed in is dropped, so
  // two different builds must not share a path. The map is the one GetTemplate searches, so a
  // shared template is also found there by its path, without any asset being read.
  auto& templates = L().templates;
  if (auto it = templates.find(path); it != templates.end()) return it->second.get();
  auto made = std::make_unique<engine::Prefab>(engine::Prefab{path, std::move(build)});
  return templates.emplace(path, std::move(made)).first->second.get();
}

// A status marker template: its feedback object is shown while its status lasts.
template <class Marker>
const engine::Prefab* StatusMarker(const std::string& path) {
  // The marker type is part of the build function but not of the key, so each path must stay with
  // one marker type.
  return SharedTemplate(path, [](engine::GameObject& root) {
    root.AddComponent<Marker>()->_feedback = Child(root, "Feedback");
  });
}

// Summoned definitions are looked up when the troop is made, so a definition
// may summon one that is loaded after it.
std::vector<const ScriptableTroop*> Summons(const TemplateRecord& t) {
  // Keeps the authored order but leaves out paths that fail to load, so the result can be shorter
  // than the record: three paths with one unreadable give two pointers. Callers must not match
  // positions against t.Summons.
  std::vector<const ScriptableTroop*> all;
  for (const auto& path : t.Summons)
    if (const ScriptableTroop* troop = TroopLibrary::Get(path)) all.push_back(troop);
  return all;
}

// Null both when the template names no attack object and when the named one cannot be made, so the
// kind's field may end up empty.
const engine::Prefab* AttackObject(const TemplateRecord& t) {
  return t.AttackObject.empty() ? nullptr : TroopLibrary::GetTemplate(t.AttackObject);
}

engine::Transform* AttackSpawn(engine::GameObject& root, const TemplateRecord& t) {
  auto* spawn = Child(root, "AttackSpawn");
  spawn->GetTransform().SetLocalPosition({t.AttackSpawnX, 0, 0});
  return &spawn->GetTransform();
}

// The name serves for both the child object and its clip. The source is only set up here; starting
// it is left to whoever receives the pointer.
engine::AudioSource* Sound(engine::GameObject& root, const char* name, float seconds) {
  auto* source = Child(root, name)->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{name, seconds});
  return source;
}

// The healing flight the healers send: a straight move at its target.
const engine::Prefab* HealProjectile() {
  return SharedTemplate("Troops/Effects/HealProjectile", [](engine::GameObject& heal) {
    auto* flight = heal.AddComponent<ProjectileController>();
    flight->thisMovementType = ProjectileController::MovementType::Move;
    flight->tweenMotionTime = 0.4f;
  });
}

// A laser beam as a child of the troop, leaving from its chest.
LaserParts Laser(engine::GameObject& root) {
  // The spawn point belongs to this one unit, while the beam template is shared by every kind that
  // calls this function. A change to the beam here therefore shows on all of them.
  auto* spawn = Child(root, "LaserSpawn");
  spawn->GetTransform().SetLocalPosition({0, 0.5f, 0});
  LaserParts parts;
  parts.laserSpawnTransform = &spawn->GetTransform();
  parts.laserPrefab = SharedTemplate("Troops/Effects/Laser", [](engine::GameObject& beam) {
    beam.AddComponent<engine::SpriteRenderer>()->sprite = "Laser";
  });
  return parts;
}

// The looks, effects, summons and attack objects the special kinds name.
// Builds the parts of the troop's kind; false for a kind that has none of its own.
bool BuildKindParts(engine::GameObject& root, TroopController& troop, const TemplateRecord& t) {
  // The boss kinds get the first chance, then the casts run from top to bottom and the first match
  // wins. A kind derived from another kind in this chain has to be tested before its base, or it
  // would get the base's parts.
  if (BossKinds::BuildParts(root, troop, t)) return true;
  if (auto* queen = dynamic_cast<TroopMossQueenController*>(&troop)) {
    // A new unit starts with the dormant look active and the awake look switched off; both exist
    // from the start, so waking needs no new objects.
    queen->inactiveRoot = Child(root, "Dormant");
    queen->activeRoot = Child(root, "Awake", false);
    queen->groundBurst = Burst(root, "GroundBurst");
    queen->enemies = Summons(t);
  } else if (auto* count = dynamic_cast<TroopTheCountController*>(&troop)) {
    auto* effects = Child(root, "SummonEffects");
    count->rootSystem = &effects->GetTransform();
    // Each authored step gets a burst of its own under the common effects object, in the order of
    // the record. The steps' delays and spawn flags travel with their bursts, so the entries can
    // be played one after another.
    for (const SummonStepRecord& step : t.SummonSteps)
      count->allDelays.push_back({Burst(*effects, "Step"), {}, step.Delay, step.DoSpawn});
    auto summons = Summons(t);
    // One definition is used: the first that loads. If the first authored path fails and the
    // second loads, the second one is spawned; if none loads, the field is null.
    count->spawnObject = summons.empty() ? nullptr : summons.front();
  } else if (auto* forest = dynamic_cast<TroopForestGolemController*>(&troop)) {
    forest->rollingStoneAttack = AttackObject(t);
    forest->attackSpawnTransform = AttackSpawn(root, t);
  } else if (auto* ice = dynamic_cast<TroopIceGolemController*>(&troop)) {
    ice->frozenAttack = AttackObject(t);
    ice->attackSpawnTransform = AttackSpawn(root, t);
  } else if (auto* wall = dynamic_cast<TroopIceWallController*>(&troop)) {
    // A burst that plays where the wall fell, then goes.
    wall->_iceExplosion = SharedTemplate("Troops/Effects/IceWallExplosion", [](engine::GameObject& root) {
      root.AddComponent<engine::ParticleSystem>();
      engine::Object::Destroy(&root, 2);  // game seconds: the burst has played out
    });
  } else if (auto* shade = dynamic_cast<TroopShadeController*>(&troop)) {
    shade->_dot = SharedTemplate("Troops/Effects/ShadeBlade",
                                 [](engine::GameObject& root) { root.AddComponent<SimpleDOTController>(); });
  } else if (auto* flubber = dynamic_cast<TroopFlubberController*>(&troop)) {
    flubber->_flubBlastParticles = {Burst(root, "FlubBlast")};
    flubber->_flubBlastSound = Sound(root, "FlubBlastSound", 1);
  } else if (auto* archer = dynamic_cast<TroopBoneArcherController*>(&troop)) {
    archer->ultimateBarragePrefab = SharedTemplate("Troops/Effects/ArrowBarrage", [](engine::GameObject& root) {
      auto* barrage = root.AddComponent<ArrowBarrageController>();
      // This inner template is requested when a barrage is built, not when the archer is. The
      // first barrage creates it and later ones find it by path.
      barrage->_rootArrowPrefab = SharedTemplate("Troops/Effects/BarrageArrow", [](engine::GameObject& arrow) {
        arrow.AddComponent<engine::SpriteRenderer>()->sprite = "Arrow";
      });
    });
  } else if (auto* anubis = dynamic_cast<TroopAnubisController*>(&troop)) {
    anubis->laser = Laser(root);
  } else if (auto* beamBot = dynamic_cast<TroopBeamBotController*>(&troop)) {
    beamBot->laser = Laser(root);
  } else if (auto* firefly = dynamic_cast<TroopFireflyController*>(&troop)) {
    firefly->_spawnTransform = &Child(root, "OrbSpawn")->GetTransform();
    firefly->_fireflyOrbProjectilePrefab = SharedTemplate("Troops/Effects/FireflyOrb", [](engine::GameObject& orb) {
      orb.AddComponent<engine::SpriteRenderer>()->sprite = "FireflyOrb";
      // The orb carries the same healing flight template that the mummy uses, since both ask for
      // it by one path. Tuning that flight changes both kinds.
      orb.AddComponent<FireflyOrbProjectile>()->_healingProjectile = HealProjectile();
    });
  } else if (auto* shark = dynamic_cast<TroopSharkbiteController*>(&troop)) {
    shark->_waveTemplate = SharedTemplate("Troops/Effects/SharkbiteWave", [](engine::GameObject& wave) {
      wave.AddComponent<engine::SpriteRenderer>()->sprite = "Wave";
      wave.AddComponent<WaveSkillBehaviour>();
    });
    shark->_anchorTemplate = SharedTemplate("Troops/Effects/SharkbiteAnchor", [](engine::GameObject& anchor) {
      anchor.AddComponent<engine::SpriteRenderer>()->sprite = "Anchor";
    });
    auto* hand = Child(root, "AnchorThrow");
    hand->GetTransform().SetLocalPosition({0, 0.6f, 0});
    shark->_anchorTransform = &hand->GetTransform();
    shark->_anchorSpeedCurve = engine::AnimationCurve({{0, 8}, {0.5f, 16}});
  } else if (auto* mummy = dynamic_cast<TroopMummyController*>(&troop)) {
    mummy->_healProjectile = HealProjectile();
  } else if (auto* fairy = dynamic_cast<TroopMechaFairy*>(&troop)) {
    // Both parts start switched off. The drawer and its line renderer sit on the connection
    // object, so switching that object switches the beam as a whole.
    fairy->_connectionRoot = Child(root, "AstralConnection", false);
    fairy->_motionRoot = &Child(root, "FairyVisual", false)->GetTransform();
    // The beam runs from the fairy to its visual riding on the ally.
    auto* beam = fairy->_connectionRoot->AddComponent<BezierLineDrawer>();
    beam->lineRenderer = fairy->_connectionRoot->AddComponent<engine::LineRenderer>();
    beam->startPoint = &root.GetTransform();
    // The end point is the transform of the visual, not a fixed position, so the end of the beam
    // goes wherever the visual is moved.
    beam->endPoint = fairy->_motionRoot;
  } else if (auto* whisper = dynamic_cast<TroopWhisperController*>(&troop)) {
    // The positions enter the list from left to right, with the middle one 0.3 higher. An index
    // into _orbPositions therefore stands for a place: 0 left, 1 middle, 2 right.
    for (engine::Vector3 at : {engine::Vector3{-0.6f, 1, 0}, engine::Vector3{0, 1.3f, 0}, engine::Vector3{0.6f, 1, 0}}) {
      auto* position = Child(root, "OrbPosition");
      position->GetTransform().SetLocalPosition(at);
      whisper->_orbPositions.emplace_back(&position->GetTransform());
    }
    whisper->_orbTemplate = SharedTemplate("Troops/Effects/WhisperOrb", [](engine::GameObject& orb) {
      orb.AddComponent<engine::SpriteRenderer>()->sprite = "WhisperOrb";
      orb.AddComponent<WhisperOrbController>();
    });
  } else if (auto* frankenstein = dynamic_cast<TroopFrankenstein*>(&troop)) {
    frankenstein->_earthQuakeVfxSpawnPosition = &Child(root, "ShockSpawn")->GetTransform();
    frankenstein->_earthQuakeVfx = SharedTemplate("Troops/Effects/GroundShock", [](engine::GameObject& shock) {
      shock.AddComponent<engine::ParticleSystem>();
    });
    frankenstein->_thunderVfx = SharedTemplate("Troops/Effects/Thunder", [](engine::GameObject& bolt) {
      bolt.AddComponent<engine::ParticleSystem>();
    });
  } else if (auto* knight = dynamic_cast<TroopDeathKnightController*>(&troop)) {
    // The burning strip under the knight, lit while he tramples.
    knight->_fireAOEEffect = Child(root, "FireStrip", false)->AddComponent<GroundAOEEffect>();
  } else if (auto* valkyrie = dynamic_cast<TroopValkyrieController*>(&troop)) {
    valkyrie->_soulSpawnSystem = Burst(root, "SoulSpawn");
    valkyrie->_soulExplodeSystem = Burst(root, "SoulExplode");
  } else if (auto* rex = dynamic_cast<TroopRexController*>(&troop)) {
    rex->_dot = SharedTemplate("Troops/Effects/RexBleed",
                               [](engine::GameObject& root) { root.AddComponent<SimpleDOTController>(); });
  } else {
    // The caller remembers this false and does not ask again for the template's later copies. The
    // answer must therefore depend on the kind alone, never on the state of one unit or on whether
    // some asset happened to load.
    return false;
  }
  return true;
}

AudioSourceVariable* VariableSound(engine::GameObject& root, const char* name, const SoundRecord& sound) {
  // Without a clip no child is made and the caller's field becomes null, so code that plays these
  // sounds has to allow for an absent one.
  if (sound.Clip.empty()) return nullptr;
  auto* source = Child(root, name)->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{sound.Clip, sound.Length});
  auto* variable = source->GetGameObject().AddComponent<AudioSourceVariable>();
  variable->source = source;
  variable->pitchRange = {sound.MinPitch, sound.MaxPitch};
  return variable;
}

// The hit sounds, on the kinds that sound their hits.
void BuildAttackAudio(engine::GameObject& root, TroopController& troop, const TemplateRecord& t, const std::string& path) {
  // A template without hit sounds leaves before the kind is looked at, so a kind that cannot play
  // them is reported only when sounds were really authored.
  if (t.BasicHitSound.Clip.empty() && t.CriticalHitSound.Clip.empty()) return;
  // A cast across to the audio part of the object: it succeeds when the unit's actual class also
  // derives from AttackAudio, which the static type TroopController does not tell.
  auto* audio = dynamic_cast<AttackAudio*>(&troop);
  if (!audio) {
    // The key is built from the template's path, not from the unit, because this runs again for
    // each copy that is built.
    TroopKinds::WarnOnce(path + "/HitSounds", "Troop template " + path + " names hit sounds, but " + t.Kind +
                                                  " plays none; they are left out.");
    return;
  }
  audio->basicHitAttackSource = VariableSound(root, "BasicHitAttackSource", t.BasicHitSound);
  audio->criticalHitAttackSource = VariableSound(root, "CriticalHitAttackSource", t.CriticalHitSound);
}

engine::Prefab MakeProjectileTemplate(const std::string& path) {
  ProjectileRecord p;
  // An empty prefab stands for failure; GetTemplate tests for it and returns null.
  if (!ReadAsset(path, p)) return {};
  return engine::Prefab{path, [p](engine::GameObject& root) {
                          ProjectileController* c = nullptr;
                          // A thrown record takes precedence: if it names a troop as well, the
                          // troop is not used. All three branches yield a ProjectileController,
                          // which lets the settings below the branches apply to each of them.
                          if (p.Thrown) {
                            auto* thrown = root.AddComponent<LaunchingAttacker>();
                            thrown->destroyOnEnemyHit = false;
                            thrown->distanceAttack = p.Thrown->DistanceAttack;
                            thrown->hitDistance = p.Thrown->HitDistance;
                            thrown->returnToSender = p.Thrown->ReturnToSender;
                            thrown->returnSpeed = p.Thrown->ReturnSpeed;
                            thrown->returnAcceleration = p.Thrown->ReturnAcceleration;
                            thrown->damageMultiplierPerHit = p.Thrown->DamageMultiplierPerHit;
                            thrown->minimumDamagePerHitMultiplierOfBase = p.Thrown->MinimumDamagePerHitMultiplierOfBase;
                            c = thrown;
                          } else if (p.Troop.empty()) {
                            c = root.AddComponent<ProjectileController>();
                          } else {
                            auto* spawner = root.AddComponent<TroopSpawnProjectileController>();
                            // Looked up while a projectile is being built, not while its template
                            // is made. A definition is stored only at the end of Get, after its
                            // template and that template's projectile. If the projectile spawned
                            // the same troop, an earlier lookup would not find it and would load
                            // it over and over without end.
                            spawner->troopSpawn = TroopLibrary::Get(p.Troop);
                            c = spawner;
                          }
                          // Just the exact text Move selects a straight move; any other value, an
                          // empty one included, means Jump. The facing direction below works
                          // likewise: anything but Up is Right.
                          c->thisMovementType = p.MovementType == "Move" ? ProjectileController::MovementType::Move
                                                                         : ProjectileController::MovementType::Jump;
                          c->jumpHeight = p.JumpHeight;
                          c->tweenMotionTime = p.TweenMotionTime;
                          c->speedBasedMotion = p.SpeedBasedMotion;
                          c->isAOE = p.IsAOE;
                          // The authored range is doubled on its way in, so 1.5 becomes 3. Keep
                          // this factor in mind when comparing the record with what the projectile
                          // holds.
                          c->SetAOE(p.AoeRange * 2);
                          c->splitDamage = p.SplitDamage;
                          c->totalDamageMultiplierIfSplit = p.TotalDamageMultiplierIfSplit;
                          c->maxTargetsInAOE = p.MaxTargetsInAOE;
                          c->_freezeDuration = p.FreezeDuration;
                          c->faceForwardOnPath = p.FaceForwardOnPath;
                          c->faceForwardDirection = p.FaceForwardDirection == "Up"
                                                        ? ProjectileController::FaceForwardDirection::Up
                                                        : ProjectileController::FaceForwardDirection::Right;
                          c->launchSource = VariableSound(root, "LaunchSource", p.LaunchSound);
                          c->impactSource = VariableSound(root, "ImpactSource", p.ImpactSound);
                        }};
}

engine::Prefab MakeAttackTemplate(const std::string& path) {
  AttackRecord e;
  if (!ReadAsset(path, e)) return {};
  // The kind is decided once, while the template is made, so an unknown kind is logged at the
  // request and leads to no template at all. Each build function takes its own copy of the record,
  // because the local one is gone by the time a copy is built.
  if (e.Kind == "RollingStone")
    return engine::Prefab{path, [e](engine::GameObject& root) {
                            auto* stone = root.AddComponent<ForestGolemRollingStoneAttack>();
                            stone->halfWidth = e.HalfWidth;
                            stone->knockbackAmount = e.KnockbackAmount;
                            stone->timeBetweenTicks = e.TimeBetweenTicks;
                            stone->rollSpeed = e.RollSpeed;
                            stone->rollDuration = e.RollDuration;
                            stone->hitSound = VariableSound(root, "HitSound", e.HitSound);
                          }};
  if (e.Kind == "FrostShard")
    return engine::Prefab{path, [e](engine::GameObject& root) {
                            auto* shard = root.AddComponent<FrostGolemAttack>();
                            shard->motionTime = e.MotionTime;
                            shard->iceTemplate = e.IceTemplate;
                            shard->frostImpact = VariableSound(root, "FrostImpact", e.HitSound);
                          }};
  engine::Log::Error("Attack template " + path + " names the unknown kind " + e.Kind);
  return {};
}

// Rocks, a burst and a camera shake per phase.
engine::Prefab MakeEntrance(const std::string& path, const std::vector<EntrancePhaseRecord>& phases) {
  return engine::Prefab{path, [phases](engine::GameObject& root) {
                          auto* entrance = root.AddComponent<EnemyMiniBossEntranceController>();
                          // One set of rocks per phase, in authored order. The rocks start
                          // switched off and the burst is their child, so it becomes active
                          // together with them. Without phases the entrance has an empty list.
                          for (const EntrancePhaseRecord& p : phases) {
                            auto* rocks = Child(root, "Rocks", false);
                            rocks->AddComponent<engine::SpriteRenderer>()->sprite = "Rocks";
                            entrance->allPhases.push_back({rocks, rocks->AddComponent<engine::ImpulseSource>(),
                                                           Burst(*rocks, "Explode"), p.DelayBefore});
                          }
                        }};
}

void BuildMiniBoss(engine::GameObject& root, const TemplateRecord& t, const engine::Prefab* entrance) {
  auto* miniBoss = root.AddComponent<EnemyMiniBossController>();
  miniBoss->headSprite = t.HeadSprite;
  miniBoss->headSpottedSprite = t.HeadSpottedSprite;
  // The parts made here are children of this unit, whereas the entrance is a template shared by
  // its copies and is only pointed to.
  miniBoss->headSpawnTransform = &Child(root, "HeadSpawn")->GetTransform();
  miniBoss->entranceController = entrance;
  miniBoss->rootDisplayObject = Child(root, "Display");
  miniBoss->rootShadowObject = Child(root, "Shadow");
  miniBoss->bossMusic = Sound(root, "BossMusic", 60);
  miniBoss->bossMusic->loop = true;
  // Music is routed through the music group; the die sound below keeps its source's default
  // output.
  miniBoss->bossMusic->outputAudioMixerGroup = WorldSettingsManager::MusicMixerGroup;
  miniBoss->dieSoundEffect = Sound(root, "DieSound", 1);
}

// The body sprite, the ice and stun overlays, the aim point of projectiles,
// and the view with its status markers above the head.
void BuildView(engine::GameObject& root, const TemplateRecord& t) {
  auto* references = root.AddComponent<TroopReferenceContainer>();
  references->displaySprite = Child(root, "Body")->AddComponent<engine::SpriteRenderer>();
  // The ice and stun overlays exist from the start but are switched off, so showing a state is a
  // matter of activating an object that is already there.
  references->freezeObject = Child(root, "Ice", false)->AddComponent<engine::SpriteRenderer>();
  references->stunnedObject = Child(root, "Stunned", false);
  auto* aim = Child(root, "TargetPoint");
  // The same height is used for the point where the unit's own projectiles start, so changing
  // ProjectileSpawnHeight moves both where a unit is aimed at and where it shoots from.
  aim->GetTransform().SetLocalPosition({0, t.ProjectileSpawnHeight, 0});
  references->targetPointProjectile = &aim->GetTransform();
  auto* view = root.AddComponent<TroopView>();
  view->DisplaySprite = references->displaySprite;
  auto* statuses = Child(root, "Statuses")->AddComponent<StatusDisplayerContainer>();
  statuses->_statusEffectParent = &statuses->GetTransform();
  // Shared templates are kept for the life of the process: found once.
  static const engine::Prefab* const possession =
      StatusMarker<PossessionStatusDisplayer>("Troops/StatusMarkers/Possession");
  static const engine::Prefab* const slow = StatusMarker<SlowStatusDisplayer>("Troops/StatusMarkers/Slow");
  // Both possession states point to one marker template, so they look the same on a unit. A status
  // type without an entry here has no marker from this table.
  statuses->_displayerPrefabsPerTypes = {{StatusType::POSSESSION_ALLY, possession},
                                         {StatusType::POSSESSION_ENEMY, possession},
                                         {StatusType::SLOW, slow}};
  view->_statusEffectDisplayer = statuses;
}

// What every copy of a troop template shares: its animator controller, which
// nothing changes once made, what adds its kind's component, and whether its
// kind has parts of its own (the same for every copy, so a kind without any is
// asked once).
struct TroopTemplateShared {
  std::shared_ptr<const engine::AnimatorController> looks;
  TroopKinds::KindFactory addKind = nullptr;
  // Starts true so that the first copy asks; BuildTroop then stores the answer here for the copies
  // that follow.
  bool kindHasParts = true;
};

void BuildTroop(engine::GameObject& root, const TemplateRecord& t, const std::string& path,
                TroopTemplateShared& shared, const engine::Prefab* projectile, const engine::Prefab* entrance,
                const engine::Prefab* summon) {
  // The parts are made in the order in which they need one another: the animator first, then the
  // animation controller that drives it, then the health controller, which is given the animation
  // controller.
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(shared.looks);
  auto* animation = root.AddComponent<TroopAnimationController>();
  animation->SetAnimator(animator);
  BuildView(root, t);
  root.AddComponent<TroopHealthController>()->SetAnimationController(animation);
  root.AddComponent<TroopCombatController>();
  // A unit that does not move has no movement component at all, and its movement fields are
  // ignored, so a search for that component can come back empty.
  if (t.Moves) {
    auto* movement = root.AddComponent<TroopMovementController>();
    movement->movementType =
        t.Movement == "Hop" ? TroopMovementController::MovementType::Hop : TroopMovementController::MovementType::Walk;
    movement->jumpHeight = t.JumpHeight;
    movement->jumpDistancePerJump = t.JumpDistancePerJump;
  }
  // MiniBoss builds its own set of parts, Boss selects the boss type, and any other text counts as
  // a plain structure. An empty text adds no structure component.
  if (t.Structure == "MiniBoss")
    BuildMiniBoss(root, t, entrance);
  else if (!t.Structure.empty())
    root.AddComponent<EnemyStructureController>()->_type =
        t.Structure == "Boss" ? EnemyStructureController::Type::Boss : EnemyStructureController::Type::Structure;
  // The factory is set by now, because MakeTroopTemplate makes no template for an unknown kind.
  // The kind's component is added after health, combat and movement, so those already exist on the
  // root.
  TroopController* troop = shared.addKind(root);
  troop->troopWidth = t.Width;
  troop->Priority = t.Priority;
  // Texts other than these two, misspelt ones included, fall back to Nearest.
  troop->TargetStrategy = t.TargetStrategy == "FurthestForward" ? TroopController::TargetingStrategies::FurthestForward
                          : t.TargetStrategy == "None"          ? TroopController::TargetingStrategies::None
                                                                : TroopController::TargetingStrategies::Nearest;
  // The item reaches just these two kinds; for others the authored value has no effect here.
  if (auto* generic = dynamic_cast<TroopSimpleMeleeController*>(troop)) generic->itemID = t.Item;
  if (auto* dummy = dynamic_cast<TroopDummyTargetController*>(troop)) dummy->itemID = t.Item;
  // Once a copy has found that its kind has no parts, the whole chain of casts is skipped for
  // later copies of this template.
  if (shared.kindHasParts) shared.kindHasParts = BuildKindParts(root, *troop, t);
  if (summon) {  // after the kind: the king's summons read his troop
    auto* king = root.AddComponent<DemonKingCharacterController>();
    king->spawnCooldown = t.SummonCooldown;
    king->spawnObject = summon;
  }
  BuildAttackAudio(root, *troop, t, path);
  // Everything below is for units with a projectile. A step meant for all troops has to go above
  // this return.
  if (!projectile) return;
  auto* spawn = engine::GameObject::Create("ProjectileSpawn", &root.GetTransform());
  spawn->GetTransform().SetLocalPosition({0, t.ProjectileSpawnHeight, 0});
  RangedSkillData data;
  data.NumberShotsPer = t.NumberShotsPer;
  data.ProjectilePrefabs = {projectile};
  data.RandomTarget = t.RandomTarget;
  data.RandomWiggleX = t.RandomWiggleX;
  // The spawn point is a child of this copy, so the skill data is filled in anew for each unit and
  // cannot move to the shared state.
  data.ProjectileSpawnTransform = &spawn->GetTransform();
  // The data is offered to the kind, and false means that it has no use for it. The unit is still
  // complete, but without a ranged attack from this record.
  if (!TroopKinds::SetRangedSkillData(*troop, data))
    engine::Log::Warning(t.Kind + " shoots no projectiles: it is not a ranged kind.");
}

engine::Prefab MakeTroopTemplate(const std::string& path) {
  TemplateRecord t;
  if (!ReadAsset(path, t)) return {};
  const TroopKinds::KindFactory addKind = TroopKinds::FindKind(t.Kind);
  // Tested before any other template is requested, so a refused troop leaves no projectile,
  // entrance or summon template behind in the library.
  if (!addKind) {
    engine::Log::Error("Troop template " + path + " names the unknown kind " + t.Kind);
    return {};
  }
  // If the named projectile cannot be made this is null, and the troop is then built as if it had
  // named none.
  const engine::Prefab* projectile = t.Projectile.empty() ? nullptr : TroopLibrary::GetTemplate(t.Projectile);
  const engine::Prefab* entrance = nullptr;
  if (t.Structure == "MiniBoss") {
    const std::string entrancePath = path + "/Entrance";
    // The library has to own the entrance, because the units keep just a raw pointer to it. If the
    // path is already present, emplace leaves the old entry in place and returns that one.
    entrance = L().templates.emplace(entrancePath, std::make_unique<engine::Prefab>(MakeEntrance(entrancePath, t.Entrance)))
                   .first->second.get();
  }
  const engine::Prefab* summon = nullptr;
  // The cooldown switches this on: at 0 or below no summon template is made, whatever the record
  // lists. Of the listed paths the first is used.
  if (t.SummonCooldown > 0) {
    std::string summoned = t.Summons.empty() ? std::string() : t.Summons.front();
    summon = SharedTemplate(path + "/Summon", [summoned](engine::GameObject& root) {
      // The definition is looked up when the summon is built, for it may be the one that is being
      // loaded right now. Without a path the summon still exists, but its troop is null.
      root.AddComponent<DemonKingSummon>()->troop = summoned.empty() ? nullptr : TroopLibrary::Get(summoned);
    });
  }
  // Held by a shared pointer because prefabs are copied, for instance into each definition. The
  // copied build functions then still refer to one state, so what one unit learns about its kind
  // serves them all. The flag for parts is not given here and keeps its default of true.
  auto shared = std::make_shared<TroopTemplateShared>(TroopTemplateShared{MakeAnimator(t), addKind});
  return engine::Prefab{path, [t, shared, projectile, entrance, summon, path](engine::GameObject& root) {
                          BuildTroop(root, t, path, *shared, projectile, entrance, summon);
                          // The tree comes from the guardian's own template. It is fetched while a
                          // unit is built, since the path is not in the library until this
                          // function has returned; asking for it earlier would start making the
                          // same template again, without end.
                          if (auto* guardian = root.GetComponent<TroopForestGuardianController>(); guardian && t.GrowsTree)
                            guardian->prefabTree = TroopLibrary::GetTemplate(path);
                        }};
}

}  // namespace

namespace TroopLibrary {

const engine::Prefab* GetTemplate(const std::string& path) {
  auto& templates = L().templates;
  if (auto it = templates.find(path); it != templates.end()) return it->second.get();
  // A search from the end that is limited to position 0, which makes it a test for how the path
  // begins.
  auto under = [&path](const char* folder) { return path.rfind(folder, 0) == 0; };
  // The folder alone decides how an asset is read: whatever lies outside the two named folders is
  // taken for a troop template. A new sort of template needs its own folder and a branch before
  // the last one.
  engine::Prefab made = under("Troops/Projectiles/") ? MakeProjectileTemplate(path)
                        : under("Troops/Attacks/")   ? MakeAttackTemplate(path)
                                                     : MakeTroopTemplate(path);
  // Failures are not stored, so a later request for the same path tries again, and logs again
  // where the maker logs.
  if (!made) return nullptr;
  return templates.emplace(path, std::make_unique<engine::Prefab>(std::move(made))).first->second.get();
}

const ScriptableTroop* Get(const std::string& path) {
  auto& defs = L().definitions;
  if (auto it = defs.find(path); it != defs.end()) return it->second.get();
  DefinitionRecord d;
  if (!ReadAsset(path, d)) return nullptr;
  auto troop = std::make_unique<ScriptableTroop>();
  troop->ID = d.ID;
  troop->UnlockedByDefault = d.UnlockedByDefault;
  troop->EvolveLevel = d.EvolveLevel;
  troop->StartingLevel = d.StartingLevel;
  troop->_nameLocKey = d.NameLocKey;
  troop->Category = d.Category;
  troop->TargetEnemiesBehind = d.TargetEnemiesBehind;
  troop->IgnoreFrozenEnemies = d.IgnoreFrozenEnemies;
  troop->_isStunable = d.IsStunable;
  troop->IncludedInLevelGeneration = d.IncludedInLevelGeneration;
  troop->acceptableLevelRangeForGeneration =
      Pair(d.AcceptableLevelRangeForGeneration, path, "AcceptableLevelRangeForGeneration");
  troop->onlyIncludedInTheseScenes = d.OnlyIncludedInTheseScenes;
  troop->DisplaySpriteAlly = d.DisplaySpriteAlly;
  troop->DisplaySpriteEnemy = d.DisplaySpriteEnemy;
  troop->HeadSprite = d.HeadSprite;
  troop->DisplaySpriteGear = d.DisplaySpriteGear;
  troop->DisplaySpriteForUpgradeButton = d.DisplaySpriteForUpgradeButton;
  troop->AnchoredPositionOffsetForPackDisplay =
      Pair(d.AnchoredPositionOffsetForPackDisplay, path, "AnchoredPositionOffsetForPackDisplay");
  troop->scriptableGear = d.Gear;
  troop->ShowFullScreenPopupWhenUnlocked = d.ShowFullScreenPopupWhenUnlocked;
  troop->HideFromFirePit = d.HideFromFirePit;
  troop->overrideUnlockCost = d.OverrideUnlockCost;
  troop->unlockCostOverride = d.UnlockCostOverride;
  troop->fallingTroop = d.FallingTroop;
  std::string refused;
  // Reads the asset a second time, as text, because the skill data goes through its own loader and
  // not through the record above. An unreadable text is passed on as an empty one. A refusal is
  // logged, but the definition is kept and stored all the same.
  troop->AIModule = SkillDataLoader::ReadAIModuleOfDefinition(engine::Resources::ReadText(path + ".json").value_or(""),
                                                              path, &refused);
  if (!refused.empty()) engine::Log::Error("The skill data of " + path + " is refused: " + refused);
  // The definition gets its own copy of the prefab. If the template cannot be made, the field
  // keeps its initial value and the definition is still returned, so having a definition does not
  // prove that its unit can be built.
  if (const engine::Prefab* t = GetTemplate(d.Template)) troop->troopController = *t;
  // Stored as the last step: until here a Get of the same path would begin a second load. This is
  // why the build functions, and not the code that makes templates, look up definitions.
  return defs.emplace(path, std::move(troop)).first->second.get();
}

std::vector<const ScriptableTroop*> All() {
  // A local type that describes the index asset to the reader; its one field lists the definition
  // paths.
  struct Index {
    std::vector<std::string> Definitions;
    static constexpr auto Fields() { return std::tuple{engine::json::Field("Definitions", &Index::Definitions)}; }
  } index;
  std::vector<const ScriptableTroop*> all;
  if (!ReadAsset("Troops/Definitions/Index", index)) return all;
  // Loads each listed definition that is not in the library yet, together with its template, so
  // the first call does most of the work. Paths that fail are left out and the rest keep the order
  // of the index; a path listed twice gives the same pointer twice.
  for (const auto& path : index.Definitions)
    if (const ScriptableTroop* t = Get(path)) all.push_back(t);
  return all;
}

}  // namespace TroopLibrary
