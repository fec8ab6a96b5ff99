/*
 * Drops boxes of different mass and speed onto a conveyor belt and checks that each ends up at the
 * belt's own pace without spin. For every case a twin body far above the belt serves as the
 * control, as it must keep its starting speed.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/ConveyerController.h"

namespace {

using testing_support::BoardTest;

class ConveyorTest : public BoardTest {
 protected:
  // A weightless-floating box of `side` (mass side squared) at `position`, moving.
  static engine::Rigidbody2D* Body(engine::Vector2 position, float side, engine::Vector2 velocity) {
    auto* go = engine::GameObject::Create("Body");
    go->GetTransform().SetPosition(position);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({side, side});
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity(velocity);
    // The spin gives the belt something to stop; without it the check for zero would prove
    // nothing.
    body->SetAngularVelocity(90);
    return body;
  }
};

TEST_F(ConveyorTest, EveryBodyOnTheBeltStopsSpinningAndMovesAtItsPaceWhateverItsMass) {
  engine::GameObject* belt = engine::Instantiate(*engine::Templates::Find("Board/Pieces/Conveyor"));
  const engine::Vector2 pace = belt->GetComponent<ConveyerController>()->forceVector;
  ASSERT_GT(pace.x, 0);  // the belt is 0.5 high: its top at 0.25
  Frame();
  struct Case {
    float side;  // a quarter-unit body would swing ever faster under unscaled impulses
    engine::Vector2 velocity;
  };
  // The sides give masses of 1, 0.25 and 4, starting at rest, against the belt and along it.
  for (const Case& c : {Case{1, {0, 0}}, Case{0.5f, {-3, 0}}, Case{2, {4, 0}}}) {
    // The box's bottom lies at 0.24, just inside the belt's top at 0.25, so they touch from the
    // first step. A side of 0.5 puts the centre at 0.49.
    engine::Rigidbody2D* body = Body({0, 0.24f + c.side / 2}, c.side, c.velocity);
    engine::Rigidbody2D* apart = Body({0, 10}, c.side, c.velocity);
    Frames(3);
    EXPECT_NEAR(body->Velocity().x, pace.x, 1e-3f) << c.side;
    EXPECT_NEAR(body->Velocity().y, pace.y, 1e-3f) << c.side;
    EXPECT_NEAR(body->AngularVelocity(), 0, 1e-3f) << c.side;
    EXPECT_NEAR(apart->Velocity().x, c.velocity.x, 1e-3f) << c.side;
    // Both bodies go before the next case, or its boxes would appear on top of them.
    engine::Object::Destroy(&body->GetGameObject());
    engine::Object::Destroy(&apart->GetGameObject());
    Frame();
  }
}

}  // namespace
