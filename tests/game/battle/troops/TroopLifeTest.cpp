#include <functional>
#include <string>
#include <vector>

#include "engine/time/Time.h"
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
  RecordingSkill(TroopController& troop, std::string name, bool completesAtOnce, std::vector<std::string>& log)
      : Skill(troop), name_(std::move(name)), completesAtOnce_(completesAtOnce), log_(log) {}
  void Execute(TroopController&, std::function<void()> onComplete) override {
    log_.push_back(name_);
    if (completesAtOnce_)
      onComplete();
    else
      pending_ = std::move(onComplete);
  }
  SkillExecution GetSkillExecution() override { return {[](TroopController*) { return true; }, this}; }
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
  RecordingSkill* held = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override {
    held = &MakeSkill<RecordingSkill>(*this, "held", false, log);
    return {MakeSkill<RecordingSkill>(*this, "instant", true, log).GetSkillExecution(), held->GetSkillExecution(),
            MakeSkill<RecordingSkill>(*this, "never", true, log).GetSkillExecution()};
  }
};

class TroopLifeTest : public troop_tests::TroopSceneTest {};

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

}  // namespace
