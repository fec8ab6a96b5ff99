#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Math.h"
#include "engine/text/TextHash.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/kinds/KindSkills.h"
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
  };
  const Row rows[] = {
      {"Cthulhu", ItemNames::GearCthulhu, 1, "CthulhuPossessionSkill", &Is<TroopCthulhuController>},
      {"DraculaBoss", ItemNames::GearDraculaBoss, 1, "DraculaSpawnSkill", &Is<TroopDraculaBossController>},
      {"FireDropper", ItemNames::GearFireDropper, 2, "SKillAlternateSKill", &Is<TroopFireDropperController>},
      {"Firefly", ItemNames::GearFirefly, 1, "FireflyOrbSkill", &Is<TroopFireflyController>},
      {"FrostQueen", ItemNames::GearFrostQueen, 1, "IceWallSkill", &Is<TroopFrostQueenController>},
      {"IceWall", ItemNames::GearIceWall, 0, nullptr, &Is<TroopIceWallController>},
      {"JetpackMercenary", ItemNames::GearJetpackMercenary, 2, "JetpackOverheatSkill",
       &Is<TroopJetpackMercenary>},
      {"MechaFairy", ItemNames::GearMechaFairy, 1, "AstralConnectionSkill", &Is<TroopMechaFairy>},
      {"Necro", ItemNames::GearNecro, 1, "SummonSpawnRangedSkill", &Is<TroopNecroController>},
      {"RobotBossThree", ItemNames::GearRobotBossThree, 1, "ForceFieldSkill",
       &Is<TroopRobotBossThreeController>},
      {"Shade", ItemNames::GearShade, 1, nullptr, &Is<TroopShadeController>},
      {"SnowBunny", ItemNames::GearSnowBunny, 1, nullptr, &Is<TroopSnowBunnyController>},
      {"TowerOfSkulls", ItemNames::GearTowerOfSkulls, 0, "MalgrathSpawnSkill",
       &Is<TroopTowerOfSkullsController>},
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
    const bool fights = row.skills > 0;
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

TEST_F(TroopRosterTest, TheTowerPlaysLaunchOnItsOwnAnimatorAndStandsIdle) {
  auto* tower = dynamic_cast<TroopTowerOfSkullsController*>(Enemy("TowerOfSkulls", 4));
  ASSERT_NE(tower, nullptr);
  ASSERT_TRUE(tower->Animator);
  ASSERT_TRUE(tower->SpawnTransform);
  EXPECT_NE(tower->Animator.Get(), tower->GetComponent<engine::Animator>());  // its look's, not its body's
  tower->SpawnAnimation();
  EXPECT_TRUE(tower->Animator->IsTriggerSet(TroopTowerOfSkullsController::LaunchTrigger));

  Ally(2.5f);
  const float x = tower->Position().x;
  Frames(120);
  EXPECT_FLOAT_EQ(tower->Position().x, x);
  EXPECT_TRUE(tower->CanExecuteSkill());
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
  EXPECT_DOUBLE_EQ(perSwing, engine::Mathf::RoundHalfEven(0.5 * shade->StatsModule->GetStatValue(StatNames::DAMAGE)));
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
  ASSERT_EQ(entries.size(), 2u);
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
  for (Row row : {Row{"JetpackMercenary", 0, true}, Row{"JetpackMercenary", 1, true}, Row{"RobotBossThree", 0, true},
                  Row{"Necro", 0, false}, Row{"SnowBunny", 0, false}}) {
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

TEST_F(TroopRosterTest, TheFireDroppersBombWaitsItsOwnDelayFromWhenItWasBuiltWhileTheDartGoesFirst) {
  TroopController* dropper = Enemy("FireDropper", 5);
  Ally(3);
  auto entries = Entries(*dropper);
  ASSERT_EQ(entries.size(), 2u);
  const double built = engine::Time::time();
  HoldStill(2.8);  // the dart's delay (1.2 s) has passed, the bomb's (3 s) has not
  dropper->RefreshTarget();
  ASSERT_NE(dropper->TargetEnemy.Get(), nullptr);
  EXPECT_TRUE(entries[0].Condition(dropper));
  EXPECT_FALSE(entries[1].Condition(dropper));
  Frames(static_cast<int>((built + 3.05 - engine::Time::time()) * 60) + 1);
  EXPECT_TRUE(entries[1].Condition(dropper));
}

}  // namespace
