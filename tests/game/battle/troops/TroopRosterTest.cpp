#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Math.h"
#include "engine/core/TypeName.h"
#include "engine/text/TextHash.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/kinds/AreaStrikeKinds.h"
#include "game/battle/troops/kinds/BurstKinds.h"
#include "game/battle/troops/kinds/ChargeKinds.h"
#include "game/battle/troops/kinds/KindSkills.h"
#include "game/battle/troops/kinds/MeleeHitKinds.h"
#include "game/battle/troops/kinds/RangedSpecialKinds.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

template <class Kind>
bool Is(const TroopController* unit) {
  return dynamic_cast<const Kind*>(unit) != nullptr;
}

using State = GameStateManager::GameState;

class TroopRosterTest : public troop_tests::TroopSceneTest {
 protected:
  // An enemy of the definition at (x, -1) with its skill list built.
  TroopController* Enemy(const std::string& definition, float x) {
    TroopController* unit = scene->Spawn(definition, false, {x, -1, 0});
    Frames(2);
    return unit;
  }
  TroopController* Ally(float x, double health = 100000) {
    TroopController* unit = scene->Spawn("Caveman", true, {x, -1, 0});
    unit->HealthController()->SetHealth(health);
    return unit;
  }
  static std::vector<TroopController::SkillExecution> Entries(const TroopController& unit) {
    return unit.SkillExecutions() ? *unit.SkillExecutions() : std::vector<TroopController::SkillExecution>{};
  }
  // Skills stop starting (and units stop walking) while the clock runs on.
  // Units spawned last get their first frame in combat first, or they leave.
  void HoldStill(double seconds) {
    Frame();
    scene->state->SetGameState(State::Store);
    Frames(static_cast<int>(seconds * 60 + 0.5));
  }
};

// Each kind's unit, built from its authored template: its class, its item,
// its skill list in priority order, the one warning of a kind whose own
// skills are still missing, and a few seconds of fighting with what it has.
TEST_F(TroopRosterTest, EveryKindBuildsFromItsTemplateWithItsItemAndItsSkillList) {
  struct Row {
    const char* definition;
    ItemNames item;
    size_t skills;
    const char* waitsFor;  // the missing skills the kind names once in the log; null when none
    bool (*isKind)(const TroopController*);
    bool hurts = true;  // false for a healer: it fights for its side, never at its enemies
  };
  const Row rows[] = {
      {"FireDropper", ItemNames::GearFireDropper, 1, nullptr, &Is<TroopFireDropperController>},
      {"Firefly", ItemNames::GearFirefly, 1, nullptr, &Is<TroopFireflyController>},
      {"IceWall", ItemNames::GearIceWall, 0, nullptr, &Is<TroopIceWallController>},
      {"FrostQueen", ItemNames::GearFrostQueen, 3, nullptr, &Is<TroopFrostQueenController>},
      {"JetpackMercenary", ItemNames::GearJetpackMercenary, 3, nullptr, &Is<TroopJetpackMercenary>},
      {"MechaFairy", ItemNames::GearMechaFairy, 1, nullptr, &Is<TroopMechaFairy>},  // its skin hurts its attacker
      {"RobotBossThree", ItemNames::GearRobotBossThree, 2, nullptr, &Is<TroopRobotBossThreeController>},
      {"RobotBossTwo", ItemNames::GearRobotBossTwo, 2, nullptr, &Is<TroopRobotBossTwoController>},
      {"Shade", ItemNames::GearShade, 1, nullptr, &Is<TroopShadeController>},
      {"SnowBunny", ItemNames::GearSnowBunny, 1, nullptr, &Is<TroopSnowBunnyController>},
      {"TowerOfSkulls", ItemNames::GearTowerOfSkulls, 2, nullptr,
       &Is<TroopTowerOfSkullsController>},
      // Kinds of the unique attacks.
      {"Rex", ItemNames::GearRex, 2, nullptr, &Is<TroopRexController>},
      {"Anubis", ItemNames::GearAnubis, 2, nullptr, &Is<TroopAnubisController>},
      {"BeamBot", ItemNames::GearBeamBot, 2, nullptr, &Is<TroopBeamBotController>},
      {"Vulcan", ItemNames::GearVulcan, 2, nullptr, &Is<TroopVulcanController>},
      {"Flubber", ItemNames::GearFlubber, 2, nullptr, &Is<TroopFlubberController>},
      {"Valkyrie", ItemNames::GearValkyrie, 2, nullptr, &Is<TroopValkyrieController>},
      {"Frankenstein", ItemNames::FrankensteinBoss, 3, nullptr, &Is<TroopFrankenstein>},
      {"DeathKnight", ItemNames::GearDeathKnight, 2, nullptr, &Is<TroopDeathKnightController>},
      {"Whisper", ItemNames::GearWhisper, 1, nullptr, &Is<TroopWhisperController>, false},
      {"Minotaur", ItemNames::GearMinotaur, 2, nullptr, &Is<TroopMinotaurController>},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.definition);
    log.Clear();
    TroopController* first = nullptr;
    TroopController* second = nullptr;
    EXPECT_NO_THROW({
      first = scene->Spawn(row.definition, false, {5, -1, 0});
      second = scene->Spawn(row.definition, false, {6, -1, 0});
      Frames(2);
    });
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(row.isKind(first));
    EXPECT_EQ(first->ItemID(), row.item);
    EXPECT_GT(first->HealthController()->MaxHealth, 0);  // its balancing figures were found
    ASSERT_NE(first->SkillExecutions(), nullptr);
    EXPECT_EQ(first->SkillExecutions()->size(), row.skills);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    if (row.waitsFor) {
      auto warnings = log.Texts(engine::LogLevel::Warning);
      EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                              [&](const std::string& w) { return w.find(row.waitsFor) != std::string::npos; }),
                1);  // two units, one line
    }

    // And it fights (or stands) through a few seconds of combat.
    const bool fights = row.skills > 0 && row.hurts;
    TroopController* target = Ally(3.5f);
    engine::Ref<TroopController> firstRef = first, secondRef = second;
    EXPECT_NO_THROW(Frames(240));
    EXPECT_EQ(target->HealthController()->Health < target->HealthController()->MaxHealth, fights);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (TroopController* unit : {firstRef.Get(), secondRef.Get(), target})
      if (unit) engine::Object::Destroy(&unit->GetGameObject());
    Frame();
  }
}

// The shipped roster as its index lists it: every definition builds its unit
// without an error on each side whose balancing has the unit's figures; the
// player has at least eight kinds, and the enemies at least eight that field
// every role, with a structure, a mini-boss and a boss among them.
TEST_F(TroopRosterTest, TheIndexedRosterBuildsOnEachSideWithFiguresAndFieldsEveryRole) {
  const DataProvider& data = DataProviderExtensions::GetDataProvider();
  size_t allies = 0, enemies = 0;
  std::set<ScriptableTroop::TroopCategory> enemyRoles;
  bool miniBoss = false;
  log.Clear();
  for (const ScriptableTroop* troop : TroopLibrary::All()) {
    SCOPED_TRACE(troop->Name());
    for (bool ally : {true, false}) {
      const EntityDataProvider& side = ally ? static_cast<const EntityDataProvider&>(data.Gears()) : data.Enemies();
      TroopController* unit = troop->InstantiateTroop();
      ASSERT_NE(unit, nullptr);
      TroopComponent figures;
      if (side.TryGet(unit->ItemID(), figures)) {
        EXPECT_NO_THROW(troop->InitializeTroop(unit, ally, 100, 1, 1));
        EXPECT_GT(unit->HealthController()->MaxHealth, 0);
        ++(ally ? allies : enemies);
        if (!ally) {
          enemyRoles.insert(troop->GetEnemyCategory());
          miniBoss |= unit->GetComponent<EnemyMiniBossController>() != nullptr;
        }
      }
      engine::Object::Destroy(&unit->GetGameObject());
      Frame();
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_GE(allies, 8u);
  EXPECT_GE(enemies, 8u);
  using Role = ScriptableTroop::TroopCategory;
  for (Role role : {Role::Grunt, Role::Ranger, Role::Brute, Role::Healer, Role::Special, Role::Structure, Role::Boss})
    EXPECT_TRUE(enemyRoles.contains(role)) << static_cast<int>(role);
  EXPECT_TRUE(miniBoss);
}

TEST_F(TroopRosterTest, AFallenIceWallLeavesItsExplosionWhereItStoodBeforeItsDeathStepsRun) {
  struct Seen {
    int explosions = 0;
    bool deathObjectShown = true;
    engine::Ref<engine::GameObject> object;
  } seen;
  auto* wall = dynamic_cast<TroopIceWallController*>(Enemy("IceWall", 4));
  ASSERT_NE(wall, nullptr);
  engine::GameObject* death = engine::GameObject::Create("Shards", &wall->GetTransform());
  death->SetActive(false);
  wall->ReferenceContainer()->DeathObjectEnemies = death;
  engine::Ref<engine::GameObject> deathRef = death;
  engine::Prefab explosion{"Explosion", [&seen, deathRef](engine::GameObject& root) {
                             ++seen.explosions;
                             seen.deathObjectShown = deathRef && deathRef->ActiveSelf();
                             seen.object = &root;
                           }};
  ASSERT_NE(wall->_iceExplosion, nullptr);  // the template gives it one
  wall->_iceExplosion = &explosion;
  const engine::Vector3 stood = wall->Position();

  wall->HealthController()->InstantKillThis();
  EXPECT_EQ(seen.explosions, 1);
  EXPECT_FALSE(seen.deathObjectShown);  // placed before the death object appears
  ASSERT_TRUE(seen.object);
  EXPECT_FLOAT_EQ(seen.object->GetTransform().Position().x, stood.x);
  EXPECT_FLOAT_EQ(seen.object->GetTransform().Position().y, stood.y);
  EXPECT_EQ(seen.object->GetTransform().Parent(), nullptr);  // it stays when the wall goes
  ASSERT_TRUE(deathRef);
  EXPECT_TRUE(deathRef->ActiveSelf());  // and then the usual death steps ran
}

TEST_F(TroopRosterTest, TheMechaFairysSkinReflectsHitsUnderItsOwnKey) {
  TroopController* fairy = Enemy("MechaFairy", 4);
  TroopHealthController* health = fairy->HealthController();
  EXPECT_TRUE(health->reflectDamage);
  EXPECT_FLOAT_EQ(health->reflectPercent, 0.25f);

  TroopController* attacker = Ally(3);
  const double before = attacker->HealthController()->Health;
  const double share = std::min(100.0, health->Health) * 0.25;  // of what the fairy's health can take
  health->DamageThis(100, 1, attacker);
  EXPECT_DOUBLE_EQ(attacker->HealthController()->Health, before - share);

  health->AddDamageReflection(0.1f, attacker);  // another source: the larger share still applies
  EXPECT_FLOAT_EQ(health->reflectPercent, 0.25f);
  health->RemoveDamageReflection(fairy);
  EXPECT_FLOAT_EQ(health->reflectPercent, 0.1f);
}

TEST_F(TroopRosterTest, TheTowerPlaysLaunchOnItsOwnAnimatorAndRaisesItsWavesAtItsSpawnPoint) {
  auto* tower = dynamic_cast<TroopTowerOfSkullsController*>(Enemy("TowerOfSkulls", 4));
  ASSERT_NE(tower, nullptr);
  ASSERT_TRUE(tower->Animator);
  ASSERT_TRUE(tower->SpawnTransform);
  EXPECT_NE(tower->Animator.Get(), tower->GetComponent<engine::Animator>());  // its look's, not its body's
  tower->SpawnAnimation();
  EXPECT_TRUE(tower->Animator->IsTriggerSet(TroopTowerOfSkullsController::LaunchTrigger));

  const float x = tower->Position().x;
  ASSERT_GE(scene->battle.enemies.size(), 2u);  // its first wave rose on its first frame, at its spawn point
  EXPECT_NEAR(scene->battle.enemies[1]->Position().x, x, 0.1);
  Ally(-6);
  Frames(60);
  EXPECT_FLOAT_EQ(tower->Position().x, x);  // it never walks
}

TEST_F(TroopRosterTest, EachShadeSwingPoisonsItsTargetAndLaterSwingsStackOnThatPoison) {
  TroopController* shade = Enemy("Shade", 1.2f);
  shade->HealthController()->SetHealth(100000);
  TroopController* target = Ally(0.4f);
  TroopHealthController* health = target->HealthController();
  const int32_t blade = engine::TextHash(ShadeMeleeSkill::DotId);
  ASSERT_TRUE(RunUntil([&] { return health->ContainsManagedDOT(blade); }, 180));
  ASSERT_EQ(health->ManagedDOTs().size(), 1u);
  SimpleDOTController* dot = health->ManagedDOTs().front().Get();
  const double perSwing = dot->DamagePerSecond();
  EXPECT_DOUBLE_EQ(shade->StatsModule->GetStatValue(StatNames::DAMAGE), 50) << "budget 100 x 0.5";
  EXPECT_DOUBLE_EQ(perSwing, 25) << "half the swing's damage";
  EXPECT_EQ(dot->AttachedCharacter(), target);

  ASSERT_TRUE(RunUntil([&] { return dot->DamagePerSecond() > perSwing; }, 180));
  EXPECT_DOUBLE_EQ(dot->DamagePerSecond(), 2 * perSwing);
  EXPECT_EQ(health->ManagedDOTs().size(), 1u);  // one poison, stronger
}

TEST_F(TroopRosterTest, AShadeWhosePoisonTemplateCarriesNoEffectSaysSoAndLeavesNothingOnItsTarget) {
  const ScriptableTroop* definition = TroopLibrary::Get("Troops/Definitions/Shade");
  auto* shade = dynamic_cast<TroopShadeController*>(definition->InstantiateTroop());
  ASSERT_NE(shade, nullptr);
  engine::Prefab empty{"Empty", [](engine::GameObject&) {}};
  shade->_dot = &empty;  // before its skill list is built, which in combat is at once
  shade->GetTransform().SetPosition({1.2f, -1, 0});
  definition->InitializeTroop(shade, false, 100, 1, 1);
  shade->HealthController()->SetHealth(100000);
  TroopController* target = Ally(0.4f);
  const int32_t children = target->GetTransform().ChildCount();
  ASSERT_TRUE(RunUntil([&] { return log.Contains(engine::LogLevel::Error, "carries no damage over time"); }, 180));
  Frame();
  EXPECT_EQ(target->GetTransform().ChildCount(), children);
  EXPECT_TRUE(target->HealthController()->ManagedDOTs().empty());
}

TEST_F(TroopRosterTest, ASnowBunnyTradesAFrozenTargetForAnotherBeforeItShoots) {
  TroopController* bunny = Enemy("SnowBunny", 4);
  TroopController* nearer = Ally(2);
  TroopController* further = Ally(1.5f);
  Frame();
  ASSERT_EQ(bunny->TargetEnemy.Get(), nearer);
  Frame();
  EXPECT_EQ(bunny->TargetEnemy.Get(), nearer);  // not frozen: kept

  nearer->FreezeThis(10);
  Frame();
  EXPECT_EQ(bunny->TargetEnemy.Get(), further);
}

TEST_F(TroopRosterTest, TheJetpacksLaunchersFireOnlyAtTargetsOfTheirMobility) {
  TroopController* jetpack = Enemy("JetpackMercenary", 5);
  TroopController* target = Ally(3);
  auto entries = Entries(*jetpack);
  ASSERT_EQ(entries.size(), 3u);  // the burst first, then the two launchers
  entries.erase(entries.begin());
  HoldStill(1.5);  // past the launchers' delay
  jetpack->SetTarget(target);
  struct Case {
    TroopMobility mobility;
    bool air, ground;
  };
  for (Case c : {Case{TroopMobility::None, false, false}, Case{TroopMobility::Ground, false, true},
                 Case{TroopMobility::Air, true, false}, Case{TroopMobility::All, true, true}}) {
    target->Data.Mobility = c.mobility;
    EXPECT_EQ(entries[0].Condition(jetpack), c.air) << static_cast<int>(c.mobility);
    EXPECT_EQ(entries[1].Condition(jetpack), c.ground) << static_cast<int>(c.mobility);
  }
}

TEST_F(TroopRosterTest, LaunchersAndTheBarrageNeverRunOutWhilePlainShotsTurnToMeleeAfterTwenty) {
  struct Row {
    const char* definition;
    size_t entry;
    bool rangedAfterTwentyOne;
  };
  for (Row row : {Row{"JetpackMercenary", 1, true}, Row{"JetpackMercenary", 2, true}, Row{"RobotBossThree", 1, true},
                  Row{"Necro", 0, false}, Row{"SnowBunny", 0, false}, Row{"Tribe", 0, false}}) {
    SCOPED_TRACE(row.definition);
    TroopController* unit = Enemy(row.definition, 5);
    auto* skill = dynamic_cast<BasicRangedSkill*>(Entries(*unit).at(row.entry).Skill);
    ASSERT_NE(skill, nullptr);
    for (int i = 0; i < 21; ++i) {
      skill->Execute(*unit, [] {});
      skill->Cancel();
    }
    EXPECT_EQ(skill->IsRanged(), row.rangedAfterTwentyOne);
    engine::Object::Destroy(&unit->GetGameObject());
    Frame();
  }
}

}  // namespace

namespace {

// A fresh definition that borrows an authored one's template and AI width,
// with the AI skills the test gives it.
std::unique_ptr<ScriptableTroop> Borrowed(const std::string& definition, std::vector<SkillDataPtr> aiSkills) {
  const ScriptableTroop* authored = TroopLibrary::Get("Troops/Definitions/" + definition);
  auto troop = std::make_unique<ScriptableTroop>();
  troop->ID = authored->ID;
  troop->troopController = authored->troopController;
  troop->AIModule = authored->AIModule;
  troop->AIModule.Skills = std::move(aiSkills);
  return troop;
}

// Kinds that ship no template of their own stand on a bare one (a body and
// its health) with plain figures for their item on both sides, plus the
// kind's own components (balancing objects) where the test gives them.
class BareKindTest : public TroopRosterTest {
 protected:
  void LoadFigures(const std::string& item, const std::string& components = "") {
    const std::string document = R"({"Datas": [{"Id": ")" + item + R"(", "Components": [
      {"$type": "Gameplay._Data.CombatComponent, Brassmoor", "CritChance": 0, "CritMultiplier": 1.5,
       "CombatScore": 1, "DamageShare": 0.5, "BudgetScore": 10},
      {"$type": "Gameplay._Data.TroopComponent, Brassmoor", "TroopCategory": "Grunt", "AttackRange": 0.6,
       "DelayBetweenAttacks": 1, "MaxNumberOfEnemiesHitInMeleeCleave": 1, "HealthShare": 2,
       "MovementSpeedMultiplier": 1, "Mobility": "Ground", "TargetMobility": "Ground"})" +
                                 (components.empty() ? "" : ", " + components) + "]}]}";
    DataProviderExtensions::GetDataProvider().Load(document, document, {}, {});
  }
  // The unit, not initialised yet: the caller sets its editor fields first.
  template <class Kind>
  Kind* Bare(engine::Vector3 at = {4, -1, 0}) {
    engine::GameObject* go = engine::GameObject::Create(engine::TypeName<Kind>());
    go->AddComponent<TroopHealthController>();
    auto* kind = go->AddComponent<Kind>();
    kind->GetTransform().SetPosition(at);
    return kind;
  }
  static engine::GameObject* Part(TroopController& unit, const char* name, bool active) {
    engine::GameObject* part = engine::GameObject::Create(name, &unit.GetTransform());
    part->SetActive(active);
    return part;
  }
};

// The strip the knight's trample leaves burns for a share of the knight's
// damage as the knight starts out, a damage multiplier included.
TEST_F(BareKindTest, ADeathKnightsBurningStripDealsItsShareOfTheKnightsDamage) {
  LoadFigures("GearDeathKnight", R"({"$type": "Gameplay._Data.DeathKnightComponent, Brassmoor",
                                     "DamageAOEDamagePerSecondPercentOfBasicAttackDamage": 0.4})");
  std::vector<double> burns;
  for (float damageMultiplier : {1.0f, 2.0f}) {
    SCOPED_TRACE(damageMultiplier);
    auto* knight = Bare<TroopDeathKnightController>({-3, -1, 0});
    auto* fire = Part(*knight, "Fire", true)->AddComponent<GroundAOEEffect>();
    fire->doesTick = false;
    knight->_fireAOEEffect = fire;
    knight->Initialize(true, nullptr, 100, 1, damageMultiplier);
    const double damage = knight->StatsModule->GetStatValue(StatNames::DAMAGE);
    ASSERT_GT(damage, 0);
    TroopController* target = scene->Target(-2.5f, 1e6);
    fire->ApplyBaseDamage();
    burns.push_back(1e6 - target->HealthController()->Health);
    EXPECT_NEAR(burns.back(), damage * static_cast<double>(0.4f), 1e-9);
    for (TroopController* t : {static_cast<TroopController*>(knight), target})
      engine::Object::Destroy(&t->GetGameObject());
    Frame();
  }
  EXPECT_NEAR(burns[1], 2 * burns[0], 1e-9);

  // A knight without a strip has nothing to set.
  auto* bare = Bare<TroopDeathKnightController>();
  EXPECT_NO_THROW(bare->Initialize(false, nullptr, 100, 1, 1));
}

TEST_F(BareKindTest, AFlubberShowsTheObjectsOfItsOwnSideWhenItsSkillsAreBuilt) {
  LoadFigures("GearFlubber");
  for (bool ally : {true, false}) {
    SCOPED_TRACE(ally);
    auto* flubber = Bare<TroopFlubberController>({ally ? -4.0f : 4.0f, -1, 0});
    // Each starts in the state it must leave.
    for (const char* name : {"AllyHat", "AllyCape"}) flubber->_alliedObjects.emplace_back(Part(*flubber, name, !ally));
    flubber->_enemyObjects.emplace_back(Part(*flubber, "EnemyHorns", ally));
    flubber->Initialize(ally, nullptr, 100, 1, 1);  // in combat: the list is built at once
    ASSERT_NE(flubber->SkillExecutions(), nullptr);
    for (const auto& object : flubber->_alliedObjects) EXPECT_EQ(object->ActiveSelf(), ally) << object->GetName();
    EXPECT_EQ(flubber->_enemyObjects[0]->ActiveSelf(), !ally);
    engine::Object::Destroy(&flubber->GetGameObject());
    Frame();
  }
}

// Chompy and Hatred bite for a share of a plain melee hit of the same
// figures; Chompy and the Cactus reflect their component's share of each hit.
TEST_F(BareKindTest, ChompyAndHatredHitForTheirShareAndChompyAndTheCactusReflect) {
  LoadFigures("GearChompy", R"({"$type": "Gameplay._Data.ChompyComponent, Brassmoor", "DamageReflectAmount": 0.3})");
  LoadFigures("GearHatred");
  LoadFigures("GearCactus", R"({"$type": "Gameplay._Data.CactusComponent, Brassmoor", "DamageReflectAmount": 0.2})");
  auto plainHit = [&](ItemNames item) {
    auto* plain = Bare<TroopSimpleMeleeController>();
    plain->itemID = item;
    plain->Initialize(true, nullptr, 100, 1, 1);
    Frame();
    double hit = static_cast<BasicSkill*>(Entries(*plain).at(0).Skill)->GetDamagePerHit();
    engine::Object::Destroy(&plain->GetGameObject());
    return hit;
  };
  struct Row {
    TroopController* unit;
    ItemNames item;
    double share;       // of a plain melee hit; 0: the kind has no melee of its own
    float reflection;   // 0: none
  };
  const Row rows[] = {{Bare<TroopChompyController>(), ItemNames::GearChompy, 0.25f, 0.3f},
                      {Bare<TroopHatredController>(), ItemNames::GearHatred, 0.33333334f, 0},
                      {Bare<TroopCactusController>(), ItemNames::GearCactus, 0, 0.2f}};
  for (const Row& row : rows) row.unit->Initialize(true, nullptr, 100, 1, 1);
  Frame();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.unit->GetName());
    if (row.share > 0) {
      BasicMeleeSkill* melee = nullptr;  // beside its dash or teleport
      for (const auto& entry : Entries(*row.unit))
        if (!melee) melee = dynamic_cast<BasicMeleeSkill*>(entry.Skill);
      ASSERT_NE(melee, nullptr);
      const double plain = plainHit(row.item);
      ASSERT_GT(plain, 0);
      EXPECT_DOUBLE_EQ(melee->GetDamagePerHit(), plain * row.share);
    }
    TroopHealthController* health = row.unit->HealthController();
    EXPECT_EQ(health->reflectDamage, row.reflection > 0);
    if (row.reflection == 0) continue;
    EXPECT_FLOAT_EQ(health->reflectPercent, row.reflection);
    TroopController* attacker = Ally(3);
    const double before = attacker->HealthController()->Health;
    health->DamageThis(10, 1, attacker);
    EXPECT_NEAR(attacker->HealthController()->Health, before - 10 * static_cast<double>(row.reflection), 1e-9);
    engine::Object::Destroy(&attacker->GetGameObject());
  }
}

// One generic class stands for several kinds: each template's item decides
// which figures the unit fights with.
TEST_F(TroopRosterTest, TheGenericMeleeClassTakesItsItemFromEachTemplate) {
  struct Row {
    const char* definition;
    ItemNames item;
    float healthShare;
  };
  for (Row row : {Row{"ZombieGrunt", ItemNames::GearZombieGrunt, 2.0f}, Row{"RatSpawn", ItemNames::GearRatSpawn, 0.6f},
                  Row{"WolfBossSpawn", ItemNames::GearWolfBossSpawn, 1.2f}}) {
    SCOPED_TRACE(row.definition);
    TroopController* unit = Enemy(row.definition, 5);
    ASSERT_TRUE(Is<TroopSimpleMeleeController>(unit));
    EXPECT_EQ(unit->ItemID(), row.item);
    EXPECT_FLOAT_EQ(unit->Data.HealthShare, row.healthShare);
    auto entries = Entries(*unit);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(dynamic_cast<BasicMeleeSkill*>(entries[0].Skill), nullptr);
    engine::Object::Destroy(&unit->GetGameObject());
    Frame();
  }
}

// The two kinds that fight only with data-driven skills have no list of their
// own: without skill data each stands beside its target without hitting it,
// says so once for all its units, and nothing throws.
TEST_F(TroopRosterTest, DataDrivenKindsWithoutSkillDataSaySoOnceAndNeverHit) {
  struct Row {
    const char* definition;
    bool ally;  // the side whose balancing has the kind
    const char* said;
  };
  const Row rows[] = {{"Ninja", true, "TroopNinjaController stands idle"},
                      {"TheCount", false, "TroopTheCountController stands idle"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.said);
    log.Clear();
    auto definition = Borrowed(row.definition, {});
    std::vector<TroopController*> units;
    EXPECT_NO_THROW({
      for (float x : {0.5f, 1.0f}) {
        TroopController* unit = definition->InstantiateTroop();
        unit->GetTransform().SetPosition({row.ally ? -x : x, -1, 0});
        units.push_back(definition->InitializeTroop(unit, row.ally, 100, 1, 1));
        unit->HealthController()->SetHealth(1e6);  // outlives the target's blows
      }
    });
    TroopController* target = row.ally ? scene->Target(0) : Ally(0);  // in reach at once
    EXPECT_NO_THROW(Frames(240));
    for (TroopController* unit : units) {
      ASSERT_NE(unit->SkillExecutions(), nullptr);
      EXPECT_TRUE(unit->SkillExecutions()->empty());
    }
    EXPECT_EQ(target->HealthController()->Health, target->HealthController()->MaxHealth);
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const std::string& w) { return w.find(row.said) != std::string::npos; }),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (TroopController* unit : units) engine::Object::Destroy(&unit->GetGameObject());
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
  }
}

// The Viking throws with its own list unless the remote record lists
// "Vurur"; then its AI data's skills take over when it has any.
TEST_F(TroopRosterTest, AVikingKeepsItsThrowUnlessTheRemoteRecordListsVururAndItsDataHasSkills) {
  auto& record = RemoteConfigOrDefaults<TroopBehavioursABTest>();
  struct Restore {
    TroopBehavioursABTest& record;
    std::vector<std::string> saved = record.NewTroops;
    ~Restore() { record.NewTroops = saved; }
  } restore{record};
  struct Case {
    bool vurur, aiSkills, throws;
  };
  for (Case c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "vurur " << c.vurur << ", AI skills " << c.aiSkills);
    record.NewTroops = c.vurur ? std::vector<std::string>{"Wolfy", TroopBehavioursABTest::VURUR}
                               : std::vector<std::string>{"Wolfy"};
    auto axeStorm = std::make_shared<SkillData>();
    axeStorm->Name = "VikingAxeStorm";
    axeStorm->Condition = std::make_shared<AlwaysTrueData>();
    axeStorm->Targeting = std::make_shared<NoTarget>();
    auto definition = Borrowed("Viking", c.aiSkills ? std::vector<SkillDataPtr>{axeStorm} : std::vector<SkillDataPtr>{});
    TroopController* viking = definition->InitializeTroop(definition->InstantiateTroop(), true, 100, 1, 1);
    Frame();
    auto entries = Entries(*viking);
    EXPECT_EQ(entries.size(), c.throws ? 1u : 0u);
    if (c.throws) EXPECT_NE(dynamic_cast<BasicRangedSkill*>(entries.at(0).Skill), nullptr);
    EXPECT_EQ(viking->AIModule->Debug_ShouldUse(), !c.throws);
    engine::Object::Destroy(&viking->GetGameObject());
    Frame();
  }
}

// A structure dropped from its side's list is counted again when the next
// fight starts, once; one still listed stays listed once.
TEST_F(TroopRosterTest, ADroppedStructureJoinsItsSideAgainWhenTheNextFightStarts) {
  TroopController* structure = Enemy("Structure", 5);
  ASSERT_TRUE(Is<TroopStructureController>(structure));
  auto listed = [&] { return std::count(scene->battle.enemies.begin(), scene->battle.enemies.end(), structure); };
  ASSERT_EQ(listed(), 1);
  scene->battle.UnregisterTroop(*structure, false);
  scene->state->SetGameState(State::Store);
  EXPECT_EQ(listed(), 0) << "only a fight's start brings it back";
  scene->state->SetGameState(State::Combat);
  EXPECT_EQ(listed(), 1);
  scene->state->SetGameState(State::Store);
  scene->state->SetGameState(State::Combat);
  EXPECT_EQ(listed(), 1);
}

}  // namespace
