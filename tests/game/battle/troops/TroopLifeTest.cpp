/*
 * Follows troops through skill order, death, stun, critical hits, knockback and attack timing. The
 * skill order test builds a troop by hand from recording skills, while the others use spawned
 * units and read health, position, events and the battle's totals. Units get a frame or two of
 * combat before their skills are touched, and several tests then switch to the Store state so that
 * walking and attacking do not disturb what is measured. Times are counted in frames of a sixtieth
 * of a second.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/skills/BasicSkill.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;
using Tallowmere::Gameplay::Skills::Skill;

// A skill that writes its name each time it starts, and either completes at
// once or holds the troop until it is released.
class RecordingSkill final : public Skill {
 public:
  // Keeps a reference to the caller's log, not a copy, so the log has to outlive the skill. Here
  // it belongs to the troop that makes the skill.
  RecordingSkill(TroopController& troop, std::string name, bool completesAtOnce, std::vector<std::string>& log)
      : Skill(troop), name_(std::move(name)), completesAtOnce_(completesAtOnce), log_(log) {}
  // Writes the name before completing, so the log shows the order of starts even when the
  // completion leads straight to another skill.
  void Execute(TroopController&, std::function<void()> onComplete) override {
    log_.push_back(name_);
    if (completesAtOnce_)
      onComplete();
    else
      pending_ = std::move(onComplete);
  }
  // The condition always agrees to start, which leaves the list order and a busy troop as the
  // things that decide what runs.
  SkillExecution GetSkillExecution() override { return {[](TroopController*) { return true; }, this}; }
  // Empties the stored callback before calling it, so a new start from inside the call can store
  // its own without being overwritten. Calling this with nothing held throws
  // std::bad_function_call.
  void Release() { std::exchange(pending_, {})(); }

 private:
  std::string name_;
  bool completesAtOnce_;
  std::vector<std::string>& log_;
  std::function<void()> pending_;
};

class ChainTroop final : public TroopController {
 public:
  std::vector<std::string> log;
  // Null until the skill list has been built, so a test runs a frame before using it.
  RecordingSkill* held = nullptr;

 protected:
  // The returned order is what counts, not the order of making. The third skill is always ready
  // yet must not start, because the held one before it occupies the troop and a release begins
  // again at the top of the list.
  std::vector<SkillExecution> GetSkillExecutions() override {
    held = &MakeSkill<RecordingSkill>(*this, "held", false, log);
    return {MakeSkill<RecordingSkill>(*this, "instant", true, log).GetSkillExecution(), held->GetSkillExecution(),
            MakeSkill<RecordingSkill>(*this, "never", true, log).GetSkillExecution()};
  }
};

class TroopLifeTest : public troop_tests::TroopSceneTest {
 protected:
  // A caveman and a grunt in reach of each other, neither able to die or be
  // knocked away, so the caveman attacks on and on.
  struct Duel {
    TroopController* ally;
    TroopController* enemy;
    BasicSkill* skill;  // the caveman's attack
  };
  Duel StartDuel() {
    TroopController* ally = scene->Spawn("Caveman", true, {0, -1, 0});
    TroopController* enemy = scene->Spawn("ZombieGrunt", false, {0.9f, -1, 0});
    for (TroopController* t : {ally, enemy}) t->HealthController()->SetHealth(1e9);
    Frames(2);
    // Comes after the two frames because the skills have to exist before their knockback can be
    // set to zero. The cast below relies on the caveman's first skill being a BasicSkill.
    for (TroopController* t : {ally, enemy}) t->CombatController()->SkillController().SetKnockback(0);
    return {ally, enemy, static_cast<BasicSkill*>(ally->SkillExecutions()->front().Skill)};
  }
};

TEST_F(TroopLifeTest, ASkillThatCompletesAtOnceLetsTheNextStartInTheSameFrame) {
  auto* go = engine::GameObject::Create("Chain");
  go->AddComponent<TroopHealthController>();
  go->AddComponent<TroopCombatController>();
  auto* troop = go->AddComponent<ChainTroop>();
  troop->Initialize(true, nullptr, 1, 1);
  Frame();
  EXPECT_EQ(troop->log, (std::vector<std::string>{"instant", "held"}));
  Frames(3);  // the held skill keeps the troop busy
  EXPECT_EQ(troop->log.size(), 2u);
  troop->held->Release();
  Frame();
  EXPECT_EQ(troop->log, (std::vector<std::string>{"instant", "held", "instant", "held"}));
}

TEST_F(TroopLifeTest, AKilledTroopLeavesItsDeathObjectThenAnnouncesItsRemovalOnceAndPays) {
  TroopController* unit = scene->Spawn("Caveman", true, {-3, -1, 0});
  auto* references = unit->GetComponent<TroopReferenceContainer>();
  if (!references) references = unit->GetGameObject().AddComponent<TroopReferenceContainer>();
  auto* death = engine::GameObject::Create("Death");
  // Starts as an inactive child of the unit, so the check in the killed callback can tell that the
  // death activated it and detached it before the event went out.
  death->GetTransform().SetParent(&unit->GetTransform(), false);
  death->SetActive(false);
  references->deathObjectAllies = death;
  unit->KillValue = 4;

  std::vector<std::string> events;
  auto killed = unit->OnCharacterKilled.Subscribe([&](TroopController*) {
    events.push_back(death->ActiveSelf() && death->GetTransform().Parent() == nullptr ? "killed after death object"
                                                                                       : "killed");
  });
  auto thisKilled = unit->OnThisKilled.Subscribe([&] { events.push_back("this killed"); });
  unit->HealthController()->DamageThis(1e9, 1, nullptr);
  Frames(3);
  EXPECT_TRUE(events.empty()) << "the death waits a tenth of a second";
  // Thirteen frames in all, about 0.22 s, are past the tenth of a second. The exact list also
  // shows that neither event came twice.
  Frames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"killed after death object", "this killed"}));
  EXPECT_EQ(scene->battle.coins, 4);
  EXPECT_TRUE(scene->battle.allies.empty());
  engine::Object::Destroy(death);
}

TEST_F(TroopLifeTest, AStructurePlacedBetweenFightsDrawsItsKillLineWhenCombatBegins) {
  scene->state->SetGameState(State::Store);
  // Inside the view where it is placed; behind the left edge once the camera has moved on by 5.
  TroopController* structure = scene->Spawn("Structure", false, {-7, -1, 0});
  engine::Ref<TroopController> kept(structure);
  // Read while the structure still exists, since it is gone when the damage is compared.
  const int32_t damage = structure->Data.DamageWhenReachingOtherSide;
  Frames(2);
  ASSERT_TRUE(kept);
  auto& camera = scene->camera->cam->GetTransform();
  camera.SetPosition(camera.Position() + engine::Vector3{5, 0, 0});
  Frames(2);
  EXPECT_TRUE(kept) << "outside combat the line is not drawn again";
  scene->state->SetGameState(State::Combat);
  Frames(2);
  EXPECT_FALSE(kept);
  EXPECT_EQ(scene->battle.baseDamage, damage);
}

TEST_F(TroopLifeTest, AStunCancelsTheRunningAttackAndEndsAtTheLatestEndAsked) {
  auto [ally, enemy, skill] = StartDuel();
  ASSERT_TRUE(RunUntil([&] { return skill->IsExecuting(); }, 200));
  ally->Data.StunResistance = 0.5f;
  ally->StunThis(2);  // 1 s
  EXPECT_FALSE(skill->IsExecuting());
  EXPECT_FALSE(ally->CanExecuteSkill());
  scene->state->SetGameState(State::Store);  // no attack starts again, so only the stun decides
  Frames(15);
  ally->StunThis(0.5f);  // 0.25 s, which would end before the first
  // The second stun began at 0.25 s and alone would end at 0.5 s. At 54 frames, 0.9 s, the unit is
  // still held, so the shorter stun did not replace the longer one. Nine more frames reach 1.05 s,
  // past the first stun's end.
  Frames(39);            // 0.9 s into the first stun
  EXPECT_FALSE(ally->CanExecuteSkill());
  Frames(9);
  EXPECT_TRUE(ally->CanExecuteSkill());

  auto* definition = const_cast<ScriptableTroop*>(enemy->Troop);
  // The flag sits on the definition the unit points to, not on the unit, so it is put back
  // afterwards. The check between is an EXPECT, which lets the restoring line run even when it
  // fails.
  definition->_isStunable = false;
  enemy->StunThis(2);
  EXPECT_FALSE(enemy->MovementController()->IsBlockedBy({"Stun"}));
  definition->_isStunable = true;
}

TEST_F(TroopLifeTest, AnAttacksCriticalMultiplierIsAtLeastOneAndACriticalHitHasItsOwnLabel) {
  TroopController* target = scene->Target(3, 1000);
  TroopHealthController* h = target->HealthController();
  TroopCombatController::ApplyAttack(target, 10, false, 0, 0, 0, 0, nullptr, false, std::nullopt, nullptr);
  EXPECT_EQ(h->Health, 990);
  int32_t labels = h->DamageLabelsShown();
  // The sixth argument is the multiplier. Given as 0 above, it still left the full 10 damage, 1000
  // to 990; given as 2 it makes 20, 990 to 970.
  TroopCombatController::ApplyAttack(target, 10, false, 0, 0, 2, 0, nullptr, false, std::nullopt, nullptr);
  EXPECT_EQ(h->Health, 970);
  EXPECT_EQ(h->DamageLabelsShown(), labels + 1);
}

TEST_F(TroopLifeTest, AKnockbackHopsOneHighTowardTheUnitsSideAndStopsOneShortOfTheEdge) {
  TroopController* enemy = scene->Spawn("ZombieGrunt", false, {4, -1, 0});
  Frames(2);
  scene->state->SetGameState(State::Store);
  auto& camera = scene->camera->cam->GetTransform();
  camera.SetPosition(camera.Position() + engine::Vector3{6 - scene->camera->GetRightBound(), 0, 0});
  ASSERT_FLOAT_EQ(scene->camera->GetRightBound(), 6);
  enemy->GetTransform().SetPosition({4, -1, 0});
  // A push of 3 from x 4 would reach 7, but with the right edge at 6 it has to end at 5. After 29
  // frames, 0.48 s, it is still on its way; after 31 it has landed at its old y.
  TroopCombatController::ApplyKnockback(enemy, 3, nullptr, false, std::nullopt);
  float highest = -1;
  for (int i = 0; i < 29; ++i) {
    Frame();
    highest = std::max(highest, enemy->Position().y);
  }
  EXPECT_LT(enemy->Position().x, 5);
  Frames(2);  // 0.5 s
  EXPECT_FLOAT_EQ(enemy->Position().x, 5);
  EXPECT_FLOAT_EQ(enemy->Position().y, -1);
  EXPECT_NEAR(highest, 0, 0.01);
}

TEST_F(TroopLifeTest, WithOneSecondBetweenAttacksACancelAtFourTenthsMovesTheNextStartToOnePointFour) {
  const Duel duel = StartDuel();
  BasicSkill* skill = duel.skill;
  skill->SetDelayBetweenAttacks(1.0f);
  std::vector<double> starts;
  // Compares the state before and after one frame to catch a start, then stores the skill's own
  // attack time. It has to drive the frames throughout, or a start could slip by unrecorded.
  auto recordStart = [&] {
    bool was = skill->IsExecuting();
    Frame();
    if (!was && skill->IsExecuting()) starts.push_back(skill->LastAttackTime());
  };
  while (starts.size() < 2 && engine::Time::time() < 10) recordStart();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[1] - starts[0], 1.0, 1.0 / 60);
  const double t = starts[1];
  while (engine::Time::time() < t + 0.4 - 1e-9) recordStart();
  duel.ally->CancelSkill();
  while (starts.size() < 3 && engine::Time::time() < t + 3) recordStart();
  ASSERT_EQ(starts.size(), 3u);
  // The one-second delay runs anew from the cancel: 0.4 + 1.0 = 1.4 s after the second start,
  // where an undisturbed attack would have come at 1.0 s.
  EXPECT_NEAR(starts[2] - t, 1.4, 1.0 / 60);
}

}  // namespace
