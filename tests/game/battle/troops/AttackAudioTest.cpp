// The basic attacks sound their troop's hit sources.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/kinds/TroopKinds.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

// An ally far from a sturdy enemy: nothing reaches the other by itself, and
// once the skill lists are built the fight pauses, so only the test attacks.
class AttackAudioTest : public troop_tests::TroopSceneTest {
 protected:
  // Two frames pass before the state becomes Store because the skill list that First reads is
  // built in those frames. The target is picked by hand afterwards, as the tests call the
  // attacker's skills directly instead of waiting for a fight.
  void Arrange(const char* ally) {
    attacker = scene->Spawn(ally, true, {-4, -1, 0});
    target = scene->Spawn("ZombieGrunt", false, {4, -1, 0}, 1e6);
    ASSERT_NE(attacker, nullptr);
    ASSERT_NE(target, nullptr);
    Frames(2);
    scene->state->SetGameState(State::Store);
    attacker->TargetEnemy = target;
  }
  // Reads the front of the skill list, so it may be called only after Arrange, when that list has
  // an entry. A front skill of another type gives null, which is why tests assert the result
  // before using it.
  template <class Skill>
  Skill* First() const {
    return dynamic_cast<Skill*>(attacker->SkillExecutions()->front().Skill);
  }
  // Counts since the source was made, not since the last call, so expected numbers in these tests
  // are running totals. A null variable counts as 0.
  static size_t Plays(AudioSourceVariable* sound) { return sound ? sound->source->Plays().size() : 0; }
  // Every sound recorded anywhere in the scene.
  static size_t AllPlays() {
    size_t n = 0;
    for (engine::AudioSource* s : engine::Object::FindObjectsOfType<engine::AudioSource>(true)) n += s->Plays().size();
    return n;
  }

  TroopController* attacker = nullptr;
  TroopController* target = nullptr;
};

// A critical hit replaces the basic sound instead of adding to it. The totals go from 1 and 0
// after a plain hit to 1 and 1 after a critical one, then to 2 and 1 after another plain hit.
TEST_F(AttackAudioTest, AMeleeHitSoundsTheBasicSourceAndACriticalHitTheCriticalOne) {
  Arrange("Caveman");
  auto* audio = dynamic_cast<IAttackAudioProvider*>(attacker);
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->BasicHitAttackSource(), nullptr);
  ASSERT_NE(audio->CriticalHitAttackSource(), nullptr);
  auto* melee = First<BasicMeleeSkill>();
  ASSERT_NE(melee, nullptr);
  struct Case {
    float critChance;
    size_t basic, critical;  // plays so far
  };
  for (Case c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{0, 2, 1}}) {
    // A chance of 0 or 1 settles the critical roll beforehand, so no random stream has to be
    // seeded for the expected counts to hold.
    melee->SetCritChance01(c.critChance);
    melee->ApplyAttack(*target);
    EXPECT_EQ(Plays(audio->BasicHitAttackSource()), c.basic) << c.critChance;
    EXPECT_EQ(Plays(audio->CriticalHitAttackSource()), c.critical) << c.critChance;
  }
}

// Unlike a melee hit, a critical shot uses both sources: the basic one at launch and the critical
// one at impact. Two shots, only the first of them critical, therefore end at 2 basic plays and 1
// critical play.
TEST_F(AttackAudioTest, AShotSoundsWhenItLeavesAndACriticalShotAgainWhenItLands) {
  Arrange("Viking");
  auto* audio = dynamic_cast<IAttackAudioProvider*>(attacker);
  ASSERT_NE(audio, nullptr);
  auto* ranged = First<BasicRangedSkill>();
  ASSERT_NE(ranged, nullptr);
  int hits = 0;
  // Landings are counted through the skill's own event, since DelayShoot returns while the shot is
  // still on its way.
  auto landed = ranged->OnCharacterAttacked.Subscribe([&](TroopController*, double) { ++hits; });

  ranged->DelayShoot(-1, /*isCrit=*/true);
  EXPECT_EQ(Plays(audio->BasicHitAttackSource()), 1u);
  EXPECT_EQ(Plays(audio->CriticalHitAttackSource()), 0u);  // not before it lands
  // Gives the shot up to 240 frames to land. Without a landing the count below would mean nothing,
  // so the test stops here.
  ASSERT_TRUE(RunUntil([&] { return hits == 1; }, 240));
  EXPECT_EQ(Plays(audio->CriticalHitAttackSource()), 1u);

  ranged->DelayShoot(-1, /*isCrit=*/false);
  // The critical count is compared only after this landing, because a wrong critical sound would
  // be played at impact and an earlier check would miss it.
  ASSERT_TRUE(RunUntil([&] { return hits == 2; }, 240));
  EXPECT_EQ(Plays(audio->BasicHitAttackSource()), 2u);
  EXPECT_EQ(Plays(audio->CriticalHitAttackSource()), 1u);
}

TEST_F(AttackAudioTest, HeadlessHitsRecordNoSound) {
  Arrange("Caveman");
  engine::AudioSource::SetOutputEnabled(false);
  auto* melee = First<BasicMeleeSkill>();
  for (float critChance : {0.0f, 1.0f}) {
    melee->SetCritChance01(critChance);
    melee->ApplyAttack(*target);
  }
  // One count at the end covers both the plain and the critical hit, as recorded plays add up.
  EXPECT_EQ(AllPlays(), 0u);
}

// A kind without hit sounds doesn't implement the provider interface at all, so the cast gives
// null and there is no source to ask. Silence is therefore checked over the whole scene.
TEST_F(AttackAudioTest, AKindWithoutHitSoundsIsSilent) {
  Arrange("Spartan");
  EXPECT_EQ(dynamic_cast<IAttackAudioProvider*>(attacker), nullptr);
  auto* melee = First<BasicMeleeSkill>();
  ASSERT_NE(melee, nullptr);
  for (float critChance : {0.0f, 1.0f}) {
    melee->SetCritChance01(critChance);
    melee->ApplyAttack(*target);
  }
  EXPECT_EQ(AllPlays(), 0u);
}

TEST_F(AttackAudioTest, OnlyTheKindsWithHitSoundsProvideThem) {
  struct Case {
    const char* kind;
    bool sounds;
  };
  const Case cases[] = {
      {"TroopCavemanController", true},          {"TroopVikingController", true},
      {"TroopTribeController", true},            {"TroopSimpleMeleeController", true},
      {"TroopBoneArcherController", true},       {"TroopHatredController", true},
      {"TroopShamanController", true},           {"TroopChompyController", true},
      {"TroopForestGuardianController", true},   {"TroopWolfBossController", true},
      {"TroopSpartanController", false},         {"TroopKingMonkeyController", false},
      {"TroopDraculaBatController", false},      {"TroopLittleMonsterController", false},
      {"TroopMushroomController", false},        {"TroopTheCountSkeletonController", false},
      {"TroopWhisperController", false},         {"TroopBigCheeseController", false},
      {"TroopFrankenstein", false},              {"TroopKingRatController", false},
      {"TroopDummyTargetController", false},     {"TroopStructureController", false},
      {"TroopNinjaController", false},           {"TroopMossQueenController", false},
      {"TroopTheCountController", false},        {"TroopFireDropperController", true},
      {"TroopJetpackMercenary", true},           {"TroopShadeController", true},
      {"TroopSnowBunnyController", true},        {"TroopFrostQueenController", true},
      {"TroopRobotBossThreeController", true},   {"TroopCthulhuController", false},
      {"TroopDraculaBossController", false},     {"TroopFireflyController", false},
      {"TroopIceWallController", false},         {"TroopMechaFairy", false},
      {"TroopNecroController", false},           {"TroopTowerOfSkullsController", false},
  };
  // Inactive: the kinds are only looked at, never woken.
  engine::GameObject* holder = engine::GameObject::Create("Kinds");
  // Has to come before the loop, so that each kind is added below a parent that is already
  // inactive.
  holder->SetActive(false);
  for (const Case& c : cases) {
    const TroopKinds::KindFactory addKind = TroopKinds::FindKind(c.kind);
    // A name that isn't registered gives a null factory, and calling it on the next line would
    // crash the run instead of naming the kind.
    ASSERT_NE(addKind, nullptr) << c.kind;
    TroopController* troop = addKind(*engine::GameObject::Create(c.kind, &holder->GetTransform()));
    ASSERT_NE(troop, nullptr) << c.kind;
    EXPECT_EQ(dynamic_cast<IAttackAudioProvider*>(troop) != nullptr, c.sounds) << c.kind;
  }
}

}  // namespace
