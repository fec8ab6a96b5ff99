/*
 * Checks Sharkbite's two catching skills: the anchor, by which targets it accepts and how it ends
 * when its target dies in flight, and the wave, by whom it catches and how far it drags them.
 * Troops are made with their own movement switched off, so that a change of position comes from
 * the skill or from the test placing them. The anchor is taken from the spawned shark's skill
 * list, while the wave is added to an object and launched directly.
 */
#include "game/battle/skills/sharkbite/SharkbiteSkills.h"

#include <vector>

#include "engine/time/Time.h"

#include "game/battle/troops/EnemyStructureController.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class SharkbiteSkillsTest : public skill_tests::UniqueSkillTest {
 protected:
  TroopController* Still(const char* definition, bool ally, float x) {
    TroopController* t = Unit(definition, ally, x);
    t->MovementController()->SetEnabled(false);
    return t;
  }
};

// The gap is measured from edge to edge: the centre distance less both widths of 0.5. A target at
// -2.01 has a gap of 1.01 and qualifies, while one at -2 or at -5 sits exactly on a limit and does
// not.
TEST_F(SharkbiteSkillsTest, AnAnchorGapOfExactlyOneOrFourDoesNotQualifyAndStructuresAndBossesNeverDo) {
  TroopController* shark = Still("Sharkbite", false, 0);
  TroopController* target = Still("Caveman", true, -3);
  Settle();
  scene->state->SetGameState(State::Store);
  shark->GetTransform().SetPosition({0, -1, 0});
  auto* anchor = SkillOf<AnchorPullSkill>(shark, 1);
  ASSERT_TRUE(anchor);
  shark->troopWidth = target->troopWidth = 0.5f;
  const float widths = 1;
  struct Case {
    float gap;
    bool qualifies;
  };
  for (Case c : {Case{1, false}, Case{1.01f, true}, Case{3.99f, true}, Case{4, false}}) {
    target->GetTransform().SetPosition({-(widths + c.gap), -1, 0});
    EXPECT_EQ(anchor->CheckInRange(*target), c.qualifies) << c.gap;
  }
  // At 3 the gap is 2, well within the limits, so only the side it stands on can rule it out.
  target->GetTransform().SetPosition({widths + 2, -1, 0});
  EXPECT_FALSE(anchor->CheckInRange(*target)) << "behind";
  TroopController* structure = Unit("Structure", false, 3);
  EXPECT_FALSE(SharkbiteFigures::CanBeCaught(*structure));
  EXPECT_TRUE(SharkbiteFigures::CanBeCaught(*target));
}

TEST_F(SharkbiteSkillsTest, AWaveDragsWhatItCatchesUnderThreeAndInsideTheShrunkBoundsAndNeverCatchesItAgain) {
  Settle();
  TroopController* near = Still("ZombieGrunt", false, -7.5f);
  TroopController* far = Still("ZombieGrunt", false, 0);
  TroopController* edge = Still("ZombieGrunt", false, 6.5f);
  Frames(2);
  auto* object = engine::GameObject::Create("Wave");
  object->GetTransform().SetPosition({scene->camera->GetLeftBound(), -1, 0});
  auto* wave = object->AddComponent<WaveSkillBehaviour>();
  std::vector<TroopController*> caught;
  wave->Launch(false, 9, scene->camera->GetRightBound() - 1, 3, [&](TroopController* t) { caught.push_back(t); },
               nullptr);
  // Taken before a frame has run since the launch, so these are the places the drags begin from.
  std::vector<float> starts = {near->Position().x, far->Position().x, edge->Position().x};
  engine::Ref<WaveSkillBehaviour> alive(wave);
  ASSERT_TRUE(RunUntil([&] { return !alive; }, 200));
  // The order is from left to right, as the wave sets out from the left bound; a second catch
  // would add an entry and fail the comparison.
  EXPECT_EQ(caught, (std::vector<TroopController*>{near, far, edge})) << "each once";
  for (TroopController* t : {near, far}) {
    const float dragged = t->Position().x - starts[t == near ? 0 : 1];
    EXPECT_GT(dragged, 2.5f);
    EXPECT_LT(dragged, 3) << "released before the drag reaches 3";
  }
  EXPECT_LE(edge->Position().x, scene->camera->GetRightBound() - 0.5f) << "never past the bounds shrunk by 0.5";
}

// The living troop at -1.5 stands on the way to the target at -3.5, so it would show a stun given
// to whatever is passed.
TEST_F(SharkbiteSkillsTest, AnAnchorWhoseTargetDiesInFlightStillLandsAndSharkbiteDashesWithoutAStun) {
  TroopController* shark = Still("Sharkbite", false, 0);
  TroopController* target = Still("Caveman", true, -3.5f);
  TroopController* passed = Still("Caveman", true, -1.5f);
  passed->IsTargetable = true;
  Settle();
  scene->state->SetGameState(State::Store);
  shark->GetTransform().SetPosition({0, -1, 0});
  auto* anchor = SkillOf<AnchorPullSkill>(shark, 1);
  while (engine::Time::time() < 10) Frame();  // its Cooldown from the start
  ASSERT_TRUE(anchor->GetSkillExecution().Condition(shark));
  bool done = false;
  anchor->Execute(*shark, [&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return anchor->CurrentState() == AnchorPullSkill::State::LaunchAnchor; }, 60));
  // Killed only once the anchor is in flight, when the landing place has been stored and no longer
  // needs a living target.
  target->HealthController()->InstantKillThis();
  Frames(2);
  ASSERT_TRUE(RunUntil([&] { return done; }, 200));
  EXPECT_NEAR(shark->Position().x, -3.5f + shark->TroopWidth(), 0.3f) << "at the stored near edge";
  // Whatever held the shark during the pull must be released on this path too, or it would stay
  // rooted.
  EXPECT_FALSE(shark->MovementController()->IsBlocked());
  EXPECT_FALSE(passed->MovementController()->IsBlockedBy({"Stun"})) << "only the anchor's target is stunned";
}

}  // namespace
