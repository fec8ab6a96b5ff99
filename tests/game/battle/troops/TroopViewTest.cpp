/*
 * Drives troops through public calls such as AddStatus, ChangeSide and DamageThis, then reads what
 * their views display: facing, status markers, ice and stun overlays, health bars and damage
 * labels. Time passes in Frame and Frames, 60 frames to the second, so an expectation with no
 * frame before it demands an immediate reaction. Prefabs are locals built from lambdas and handed
 * over by address, so each must outlive the objects that refer to it. Health bar settings go in
 * between Spawn and the first Frame, and the bar is fetched after that frame.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/battle/flow/scene/HealthBarController.h"
#include "game/battle/troops/effects/FlyingNumber.h"
#include "game/core/pools/ResourceManager.h"
#include "game/battle/troops/effects/StatusDisplayers.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/effects/TroopView.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

class TroopViewTest : public troop_tests::TroopSceneTest {
 protected:
  // The view's yaw in degrees: 0 faces right, 180 faces left.
  static float Facing(TroopController* t) { return t->View()->GetTransform().EulerAngles().y; }
  static StatusDisplayerContainer& Markers(TroopController* t) { return *t->View()->_statusEffectDisplayer; }
  // Reads the feedback object of the two marker types these tests use. Any other type, and a null
  // marker, counts as not shown, because dynamic_cast of a null pointer gives null.
  static bool Shown(AStatusDisplayer* marker) {
    if (auto* possession = dynamic_cast<PossessionStatusDisplayer*>(marker)) return possession->_feedback->ActiveSelf();
    if (auto* slow = dynamic_cast<SlowStatusDisplayer*>(marker)) return slow->_feedback->ActiveSelf();
    return false;
  }
};

// No frame runs anywhere in this test, so a turn that waited for the next update, or was spread
// over several, would fail it.
TEST_F(TroopViewTest, AnAllyFacesRightAnEnemyLeftAndASideChangeTurnsAtOnce) {
  TroopController* ally = scene->Spawn("Caveman", true, {0, -1, 0});
  TroopController* enemy = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  ASSERT_NE(ally->View(), nullptr);
  EXPECT_FLOAT_EQ(Facing(ally), 0);
  EXPECT_FLOAT_EQ(Facing(enemy), 180);
  ally->View()->ForceDirection(false);  // away from its enemies
  EXPECT_FLOAT_EQ(Facing(ally), 180);
  enemy->ChangeSide(true, false);
  EXPECT_FLOAT_EQ(Facing(enemy), 0);
}

// Markers are looked up by the address of the Status, so the same two objects serve for adding,
// looking up and removing.
TEST_F(TroopViewTest, OneStatusShowsItsMarkerTwoTakeTurnsAndRemovingOneLeavesTheOtherShown) {
  TroopController* unit = scene->Spawn("Caveman", true, {0, -1, 0});
  StatusDisplayerContainer& markers = Markers(unit);
  Status slow(StatusType::SLOW), possessed(StatusType::POSSESSION_ENEMY);

  unit->AddStatus(&slow);
  ASSERT_EQ(markers.DisplayerCount(), 1u);
  EXPECT_FALSE(markers.IsCycling());
  EXPECT_TRUE(Shown(markers.DisplayerFor(&slow)));

  unit->AddStatus(&possessed);
  EXPECT_TRUE(markers.IsCycling());
  // Three rounds of 31 frames, a little over half a second each, give the cycle time to move on.
  // Both markers must be visible at each look, not one in place of the other.
  for (int step = 0; step < 3; ++step) {  // every marker fits beside every other
    EXPECT_TRUE(Shown(markers.DisplayerFor(&slow)));
    EXPECT_TRUE(Shown(markers.DisplayerFor(&possessed)));
    Frames(31);
  }

  // An engine Ref tests false once its object is destroyed, which a raw pointer could not tell. It
  // has to be taken before RemoveStatus, while the container can still find the marker.
  engine::Ref<AStatusDisplayer> removed = markers.DisplayerFor(&slow);
  unit->RemoveStatus(&slow);
  Frame();
  EXPECT_FALSE(removed);
  EXPECT_FALSE(markers.IsCycling());
  EXPECT_TRUE(Shown(markers.DisplayerFor(&possessed)));
}

// Two templates are listed for SLOW and none for POSSESSION_ALLY. The counters show which prefab
// was really instantiated, since both would produce the same type of marker.
TEST_F(TroopViewTest, AStatusWithoutATemplateShowsNothingAndTheFirstTemplateOfATypeWins) {
  int32_t firstMade = 0, secondMade = 0;
  engine::Prefab first{"First", [&](engine::GameObject& go) {
                         ++firstMade;
                         go.AddComponent<SlowStatusDisplayer>();
                       }};
  engine::Prefab second{"Second", [&](engine::GameObject& go) {
                          ++secondMade;
                          go.AddComponent<SlowStatusDisplayer>();
                        }};
  engine::Prefab container{"Markers", [&](engine::GameObject& go) {
                             go.AddComponent<StatusDisplayerContainer>()->_displayerPrefabsPerTypes = {
                                 {StatusType::SLOW, &first}, {StatusType::SLOW, &second}};
                           }};
  auto* markers = engine::Instantiate(container)->GetComponent<StatusDisplayerContainer>();
  TroopController* unit = scene->Spawn("Caveman", true, {0, -1, 0});
  // This container stands apart from the one in the unit's own view. It is bound to the unit
  // before the statuses are added, so that their arrival reaches it.
  markers->Init(*unit, *unit->View(), {0, 1});
  Status slow(StatusType::SLOW), possessed(StatusType::POSSESSION_ALLY);
  unit->AddStatus(&slow);
  unit->AddStatus(&possessed);
  EXPECT_EQ(firstMade, 1);
  EXPECT_EQ(secondMade, 0);
  // A status type with no template gives a null lookup and a logged error, while the slow marker
  // made before it is unaffected.
  EXPECT_EQ(markers->DisplayerFor(&possessed), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No status marker"));
}

TEST_F(TroopViewTest, MarkersSitAboveTheTroopAndAStatusShownTwiceKeepsItsOneMarker) {
  engine::Prefab slowMarker{"Slow", [](engine::GameObject& go) { go.AddComponent<SlowStatusDisplayer>(); }};
  engine::Prefab container{"Markers", [&](engine::GameObject& go) {
                             auto* markers = go.AddComponent<StatusDisplayerContainer>();
                             markers->_displayerPrefabsPerTypes = {{StatusType::SLOW, &slowMarker}};
                             markers->_additionalOffset = {0.5f, 0.25f};
                             // The parent is a separate child object, so the test can tell markers
                             // placed under it from markers placed directly under the container.
                             markers->_statusEffectParent =
                                 &engine::GameObject::Create("Parent", &go.GetTransform())->GetTransform();
                           }};
  auto* markers = engine::Instantiate(container)->GetComponent<StatusDisplayerContainer>();
  TroopController* unit = scene->Spawn("Caveman", true, {0, -1, 0});
  markers->Init(*unit, *unit->View(), {0, 1});
  Status slow(StatusType::SLOW);
  unit->AddStatus(&slow);
  AStatusDisplayer* marker = markers->DisplayerFor(&slow);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetTransform().Parent(), markers->_statusEffectParent.Get());
  // The offset given to Init and the container's additional offset add up: (0, 1) + (0.5, 0.25) =
  // (0.5, 1.25), measured from the parent.
  EXPECT_EQ(marker->GetTransform().LocalPosition(), engine::Vector3(0.5f, 1.25f, 0));

  // Raising the event by hand announces the same status a second time without going through
  // AddStatus. The container must keep the first marker, not build another that nothing would look
  // up.
  unit->OnStatusAdded.Invoke(&slow);
  EXPECT_EQ(markers->DisplayerCount(), 1u);
  EXPECT_EQ(markers->DisplayerFor(&slow), marker);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Status is already being displayed 2"));
}

// The freeze lasts 1 s (60 frames) and the stun 0.5 s (30 frames). At frame 40 the stun has run
// out and the freeze has not; at frame 70 both have. The different lengths show that neither
// overlay depends on the other's timer.
TEST_F(TroopViewTest, TheIceOverlayShowsWhileFrozenAndTheStunMarkerWhileStunned) {
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  TroopReferenceContainer* references = unit->ReferenceContainer();
  ASSERT_NE(references, nullptr);
  unit->FreezeThis(1);
  unit->StunThis(0.5f);
  EXPECT_TRUE(references->freezeObject->GetGameObject().ActiveSelf());
  EXPECT_TRUE(references->stunnedObject->ActiveSelf());
  Frames(40);
  EXPECT_TRUE(references->freezeObject->GetGameObject().ActiveSelf());
  EXPECT_FALSE(references->stunnedObject->ActiveSelf());
  Frames(30);
  EXPECT_FALSE(references->freezeObject->GetGameObject().ActiveSelf());
}

}  // namespace

namespace {

using HealthBarTest = TroopViewTest;

const engine::Color kAlly{0, 1, 0, 1}, kEnemy{1, 0, 0, 1};

// Builds the smallest bar the controller can drive: a canvas on the root and one child image for
// each fill. The inner lambda borrows root by reference, which is sound because it is used only
// while the prefab is being built.
engine::Prefab BarTemplate() {
  return {"Bar", [](engine::GameObject& root) {
            auto* bar = root.AddComponent<HealthBarController>();
            bar->canvas = root.AddComponent<engine::Canvas>();
            auto fill = [&root](const char* name) {
              return engine::GameObject::CreateWith<engine::RectTransform>(name, &root.GetTransform())
                  ->AddComponent<engine::Image>();
            };
            bar->healthImage = fill("Health");
            bar->damageImage = fill("Damage");
            bar->healingImage = fill("Healing");
            bar->shieldingImage = fill("Shield");
            bar->alliedHealthColor = kAlly;
            bar->enemyHealthColor = kEnemy;
          }};
}

TEST_F(HealthBarTest, AHitShowsAtOnceAndTheDamageFillTrailsThenCatchesUpAtFourTimesASecond) {
  engine::Prefab bar = BarTemplate();
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  TroopHealthController* health = unit->HealthController();
  // The bar is created from this prefab during the first frame, so the override has to be in place
  // before it.
  health->healthBarPrefabOverride = &bar;
  Frame();
  HealthBarController* shown = health->HealthBar();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->healthImage->color, kEnemy);
  // Sets the maximum as well as the current health, which makes the later fill 60 / 100 = 0.6.
  health->SetHealth(100);
  Frame();
  health->DamageThis(40.8, 1, nullptr);  // 59.2 shows as 60
  EXPECT_DOUBLE_EQ(shown->Health(), 60);
  EXPECT_FLOAT_EQ(shown->healthImage->fillAmount, 0.6f);
  // The damage fill waits about half a second before moving: at 29 frames (0.48 s) it is still
  // full, and at 31 frames (0.52 s) it has begun to fall.
  Frames(29);
  EXPECT_FLOAT_EQ(shown->damageImage->fillAmount, 1.0f);
  Frames(2);
  const float before = shown->DamageFill();
  EXPECT_LT(before, 1.0f);
  Frame();
  // One frame closes 4 / 60, or 1/15, of the remaining gap. From a fill of 1.0 the gap is 0.4, so
  // the first step would take off about 0.027.
  EXPECT_NEAR(shown->DamageFill(), before - (before - 0.6f) * 4 / 60, 1e-5f);  // 4 x the frame time of the gap
  // After 120 more frames the gap is scaled by (14/15)^120, about 0.00025. It shrinks by a share
  // of itself, not a fixed amount, hence the tolerance below.
  Frames(120);
  EXPECT_NEAR(shown->DamageFill(), 0.6f, 0.01f);

  unit->ChangeSide(true, false);
  EXPECT_EQ(shown->healthImage->color, kAlly);
}

// A hidden bar still exists: HealthBar() is used right after the first frame and only Shown() is
// false. Both changes are expected without a frame in between.
TEST_F(HealthBarTest, ABarHiddenByDefaultShowsOnTheFirstHitAndHidesAgainAtFullHealth) {
  engine::Prefab bar = BarTemplate();
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  TroopHealthController* health = unit->HealthController();
  health->healthBarPrefabOverride = &bar;
  health->healthBarEnabledByDefault = false;
  Frame();
  HealthBarController* shown = health->HealthBar();
  EXPECT_FALSE(shown->Shown());
  health->DamageThis(1, 1, nullptr);
  EXPECT_TRUE(shown->Shown());
  // Healing by the whole maximum exceeds the 1 point lost, so the unit is certain to end at full
  // health.
  health->HealThis(health->MaxHealth, false);
  EXPECT_FALSE(shown->Shown());
}

TEST_F(HealthBarTest, ABarOfNoMaximumShowsAnEmptyFillNotNaN) {
  engine::Prefab bar = BarTemplate();
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  unit->HealthController()->healthBarPrefabOverride = &bar;
  Frame();
  // With a maximum of 0 the plain ratio would be 0 / 0, which is NaN. NaN equals nothing, so the
  // comparison with 0 below would catch it.
  unit->HealthController()->SetHealth(0);
  Frame();
  EXPECT_EQ(unit->HealthController()->HealthBar()->healthImage->fillAmount, 0);
}

TEST_F(HealthBarTest, DamageLabelsStrayAlongTheBarOrFloatHalfAUnitAboveABarlessUnit) {
  engine::Prefab number{"Number", [](engine::GameObject& root) { root.AddComponent<FlyingNumber>(); }};
  engine::Prefab pools{"Resources", [&number](engine::GameObject& root) {
                         // Both pool names share one prefab, so a critical label is recognised by
                         // the list it is in, not by its type.
                         root.AddComponent<Tallowmere::Managers::ResourceManager>()->pools = {{"DamageNumber", &number, 4, nullptr},
                                                                                               {"DamageNumberCrit", &number, 4, nullptr}};
                       }};
  auto* resources = engine::Instantiate<Tallowmere::Managers::ResourceManager>(pools);
  engine::Prefab bar = BarTemplate();
  TroopController* barred = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  barred->HealthController()->healthBarPrefabOverride = &bar;
  barred->HealthController()->topObjectsOffset = {0, 1.2f, 0};
  TroopController* barless = scene->Spawn("ZombieGrunt", false, {5, -1, 0});
  barless->HealthController()->doSpawnHealthBar = false;
  Frame();
  ASSERT_NE(barred->HealthController()->HealthBar(), nullptr);

  // Takes the last entry of the critical list as the label just opened, so it must be called
  // straight after the hit it is meant to examine.
  auto newestLabel = [resources] { return resources->GetObjectReferenceList("DamageNumberCrit").back()->GetTransform().Position(); };
  std::vector<float> strays;
  for (int i = 0; i < 6; ++i) {
    barred->HealthController()->DamageThis(1, 2, nullptr);  // a critical hit opens a label each time
    // Inside the loop, bar is the position of the health bar and hides the prefab of the same
    // name.
    engine::Vector3 at = newestLabel(), bar = barred->HealthController()->HealthBar()->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.y, bar.y + 0.1f);
    // The small allowance covers float rounding, as the stray is recovered by subtracting two
    // positions near x = 3.
    EXPECT_LE(std::abs(at.x - bar.x), TroopHealthController::LabelJitter + 1e-6f);
    strays.push_back(at.x - bar.x);
  }
  // Six identical strays would satisfy the limit above, so this also requires that they differ.
  EXPECT_GT(*std::max_element(strays.begin(), strays.end()), *std::min_element(strays.begin(), strays.end()));

  barless->HealthController()->DamageThis(1, 2, nullptr);
  // Without a bar there is no stray, so the match is exact. It is measured from the unit's current
  // position, not its spawn point, as a frame has run since.
  EXPECT_EQ(newestLabel(), barless->Position() + engine::Vector3(0, 0.5f, 0));
}

}  // namespace
