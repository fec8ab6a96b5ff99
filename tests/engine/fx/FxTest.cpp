/*
 * Checks particle counts and camera impulses by number, without drawing anything. Time moves only
 * through the steps passed to Simulate, so each count follows from the rate, the lifetime and the
 * cycle's length.
 */
#include <gtest/gtest.h>

#include "engine/fx/CameraImpulse.h"
#include "engine/fx/ParticleSystem.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class FxTest : public testing_support::EngineTest {};

TEST_F(FxTest, ParticlesEmitLiveAndArrive) {
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  // Automatic play is turned off and the system stopped, so that emission starts from zero at
  // Play, after the rate and durations are set.
  ps->playOnAwake = false;
  ps->Stop();
  ps->rateOverTime = 10;
  ps->startLifetime = 0.5f;
  ps->duration = 0.3f;
  int arrived = 0;
  Subscription s = ps->onParticlesArrived.Subscribe([&](int32_t n) { arrived += n; });
  ps->Play();
  ps->Emit(5);
  ps->Simulate(0.2f);
  // 5 from the burst and 10 per second for 0.2 s, which is 2 more.
  EXPECT_EQ(ps->ParticleCount(), 7);
  ps->Simulate(0.2f);  // the cycle ends at 0.3 s: one more particle, then none
  EXPECT_EQ(ps->ParticleCount(), 8);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Simulate(0.2f);
  // At 0.6 s the burst is past its 0.5 s lifetime, but the three particles emitted over time are
  // younger and still alive.
  EXPECT_EQ(arrived, 5) << "the first burst has lived its half second";
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(1);
  EXPECT_EQ(arrived, 8);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(ps->emittedCount, 8);
  ps->maxParticles = 3;
  ps->Emit(10);
  // The cap cuts a burst short instead of refusing it: 3 of the 10 are made.
  EXPECT_EQ(ps->ParticleCount(), 3);
}

TEST_F(FxTest, ImpulsesAreRecordedWithTheirSourceAndForce) {
  GameObject* go = GameObject::Create("shaker");
  go->GetTransform().SetPosition({1, 2, 0});
  auto* source = go->AddComponent<ImpulseSource>();
  source->force = 2;
  source->GenerateImpulse({0, 3, 0});
  ASSERT_EQ(CameraImpulses::Recorded().size(), 1u);
  // The given velocity is scaled by the source's force, 3 * 2 = 6, and the position is that of the
  // source's object.
  EXPECT_EQ(CameraImpulses::Recorded()[0].velocity, (Vector3{0, 6, 0}));
  EXPECT_EQ(CameraImpulses::Recorded()[0].position, (Vector3{1, 2, 0}));
}

}  // namespace
