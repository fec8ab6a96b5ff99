/*
 * Checks how a spinner turns, pushes its neighbours and is braked by those pushes. Each step
 * advances the rotation by the current speed, and each tooth position passed on the way pushes the
 * gear on that side: up at 0 degrees, right at 90, down at 180, left at 270. A push that meets a
 * gear adds slowdown, which fades with time. Some tests run whole frames, while others set the
 * rotation and call SimulationStep with one long step to control exactly which teeth are passed.
 */
#include "game/battle/board/GearSpinnerController.h"

#include <gtest/gtest.h>

#include "game/battle/board/BoardTest.h"

using testing_support::BoardTest;

TEST_F(BoardTest, DefaultSpinnerTurnsNinetyDegreesPerSecondAndPushesItsRightNeighbourAtOneSecond) {
  Build(3, 3);
  SetState(GameState::Combat);
  GearSpinnerController* spinner = Spinner(1, 1);
  GearController* right = Place("Board/Gears/GearProductionOne", 2, 1);
  Settle();
  spinner->SetRotation(0);
  const float start = right->TargetRotation;
  // At 90 degrees per second and 60 frames a second the tooth reaches 90 degrees on frame 60, so
  // 59 frames must leave the neighbour still.
  Frames(59);
  EXPECT_EQ(right->TargetRotation, start);
  Frame();
  EXPECT_NEAR(right->TargetRotation - start, -44.6f, 1e-4f);  // the spinner turns it clockwise
  EXPECT_NEAR(spinner->CurrentRotation(), 90, 1e-3f);
  // The push braked the spinner a little.
  EXPECT_GT(spinner->NetRotationSlowdown(), 0);
}

TEST_F(BoardTest, SpinnerSpeedDecaysInTheFightFromItsDelay) {
  Build(3, 3);
  SetState(GameState::Combat);
  GearSpinnerController* spinner = Spinner(1, 1);
  spinner->rotationSpeedPerSecondMin = 45;
  Settle();
  Seconds(10);
  // The speed holds at 90 for ten seconds, then falls evenly to 45 over thirty: 67.5 at 25 seconds
  // and 45 at 40.
  EXPECT_FLOAT_EQ(spinner->CurrentRotationSpeed(), 90);
  Seconds(15);
  EXPECT_NEAR(spinner->CurrentRotationSpeed(), 67.5f, 0.1f);
  Seconds(15);
  EXPECT_NEAR(spinner->CurrentRotationSpeed(), 45, 1e-3f);
  SetState(GameState::Store);  // every state change restarts the decay
  EXPECT_FLOAT_EQ(spinner->CurrentRotationSpeed(), 90);
}

TEST_F(BoardTest, SpinnerCrossingZeroPushesTheUpperToothOnly) {
  Build(3, 3);
  GearSpinnerController* spinner = Spinner(1, 1);
  GearController* up = Place("Board/Gears/GearProductionOne", 1, 0);
  GearController* right = Place("Board/Gears/GearProductionOne", 2, 1);
  Settle();
  spinner->SetRotation(350);
  const float upBefore = up->TargetRotation, rightBefore = right->TargetRotation;
  // Twenty degrees from 350 end at 370, which wraps to 10. The step passes 0, where the upper
  // tooth is, and stops short of 90; comparing bare angles without the wrap would miss the push.
  spinner->SimulationStep(20.0f / 90.0f);
  EXPECT_NEAR(spinner->CurrentRotation(), 10, 1e-3f);
  EXPECT_NE(up->TargetRotation, upBefore);
  EXPECT_EQ(right->TargetRotation, rightBefore);
}

TEST_F(BoardTest, SpinnerCountsEveryToothOfALongStep) {
  // A step of 400 degrees from 60 passes the right tooth twice and every other tooth once.
  Build(3, 3);
  GearSpinnerController* spinner = Spinner(1, 1);
  GearController* neighbours[] = {Place("Board/Gears/GearProductionOne", 1, 0),
                                  Place("Board/Gears/GearProductionOne", 2, 1),
                                  Place("Board/Gears/GearProductionOne", 1, 2),
                                  Place("Board/Gears/GearProductionOne", 0, 1)};
  std::vector<int> pushes(4, 0);
  std::vector<engine::Subscription> subscriptions;
  for (int i = 0; i < 4; ++i)
    subscriptions.push_back(neighbours[i]->OnGearRotated.Subscribe([&pushes, i](GearController*) { ++pushes[i]; }));
  Settle();
  spinner->SetRotation(60);
  // The step runs from 60 to 460 and passes 90, 180, 270, 360 and 450. Both 90 and 450 belong to
  // the right tooth, and 460 wraps to 100.
  spinner->SimulationStep(400.0f / 90.0f);
  EXPECT_EQ(pushes, (std::vector<int>{1, 2, 1, 1}));
  EXPECT_NEAR(spinner->CurrentRotation(), 100, 1e-3f);
}

TEST_F(BoardTest, PushesToNothingDoNotBrakeAndQuickPushesBrakeToAFifth) {
  Build(3, 3);
  GearSpinnerController* spinner = Spinner(1, 1);
  Settle();
  Seconds(2);
  EXPECT_EQ(spinner->NetRotationSlowdown(), 0);
  // Four hits with no time between them leave no chance to fade, so the slowdown builds up to its
  // limit.
  spinner->OnGearHit();
  spinner->OnGearHit();
  spinner->OnGearHit();
  spinner->OnGearHit();
  EXPECT_FLOAT_EQ(spinner->NetRotationSlowdown(), 90);  // never above the base speed
  Frame();
  // Braking is min(90, 0.8 x 90) = 72: the spinner keeps 18 degrees per second.
  EXPECT_NEAR(spinner->LastAdvance(), 18.0f / 60, 1e-4f);
  // One frame fades 90 / 60 = 1.5, so 90 becomes 88.5.
  EXPECT_NEAR(spinner->NetRotationSlowdown(), 88.5f, 1e-3f);  // fading at 90 per second
}

TEST_F(BoardTest, FullPowerTriplesTheSpeedForItsDurationThenEasesBack) {
  Build(3, 3);
  GearSpinnerController* spinner = Spinner(1, 1);
  Settle();
  // The burst lasts 5 seconds at 3 times the speed, so the limit is 3 x 90 = 270 degrees per
  // second.
  board->ActivateSpeedBurst(5, 3);
  EXPECT_TRUE(spinner->FullPowerActive());
  Seconds(4.9);
  // LastAdvance is degrees per frame, so times 60 it is a speed per second.
  EXPECT_GT(spinner->LastAdvance() * 60, 250);
  EXPECT_LE(spinner->LastAdvance() * 60, 270 + 1e-3);
  Seconds(0.2);
  EXPECT_FALSE(spinner->FullPowerActive());
  Seconds(10);
  // The extra speed does not have to vanish when the burst ends; ten seconds later it must be gone
  // to within 0.1.
  EXPECT_NEAR(spinner->LastAdvance() * 60, 90, 0.1);
}

TEST_F(BoardTest, SpeedBoostMultipliesTheSpinner) {
  Build(3, 3);
  GearSpinnerController* spinner = Spinner(1, 1);
  context.speedBoost = 2;
  Settle();
  Frame();
  // A boost of 2 doubles the base speed of 90.
  EXPECT_NEAR(spinner->LastAdvance() * 60, 180, 1e-3);
}
