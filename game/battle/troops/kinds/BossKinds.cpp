/*
 * Makes the extra parts of the bosses and turns their figures into skill lists. BuildParts finds
 * the kind by casting and fills its fields from the template record; GetSkillExecutions later
 * hands those same fields to the skills, so the parts must be in place before the skills are
 * built. The figures come from the troop's balancing provider, looked up by item. The order of a
 * returned list is the order of priority, so moving an entry changes how the boss fights.
 */
#include "game/battle/troops/kinds/BossKinds.h"

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/frost/FrostSkills.h"
#include "game/battle/skills/movement/DashSkills.h"
#include "game/battle/skills/possession/PossessionSkills.h"
#include "game/battle/skills/throws/ThrowSkills.h"
#include "game/battle/skills/robots/RobotBossSkills.h"
#include "game/battle/skills/spawn/SpawnSkill.h"
#include "game/battle/skills/summoners/RatKingSkills.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/skills/spawn/SummonSkills.h"
#include "game/battle/troops/TroopAssetRecords.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {

// The new object is a child of the root, so it moves and turns with the troop.
engine::Transform* ChildTransform(engine::GameObject& root, const char* name) {
  return &engine::GameObject::Create(name, &root.GetTransform())->GetTransform();
}

// The definitions a template names (resource paths); a missing one is left out (the library logs it).
std::vector<const ScriptableTroop*> Definitions(const std::vector<std::string>& paths) {
  std::vector<const ScriptableTroop*> all;
  // Order and duplicates are kept: of three paths with the second missing, the result holds the
  // first and the third.
  for (const auto& path : paths)
    if (const ScriptableTroop* troop = TroopLibrary::Get(path)) all.push_back(troop);
  return all;
}

// This is the first definition that resolves, not the one of the first path: if that path is
// missing, the second path's troop is returned. The result is null when the list is empty or none
// resolves.
const ScriptableTroop* First(const std::vector<std::string>& paths) {
  auto all = Definitions(paths);
  return all.empty() ? nullptr : all.front();
}

// A kind's figures, or defaults when its balancing lacks them (the skill then does nothing useful, but the battle runs).
template <class Component>
Component Figures(const TroopController& troop, ItemNames item) {
  Component c;
  if (troop.Provider) troop.Provider->TryGet(item, c);
  return c;
}

// Makes a named child system that waits until it is played; playOnAwake is cleared here so that
// the burst does not go off with the creation of its object.
engine::ParticleSystem* Burst(engine::GameObject& root, const char* name) {
  auto* system = engine::GameObject::Create(name, &root.GetTransform())->AddComponent<engine::ParticleSystem>();
  system->playOnAwake = false;
  return system;
}

// The acid blob: a ground strike whose clip hits twice, then finishes it with a last hit.
const engine::Prefab* AcidBlob() {
  // The static is made on the first call and then shared, so the returned address stays valid for
  // as long as a troop or skill holds it.
  static const engine::Prefab blob{"Troops/Effects/AcidBlob", [](engine::GameObject& root) {
    constexpr float length = 1.2f;
    auto* ground = root.AddComponent<GroundAOEEffect>();
    // The clip's events time the hits, so the effect's own ticking is off. The timer is Forever
    // because a shorter one could end the blob before its last hit at 1.2 seconds.
    ground->doesTick = false;
    ground->aliveTimer = GroundAOEEffect::Forever;
    ground->halfWidth = 1.5f;
    ground->knockback = true;
    auto* controller = root.AddComponent<AcidBlobController>();
    controller->_groundAOEEffect = ground;
    // The controller and the clip get the same length, so that both agree on when the blob ends.
    controller->clipLength = length;
    controller->_smallExplodeSystem = Burst(root, "SmallExplode");
    controller->_finalExplodeSystem = Burst(root, "FinalExplode");
    auto animation = std::make_shared<engine::AnimatorController>();
    // The event times are tied to the length: the hits come at 0.4 and 0.8 seconds, a third and
    // two thirds of 1.2, and OnFinish at the very end. With a length under 0.8 the second hit
    // would lie outside the clip.
    animation->states.push_back(
        {"Blob", engine::AnimationClip{"Blob", length, false, {{"OnHit", 0.4f}, {"OnHit", 0.8f}, {"OnFinish", length}}}});
    // The pointer is moved away here, so the states must be added before this line.
    root.AddComponent<engine::Animator>()->SetController(std::move(animation));
  }};
  return &blob;
}

// The blizzard area: a short build-up, then its slowing, then its fade.
const engine::Prefab* BlizzardArea() {
  static const engine::Prefab blizzard{"Troops/Effects/Blizzard", [](engine::GameObject& root) {
    auto* area = root.AddComponent<Blizzard>();
    // Just the first and last phases get a length here, 0.3 and 0.5 seconds; the time of the
    // slowing between them is not set by this template.
    area->_initDuration = 0.3f;
    area->_endAnimationDuration = 0.5f;
  }};
  return &blizzard;
}

}  // namespace

namespace BossKinds {

// The kinds tested are separate final classes, so at most one cast succeeds and the order of the
// branches does not matter. A kind that needs no parts, such as the Necro or Cthulhu, also ends in
// the last branch and returns false.
bool BuildParts(engine::GameObject& root, TroopController& troop, const TroopAssetRecords::TemplateRecord& t) {
  if (auto* cheese = dynamic_cast<TroopBigCheeseController*>(&troop)) {
    cheese->_ratTroop = First(t.Summons);
  } else if (auto* robot = dynamic_cast<TroopRobotBossThreeController*>(&troop)) {
    robot->_forceFieldAnchor = ChildTransform(root, "ForceFieldAnchor");
  } else if (auto* king = dynamic_cast<TroopKingRatController*>(&troop)) {
    king->_ratTroop = First(t.Summons);
    king->_acidBlobPrefab = AcidBlob();
  } else if (auto* dracula = dynamic_cast<TroopDraculaBossController*>(&troop)) {
    // All the summons that resolve are kept, where the Cheese and the King Rat take just one.
    dracula->_batPrefab = Definitions(t.Summons);
    dracula->_batSpawnTransform = ChildTransform(root, "BatSpawn");
    // The offset is local, so it turns with the root: with an AttackSpawnX of 2, the bats' point
    // lies 2 to the right of an unturned root and 2 to the left of one turned by 180 degrees.
    dracula->_batSpawnTransform->SetLocalPosition({t.AttackSpawnX, 0, 0});
  } else if (auto* queen = dynamic_cast<TroopFrostQueenController*>(&troop)) {
    queen->_freezeSystem = Burst(root, "Freeze");
    queen->_blizzardPrefab = BlizzardArea();
    queen->_iceWall = First(t.Summons);
  } else if (auto* wolf = dynamic_cast<TroopWolfBossController*>(&troop)) {
    wolf->_spawnedTroop = Definitions(t.Summons);
    wolf->_swipeSystem = Burst(root, "Swipe");
  } else if (auto* mrD = dynamic_cast<TroopMrDController*>(&troop)) {
    mrD->_yeetRootTransform = ChildTransform(root, "YeetRoot");
  } else if (auto* tower = dynamic_cast<TroopTowerOfSkullsController*>(&troop)) {
    tower->SpawnTransform = ChildTransform(root, "SpawnPoint");
    tower->_skeletons = Definitions(t.Summons);
    // The elite is optional. The test keeps an empty path from reaching the library, which would
    // log it as missing.
    tower->_eliteSkeleton = t.Elite.empty() ? nullptr : TroopLibrary::Get(t.Elite);
    auto* looks = engine::GameObject::Create("Tower", &root.GetTransform())->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The parameter is declared with the same constant that SpawnAnimation sets, so the two names
    // cannot drift apart.
    controller->parameters.push_back(
        {TroopTowerOfSkullsController::LaunchTrigger, engine::AnimatorParameterType::Trigger});
    controller->states.push_back({"Idle", engine::AnimationClip{"Idle", 1, true, {}}});
    looks->SetController(std::move(controller));
    tower->Animator = looks;
  } else {
    return false;
  }
  return true;
}

}  // namespace BossKinds

std::vector<TroopController::SkillExecution> TroopBigCheeseController::GetSkillExecutions() {
  // The lure's pace is the Cheese gear's, whatever item this troop fights as.
  const auto cheese = Figures<BigCheeseComponent>(*this, ItemNames::GearBigCheese);
  return {MakeSkill<SpawnRatSkill>(*this, Power, _ratTroop, cheese.DelayPerRat).GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopNecroController::GetSkillExecutions() {
  return {MakeSkill<SummonSpawnRangedSkill>(*this, Power, _rangedSkillData).GetSkillExecution()};
}

void TroopTowerOfSkullsController::SpawnAnimation() {
  // Animator stays unset until BuildParts has run, and the call then does nothing.
  if (Animator) Animator->SetTrigger(LaunchTrigger);
}

std::vector<TroopController::SkillExecution> TroopTowerOfSkullsController::GetSkillExecutions() {
  // The death is listed ahead of the waves, so that a tower whose time is up does not put another
  // wave first.
  auto& death = MakeSkill<AutoDeathSkill>(*this, Figures<AutoDeathComponent>(*this, ItemID()));
  // The wave data gathers what BuildParts stored. The skeleton list can be empty and the elite
  // null, when the template names none or they do not resolve.
  const MalgrathSpawnSkillData data(Figures<MalgrathSpawnComponent>(*this, ItemID()), Power, _skeletons,
                                    _eliteSkeleton);
  auto& waves = MakeSkill<MalgrathSpawnSkill>(*this, data, SpawnTransform.Get());
  return {death.GetSkillExecution(), waves.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopRobotBossTwoController::GetSkillExecutions() {
  // The stomp stands before the melee, since a swing that is nearly always possible would
  // otherwise take its turn.
  auto& stomp = MakeSkill<MegaStompRobotBossTwoSkill>(*this, Power, Figures<MegaStompComponent>(*this, ItemID()));
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {stomp.GetSkillExecution(), melee.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopRobotBossThreeController::GetSkillExecutions() {
  // The field's figures are the third robot's, whatever item this troop fights as.
  auto& field = MakeSkill<ForceFieldSkill>(*this, Figures<ForceFieldComponent>(*this, ItemNames::GearRobotBossThree),
                                           _forceFieldAnchor.Get());
  // The missiles come after the field: they never run out, so ahead of it they could keep it from
  // being raised.
  auto& missiles = MakeSkill<MissileBarrageSkill>(*this, Power, _rangedSkillData);
  return {field.GetSkillExecution(), missiles.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopKingRatController::GetSkillExecutions() {
  // ItemID() returns GearRatKing here, so both lookups read the same item. If ItemID() changes,
  // the rats' figures follow it and the blobs' figures do not.
  auto& rats = MakeSkill<RatSpawnSkill>(*this, Figures<RatSpawnComponent>(*this, ItemID()), _ratTroop);
  auto& blobs = MakeSkill<SkillAcidBlob>(*this, _acidBlobPrefab, Figures<RatKingComponent>(*this, ItemNames::GearRatKing));
  return {rats.GetSkillExecution(), blobs.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopCthulhuController::GetSkillExecutions() {
  // This is the whole list: with no melee behind it, Cthulhu has no other skill to use while the
  // possession cannot run.
  return {MakeSkill<CthulhuPossessionSkill>(*this, Figures<CthulhuPossessionData>(*this, ItemID())).GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopDraculaBossController::GetSkillExecutions() {
  auto& possession = MakeSkill<DraculaPossessionSkill>(*this, Figures<DraculaPossessionComponent>(*this, ItemID()));
  // The bats' data needs the troop itself as well as the figures and the definitions. The spawn
  // transform passed below comes from BuildParts, so building this list earlier would hand over an
  // empty reference.
  const DraculaSpawnData bats(*this, Figures<DraculaSpawnComponent>(*this, ItemID()), _batPrefab);
  auto& summon = MakeSkill<DraculaSpawnSkill>(*this, bats, AnimationController(), _batSpawnTransform.Get());
  return {possession.GetSkillExecution(), summon.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopFrostQueenController::GetSkillExecutions() {
  auto& freeze = MakeSkill<MassFreezeSkill>(*this, _freezeSystem.Get(), Figures<FrostQueenComponent>(*this, ItemID()));
  auto& blizzard = MakeSkill<BlizzardSkill>(*this, _blizzardPrefab, Figures<BlizzardComponent>(*this, ItemID()));
  // The wall's data carries a null _iceWall when the template names no summon that resolves.
  auto& wall = MakeSkill<IceWallSkill>(*this, IceWallData(*this, Figures<IceWallComponent>(*this, ItemID()), _iceWall));
  return {freeze.GetSkillExecution(), blizzard.GetSkillExecution(), wall.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopWolfBossController::GetSkillExecutions() {
  // The wolf's figures are the wolf boss's, whatever item this troop fights as.
  auto& dash = MakeSkill<WolfDashSkill>(*this, Figures<WolfDashComponent>(*this, ItemNames::GearWolfBoss));
  auto& pups = MakeSkill<WolfBossSpawnSkill>(
      *this, WolfSpawnSkillData(Figures<WolfSpawnComponent>(*this, ItemNames::GearWolfBoss), Power, _spawnedTroop));
  // The swipes need a single number from the wolf's component, the health threshold for the throw,
  // so the rest of it is not kept.
  auto& swipes = MakeSkill<FurySwipesSkill>(*this, Power, _swipeSystem.Get(),
                                            Figures<WolfBossComponent>(*this, ItemNames::GearWolfBoss).ExecuteThreshold);
  return {dash.GetSkillExecution(), pups.GetSkillExecution(), swipes.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopMrDController::GetSkillExecutions() {
  // BuildParts fills the root transform but not _yeetRootPrefab, which keeps its null default
  // unless it is set elsewhere.
  auto& grab = MakeSkill<PityTheFoolSkill>(*this, Figures<MrDComponent>(*this, ItemNames::GearMrD),
                                           _yeetRootTransform.Get(), _yeetRootPrefab);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {grab.GetSkillExecution(), melee.GetSkillExecution()};
}
