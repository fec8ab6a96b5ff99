/*
 * Turns a class name from a template into the troop component it stands for, hands ranged kinds
 * their authored shots, and implements the hooks and skill lists the header only declares. Data
 * flows from the factory table and SetRangedSkillData into a kind's fields; GetSkillExecutions
 * then combines those fields with a figures record read through Provider, makes the skills and
 * returns them in priority order. Without a provider a list is still built, on the record's
 * default values. Passive skills stand in a list but act from health events.
 */
#include "game/battle/troops/kinds/TroopKinds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/effects/FrostShard.h"
#include "game/battle/troops/effects/RollingStone.h"
#include "game/battle/skills/movement/DashSkills.h"
#include "game/battle/troops/kinds/BossKinds.h"
#include "game/battle/troops/kinds/KindSkills.h"
#include "game/battle/skills/melee/MeleeHitSkills.h"
#include "game/battle/troops/kinds/MeleeHitKinds.h"
#include "game/battle/skills/bursts/BurstSkills.h"
#include "game/battle/troops/kinds/BurstKinds.h"
#include "game/battle/skills/ranged/RangedSpecialSkills.h"
#include "game/battle/troops/kinds/RangedSpecialKinds.h"
#include "game/battle/skills/area/AreaStrikeSkills.h"
#include "game/battle/troops/kinds/AreaStrikeKinds.h"
#include "game/battle/skills/healers/HealingSkills.h"
#include "game/battle/troops/kinds/HealerKinds.h"
#include "game/battle/troops/kinds/ChargeKinds.h"
#include "game/battle/troops/kinds/SharkbiteKinds.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/troops/kinds/TroopMossQueenController.h"
#include "game/battle/troops/kinds/TroopTheCountController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "engine/time/Time.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace TroopKinds {
namespace {

// Returning the base pointer gives each instantiation the same signature, so the functions for
// different classes fit one table. T has to derive from TroopController, or the conversion does
// not compile.
template <class T>
TroopController* Add(engine::GameObject& root) {
  return root.AddComponent<T>();
}

// By class name, as templates name their kind.
const std::vector<std::pair<std::string, KindFactory>>& Factories() {
  // The macro makes the key and the factory from one token, so the two cannot disagree:
  // KIND(TroopWormController) pairs the text "TroopWormController" with Add for that class.
  // Renaming a class therefore also changes the name a template must use. The table is built on
  // the first call and kept.
  static const std::vector<std::pair<std::string, KindFactory>> all = {
#define KIND(T) {#T, &Add<T>}
      KIND(TroopCaveBatController), KIND(TroopCavemanController), KIND(TroopDraculaBatController),
      KIND(TroopFlyingDemonController), KIND(TroopInfectedRatController), KIND(TroopInfectedWolfController),
      KIND(TroopLittleMonsterController), KIND(TroopMohawkBatController), KIND(TroopMushroomController),
      KIND(TroopNecromancerSpawnController), KIND(TroopPossessedRatController),
      KIND(TroopRaiseUndeadSkeletonController), KIND(TroopRobotMeleeController), KIND(TroopSheepController),
      KIND(TroopSkeletonController), KIND(TroopSkeletonTankController), KIND(TroopSpartanController),
      KIND(TroopTheCountSkeletonController), KIND(TroopTowerOfSkullsSpawnController),
      KIND(TroopTutorialCavemanController), KIND(TroopWolfOneController), KIND(TroopWormController),
      KIND(TroopZombieBruteController), KIND(TroopEmberController), KIND(TroopKingMonkeyController),
      KIND(TroopRobotRangedController), KIND(TroopTribeController), KIND(TroopSimpleMeleeController),
      KIND(TroopDummyTargetController), KIND(TroopCactusController), KIND(TroopVikingController),
      KIND(TroopStructureController), KIND(TroopNinjaController), KIND(TroopTheCountController),
      KIND(TroopWhisperController), KIND(TroopHatredController), KIND(TroopChompyController),
      KIND(TroopAnubisController), KIND(TroopBeamBotController), KIND(TroopBoneArcherController),
      KIND(TroopDeathKnightController), KIND(TroopFlubberController), KIND(TroopForestGolemController),
      KIND(TroopForestGuardianController), KIND(TroopFrankenstein), KIND(TroopIceGolemController),
      KIND(TroopMinotaurController), KIND(TroopMossQueenController), KIND(TroopMrDController),
      KIND(TroopMummyController), KIND(TroopRexController), KIND(TroopRobotBossTwoController),
      KIND(TroopSamuraiController), KIND(TroopShamanController), KIND(TroopSharkbiteController),
      KIND(TroopValkyrieController), KIND(TroopVulcanController), KIND(TroopBigCheeseController),
      KIND(TroopKingRatController), KIND(TroopWolfBossController), KIND(TroopCthulhuController),
      KIND(TroopDraculaBossController), KIND(TroopFireDropperController), KIND(TroopFireflyController),
      KIND(TroopFrostQueenController), KIND(TroopIceWallController), KIND(TroopJetpackMercenary),
      KIND(TroopMechaFairy), KIND(TroopNecroController), KIND(TroopRobotBossThreeController),
      KIND(TroopShadeController), KIND(TroopSnowBunnyController), KIND(TroopTowerOfSkullsController),
#undef KIND
  };
  return all;
}

}  // namespace

void ReportIdle(const char* kind, const char* skills) {
  // For the Ninja this reads "TroopNinjaController stands idle: data-driven skills not available
  // yet."
  WarnOnce(kind, std::string(kind) + " stands idle: " + skills + " not available yet.");
}

KindFactory FindKind(const std::string& kind) {
  // The match is exact and case-sensitive. A class that is not in the table gives null, so a
  // caller has to check the result before calling it.
  for (const auto& [name, factory] : Factories())
    if (name == kind) return factory;
  return nullptr;
}

namespace {
// The member pointer says which field receives the shots, so kinds with differently named fields
// share this code. A troop of another class is left untouched and gives false.
template <class Kind>
bool SetShots(TroopController& troop, const RangedSkillData& data, RangedSkillData Kind::*field) {
  auto* kind = dynamic_cast<Kind*>(&troop);
  if (kind) kind->*field = data;
  return kind != nullptr;
}
template <class... Kinds>
bool SetBasicShots(TroopController& troop, const RangedSkillData& data) {
  // The fold tries the kinds from left to right and stops at the first that matches. For a Viking
  // the Tribe cast fails, the Viking cast succeeds and stores the data, and the rest are not
  // tried.
  return (SetShots<Kinds>(troop, data, &Kinds::_rangedSkillData) || ...);
}
}  // namespace

// Kinds that need more than one plain assignment come first, the others go through the
// member-pointer helpers. A new ranged kind has to be added here as well, or its shots stay unset
// and the result is false.
bool SetRangedSkillData(TroopController& troop, const RangedSkillData& data) {
  if (auto* dropper = dynamic_cast<TroopFireDropperController*>(&troop)) {
    // Both launchers get their own copy of the same data, so changing one later does not change
    // the other.
    dropper->_dartSkill = dropper->_grenadeSkill = data;
    return true;
  }
  if (auto* vulcan = dynamic_cast<TroopVulcanController*>(&troop)) {
    // Vulcan keeps just the first prefab and none of the other shot data. An empty list clears the
    // field to null, and the result is still true because the kind does shoot.
    vulcan->_hammerProjectilePrefab = data.ProjectilePrefabs.empty() ? nullptr : data.ProjectilePrefabs.front();
    return true;
  }
  if (auto* jetpack = dynamic_cast<TroopJetpackMercenary*>(&troop)) {
    // The flying and the walking launcher start from equal copies. GetSkillExecutions also takes
    // the prefab for the overheat burst from the rocket copy.
    jetpack->_rangedSkillDataRocket = jetpack->_rangedSkillDataGround = data;
    return true;
  }
  // The freeze field has a name of its own, so the Snow Bunny cannot join the pack below, which
  // expects a member called _rangedSkillData.
  return SetShots(troop, data, &TroopSnowBunnyController::_freezeSkillData) ||
         SetBasicShots<TroopTribeController, TroopVikingController, TroopEmberController, TroopKingMonkeyController,
                       TroopRobotRangedController, TroopCactusController, TroopBoneArcherController,
                       TroopNecroController, TroopRobotBossThreeController>(troop, data);
}

}  // namespace TroopKinds

void TroopCactusController::InitializeComponents() {
  if (!Provider || !HealthController()) return;
  CactusComponent cactus;
  // The cactus reflects nothing through this hook when its item has no record, as a failed TryGet
  // skips the registration.
  if (Provider->TryGet(ItemID(), cactus)) HealthController()->AddDamageReflection(cactus.DamageReflectAmount, this);
}

void TroopVikingController::InitializeModules() {
  TroopController::InitializeModules();
  // Without the remote records (a headless battle) the defaults name no new troop: the Viking keeps its ranged attack.
  const auto& record = RemoteConfigOrDefaults<TroopBehavioursABTest>();
  // True only when the record's list holds the VURUR entry. Then the AI module stays as the base
  // class left it; otherwise it is handed an empty skill list below.
  const bool vurur = std::find(record.NewTroops.begin(), record.NewTroops.end(), TroopBehavioursABTest::VURUR) !=
                     record.NewTroops.end();
  if (!vurur && AIModule) AIModule->ForceUseSkills({});
}

void TroopStructureController::Start() {
  TroopController::Start();
  auto* manager = GameStateManager::Instance();
  if (!manager) return;
  // The battle and the side list are looked up at each change into Combat instead of being kept
  // from Start, so the callback works on the current ones. The handle is stored in a member
  // because the callback captures this structure.
  combatStarts_ = manager->OnStateChanged.Subscribe([this](GameStateManager::GameState state) {
    if (state != GameStateManager::GameState::Combat) return;
    ITroopBattle* battle = TroopBattle::Get();
    if (!battle) return;
    const auto& side = battle->AllCharacters(IsAlly);
    // The search comes first so that a structure still on its side's list is not entered twice.
    if (std::find(side.begin(), side.end(), this) == side.end()) battle->AddCharacterToList(*this);
  });
}

std::vector<TroopController::SkillExecution> TroopNinjaController::GetSkillExecutions() {
  TroopKinds::ReportIdle("TroopNinjaController", "data-driven skills");
  return {};
}

void TroopWhisperController::Awake() {
  TroopController::Awake();
  // Both flags are set after the base Awake, so nothing done there can override them, and no other
  // method of this class turns them back on.
  IsTargetable = false;
  if (HealthController()) HealthController()->Damageable = false;
}

void TroopHatredController::Update() {
  TroopController::Update();
  // On the unit's own clock of game time, so each unit re-evaluates on its own
  // beat and a slow frame rate does not stretch the period.
  checkTimer_ -= engine::Time::deltaTime();
  if (checkTimer_ > 0) return;
  // The overshoot is carried into the next period, so the beat does not drift. At -0.3 the
  // remainder is -0.3 and the timer becomes 0.7; after a long frame at -2.3 it is also 0.7, so
  // missed beats are dropped instead of run in a row.
  checkTimer_ = std::fmod(checkTimer_, TargetabilityPeriod) + TargetabilityPeriod;
  IsTargetable = true;
  const auto& side = TroopHelper::GetAllyTroops(IsAlly);
  // With two Hatreds on the list each cast succeeds and the unit stays targetable. With a Hatred
  // and a Skeleton the Skeleton's cast fails, so the Hatred is hidden until a later check finds no
  // other kind left. A list of fewer than two never hides it.
  bool others = side.size() >= 2 && std::any_of(side.begin(), side.end(), [](TroopController* t) {
                  return !dynamic_cast<TroopHatredController*>(t);
                });
  if (others) IsTargetable = false;
}

std::vector<TroopController::SkillExecution> TroopWhisperController::GetSkillExecutions() {
  WhisperComponent whisper;
  if (Provider) Provider->TryGet(ItemID(), whisper);
  // Empty slots are skipped, so the skill receives no null transform; if no slot is filled it
  // receives an empty list.
  std::vector<engine::Transform*> positions;
  for (const auto& at : _orbPositions)
    if (at) positions.push_back(at.Get());
  return {MakeSkill<WhisperOrbsSkill>(*this, std::move(positions), _orbTemplate, whisper).GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopHatredController::GetSkillExecutions() {
  auto& melee = MakeSkill<HatredMeleeSkill>(*this, Power);
  // Taken alone, this makes a power of 300 count as 100.
  melee.PowerMultiplierHelper.AddMultiplier(this, 0.33333334f, ValueMultiplierHelper::OverwriteInstructions::AlwaysOverwrite);
  HatredComponent hatred;
  if (Provider) Provider->TryGet(ItemID(), hatred);
  // The teleport is given the melee skill itself, so the melee has to be made first. The melee
  // also stands ahead of it in the list.
  auto& teleport = MakeSkill<SkillTeleportBehind>(*this, melee, hatred.BehindYouCooldown, _effectDelay, _teleportOffset,
                                                  _effectSystem.Get());
  return {melee.GetSkillExecution(), teleport.GetSkillExecution()};
}

void TroopChompyController::InitializeComponents() {
  if (!Provider || !HealthController()) return;
  // The record is kept in a member because GetSkillExecutions hands it to the bite. This hook has
  // to run before the list is built, or the bite is made with default figures.
  if (Provider->TryGet(ItemID(), _chompyComponent))
    HealthController()->AddDamageReflection(_chompyComponent.DamageReflectAmount, this);
}

std::vector<TroopController::SkillExecution> TroopChompyController::GetSkillExecutions() {
  auto& bite = MakeSkill<ChompyBiteSkill>(*this, _chompyComponent, nullptr);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  // Taken alone, a power of 200 counts as 50. The multiplier sits on this melee skill; the bite is
  // given the component instead.
  melee.PowerMultiplierHelper.AddMultiplier(this, 0.25f, ValueMultiplierHelper::OverwriteInstructions::AlwaysOverwrite);
  return {bite.GetSkillExecution(), melee.GetSkillExecution()};
}

TroopForestGuardianController::SkillTreeOnDeath::SkillTreeOnDeath(TroopForestGuardianController& guardian, double power,
                                                                   const engine::Prefab* prefabTree,
                                                                   float healthMultiplierOnDeath)
    : PassiveSkill(guardian),
      _troopController(guardian),
      _power(power),
      _prefabTree(prefabTree),
      _healthMultiplierOnDeath(healthMultiplierOnDeath) {
  // Without a template or a health controller nothing is subscribed and the skill does nothing.
  // That is also how a grown tree is kept from growing another, since its own template field is
  // cleared.
  if (_prefabTree && guardian.HealthController())
    killed_ = guardian.HealthController()->OnKilled.Subscribe([this](TroopHealthController*) { GrowTree(); });
}

void TroopForestGuardianController::SkillTreeOnDeath::GrowTree() {
  if (!_isActive || !_prefabTree) return;
  // The flag and the subscription are cleared before anything is spawned, so a further kill event
  // cannot grow a second tree, even if instantiation fails.
  _isActive = false;
  killed_.Reset();
  auto* tree = engine::Instantiate<TroopForestGuardianController>(*_prefabTree);
  if (!tree) return;
  // Cleared before Initialize, so a skill list the tree builds from then on makes SkillTreeOnDeath
  // with a null template.
  tree->prefabTree = nullptr;
  engine::Vector3 at = _troopController.Position();
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(false);
    // Keeps the tree inside the spawn band: with a band from -2 to 3, a guardian that fell at 4
    // leaves its tree at 3. The max keeps the upper bound from lying below the lower one, which
    // std::clamp requires.
    at.y = std::clamp(at.y, band.x, std::max(band.x, band.y));
  }
  tree->GetTransform().SetPosition(at);
  tree->Initialize(_troopController.IsAlly, _troopController.Troop, _power, 1);
  // The share is taken from the fallen guardian's maximum, not the tree's own: 800 with a
  // multiplier of 0.5 asks for 400.
  if (auto* health = tree->HealthController(); health && _troopController.HealthController())
    health->DelaySetHealth(_troopController.HealthController()->MaxHealth * _healthMultiplierOnDeath);
}

std::vector<TroopController::SkillExecution> TroopForestGuardianController::GetSkillExecutions() {
  ForestGuardianComponent component;
  if (Provider) Provider->TryGet(ItemID(), component);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  // The condition of this passive skill never holds, so its place in the list does not matter. It
  // is made here for the subscription its constructor sets up.
  auto& tree = MakeSkill<SkillTreeOnDeath>(*this, Power, prefabTree, component.HealthMultiplierOnDeath);
  return {melee.GetSkillExecution(), tree.GetSkillExecution()};
}

TroopShamanController::SkillShamanResurrection::SkillShamanResurrection(TroopShamanController& shaman)
    : PassiveSkill(shaman), _source(shaman) {
  if (auto* health = shaman.HealthController())
    healthChanged_ = health->OnHealthChanged.Subscribe([this](TroopHealthController* h, double health) {
      // Changes that leave some health are ignored, so the subscription stays until the first drop
      // to 0.
      if (health > 0 || _hasResurrected) return;
      // Unsubscribing and setting the flag come before the heal, because healing changes health
      // again and must not lead back into this branch. A later drop to 0 gets no answer from this
      // skill.
      healthChanged_.Reset();
      _hasResurrected = true;
      h->HealThis(h->MaxHealth, true);
      _source.ActivateBeastMode();
    });
}

std::vector<TroopController::SkillExecution> TroopShamanController::GetSkillExecutions() {
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  auto& resurrection = MakeSkill<SkillShamanResurrection>(*this);
  return {melee.GetSkillExecution(), resurrection.GetSkillExecution()};
}

// The timer starts at startDelay, not repeatDelay, so the first burst has its own wait. With 3 and
// 8, the first is ready after 3 seconds of combat and the next 8 seconds of combat after that
// burst.
GolemBurstSkill::GolemBurstSkill(TroopController& golem, const engine::Prefab* attack, engine::Transform* spawnPoint,
                                 Figures figures)
    : Skill(golem), _attack(attack), _spawnPoint(spawnPoint), _figures(figures), _attackTimer(figures.startDelay) {}

GolemBurstSkill::SkillExecution GolemBurstSkill::GetSkillExecution() {
  return {[this](TroopController*) { return GameStateManager::InCombat() && _attackTimer <= 0; }, this};
}

void GolemBurstSkill::Update() {
  // Outside combat the timer stands still. In combat it runs on below zero while a ready burst
  // waits for its turn, but Execute then sets a full repeatDelay, so the waiting is not credited
  // to the next burst.
  if (GameStateManager::InCombat()) _attackTimer -= engine::Time::deltaTime();
}

engine::Vector3 GolemBurstSkill::SpawnPoint() const {
  // A golem without a spawn transform, or whose transform is gone, releases its attacks from its
  // own position.
  return _spawnPoint ? _spawnPoint->Position() : _source.Position();
}

void GolemBurstSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  OnBurst();
  // The upper figure is excluded, so 2 and 5 give 2, 3 or 4 objects. The number is drawn even when
  // there is no attack template, in which case the loop spawns nothing.
  int32_t count = source.CombatRandom().Range(_figures.minimum, _figures.maximum);
  for (int32_t i = 0; i < count && _attack; ++i)
    if (engine::GameObject* attack = engine::Instantiate(*_attack, SpawnPoint())) Place(*attack);
  // The delay restarts even if nothing was spawned, and completion is reported within the same
  // call, so a burst does not stay running across frames.
  _attackTimer = _figures.repeatDelay;
  if (onComplete) onComplete();
}

void TroopForestGolemController::SkillRollingStoneAttack::OnBurst() {
  // The trigger name is hashed once, at the first burst, and shared by all forest golems.
  static const int32_t special1 = engine::Animator::StringToHash("special1");
  if (auto* animation = _source.AnimationController()) animation->SetTrigger(special1);
}

void TroopForestGolemController::SkillRollingStoneAttack::Place(engine::GameObject& attack) {
  engine::Vector3 at = SpawnPoint();
  // The player's band, whichever side the golem fights for.
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(true);
    // Only the height changes; the rest stays at the spawn point. Each stone draws its own value,
    // so with a band from 1 to 4 the stones of one burst spread between those heights. If the
    // band's ends are reversed, the max narrows it to its first value.
    at.y = _source.CombatRandom().Range(band.x, std::max(band.x, band.y));
  }
  attack.GetTransform().SetPosition(at);
  if (auto* stone = attack.GetComponent<ForestGolemRollingStoneAttack>())
    stone->SetDamage(_source.StatsModule ? _source.StatsModule->GetStatValue(StatNames::DAMAGE) : 0);
}

std::vector<TroopController::SkillExecution> TroopForestGolemController::GetSkillExecutions() {
  ForestGolemComponent c;
  if (Provider) Provider->TryGet(ItemID(), c);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  // Figures is filled by position: minimum, maximum, repeat delay, start delay. The delay after
  // the first attack therefore stands before the starting delay, and swapping the two would still
  // compile.
  auto& burst = MakeSkill<SkillRollingStoneAttack>(
      *this, rollingStoneAttack, attackSpawnTransform.Get(),
      GolemBurstSkill::Figures{c.MinRockAttack, c.MaxRockAttack, c.AttackDelayAfterFirstAttack, c.AttackDelayStart});
  return {melee.GetSkillExecution(), burst.GetSkillExecution()};
}

// Unlike a rolling stone, the attack stays at the spawn point where Execute created it. An object
// without the FrostGolemAttack component is left as it was instantiated and draws nothing from the
// stream.
void TroopIceGolemController::SkillIceAttack::Place(engine::GameObject& attack) {
  // A frost shard picks its gear from a stream the golem seeds, so the pick replays with the battle.
  if (auto* shard = attack.GetComponent<FrostGolemAttack>()) shard->random.emplace(_source.CombatRandom().NextUInt());
}

std::vector<TroopController::SkillExecution> TroopIceGolemController::GetSkillExecutions() {
  IceGolemComponent c;
  if (Provider) Provider->TryGet(ItemID(), c);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  // The figures go in the same order as for the forest golem, with the repeat delay before the
  // starting one.
  auto& burst = MakeSkill<SkillIceAttack>(
      *this, frozenAttack, attackSpawnTransform.Get(),
      GolemBurstSkill::Figures{c.MinIceAttack, c.MaxIceAttack, c.AttackDelayAfterFirstAttack, c.AttackDelayStart});
  return {melee.GetSkillExecution(), burst.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopFireDropperController::GetSkillExecutions() {
  auto& dart = MakeSkill<BasicRangedSkill>(*this, Power, _dartSkill);
  auto& grenade = MakeSkill<FireDropperRangedSkill>(*this, Power, _grenadeSkill);
  // Only the alternating skill enters the list. Listing the dart or the fire bomb as well would
  // let them be chosen outside their turns. The dart is first in the order.
  return {MakeSkill<SKillAlternateSKill>(*this, std::vector<Tallowmere::Gameplay::Skills::Skill*>{&dart, &grenade})
              .GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopBoneArcherController::GetSkillExecutions() {
  BoneArcherComponent archer;
  if (Provider) Provider->TryGet(ItemID(), archer);
  auto& barrage = MakeSkill<SkillArrowBarrage>(*this, Power, archer, ultimateBarragePrefab);
  // The base class builds the usual ranged attack, including its attack count, and the barrage is
  // put in front of it. Appended at the end, it would rank behind the basic shots.
  auto basic = RangedTroop::GetSkillExecutions();
  basic.insert(basic.begin(), barrage.GetSkillExecution());
  return basic;
}

void TroopIceWallController::OnKilled(TroopHealthController* characterKilled) {
  // With no explosion template the wall just goes through the usual death steps.
  if (_iceExplosion) engine::Instantiate(*_iceExplosion, Position());
  TroopController::OnKilled(characterKilled);
}

std::vector<TroopController::SkillExecution> TroopJetpackMercenary::GetSkillExecutions() {
  // The burst fires the rocket launcher's rockets.
  const engine::Prefab* rocket =
      _rangedSkillDataRocket.ProjectilePrefabs.empty() ? nullptr : _rangedSkillDataRocket.ProjectilePrefabs.front();
  // The prefab is picked while the list is built, so the shots must have been set by then. With an
  // empty prefab list the skill is still made, with a null rocket.
  auto& overheat =
      MakeSkill<JetpackOverheatSkill>(*this, Power, rocket, _rangedSkillDataRocket.ProjectileSpawnTransform.Get());
  auto& air = MakeSkill<JetpackRocketRangedSkill>(*this, Power, _rangedSkillDataRocket);
  auto& ground = MakeSkill<JetpackRocketGroundSkill>(*this, Power, _rangedSkillDataGround);
  return {overheat.GetSkillExecution(), air.GetSkillExecution(), ground.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopMechaFairy::GetSkillExecutions() {
  // The skin is read with the fairy's own item whatever kind asks, as the astral link does.
  MechaFairyComponent skin;
  // The reflection is registered while the skill list is built, not in InitializeComponents, so
  // the health controller has to exist by then. Without a record the fairy still gets its astral
  // link.
  if (Provider && HealthController() && Provider->TryGet(ItemNames::GearMechaFairy, skin))
    HealthController()->AddDamageReflection(skin.MechaSkinDamageReflectionPercent, this);
  return {MakeSkill<AstralConnectionSkill>(*this, Power, _motionRoot.Get(), _connectionRoot.Get()).GetSkillExecution()};
}

void TroopDeathKnightController::InitializeComponents() {
  // The strip's damage comes from the stats module, so that must exist when this hook runs; if the
  // effect, the provider or the module is absent, the strip is left as its template made it.
  if (!_fireAOEEffect || !Provider || !StatsModule) return;
  DeathKnightComponent knight;
  Provider->TryGet(ItemID(), knight);
  // The strip takes the knight's side as it is now: an allied knight's fire hits enemies, an enemy
  // knight's does not.
  _fireAOEEffect->hitEnemies = IsAlly;
  _fireAOEEffect->SetDuration(GroundAOEEffect::Forever);
  // A damage stat of 200 with a share of 0.5 gives 100. The product is handed over as a number, so
  // a later change of the stat does not reach the strip unless this is run again.
  _fireAOEEffect->SetDamageInformation(
      StatsModule->GetStatValue(StatNames::DAMAGE) * knight.DamageAOEDamagePerSecondPercentOfBasicAttackDamage, 0, 0);
}

std::vector<TroopController::SkillExecution> TroopDeathKnightController::GetSkillExecutions() {
  DeathKnightComponent knight;
  if (Provider) Provider->TryGet(ItemID(), knight);
  // The trample receives the same strip that InitializeComponents has set up, and it is listed
  // ahead of the melee.
  auto& trample = MakeSkill<SkillTrampleSouls>(*this, knight, _motionCurve, _fireAOEEffect.Get());
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {trample.GetSkillExecution(), melee.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopFlubberController::GetSkillExecutions() {
  // The side must be decided before the list is built, as these loops show one set of objects and
  // hide the other. Empty slots are skipped.
  for (const auto& object : _alliedObjects)
    if (object) object->SetActive(IsAlly);
  for (const auto& object : _enemyObjects)
    if (object) object->SetActive(!IsAlly);
  FlubberComponent flubber;
  if (Provider) Provider->TryGet(ItemID(), flubber);
  // Only effects that still exist are passed on, so the blast gets no null entry and may get none
  // at all.
  std::vector<engine::ParticleSystem*> effects;
  for (const auto& effect : _flubBlastParticles)
    if (effect) effects.push_back(effect.Get());
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  auto& blast = MakeSkill<SkillFlubBlast>(*this, flubber, std::move(effects), _flubBlastSound.Get());
  return {melee.GetSkillExecution(), blast.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopShadeController::GetSkillExecutions() {
  DOTComponent dot;
  if (Provider) Provider->TryGet(ItemID(), dot);
  // The skill takes both the damage-over-time template and its figures; without a provider the
  // figures are the component's defaults.
  return {MakeSkill<ShadeMeleeSkill>(*this, Power, _dot, dot).GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopSnowBunnyController::GetSkillExecutions() {
  // The shots come from SetRangedSkillData. This single skill is the whole list, so the bunny has
  // no other attack to fall back on.
  return {MakeSkill<SnowBunnyFreezeSkill>(*this, Power, _freezeSkillData).GetSkillExecution()};
}
