/*
 * Exercises PoolSystem, which keeps one pool per prefab with a holder object, a list of parked
 * instances and a list of delayed despawns. Despawn deactivates an instance and moves it under the
 * holder; Spawn takes a parked one back and restores its position, scale and parent. The static
 * calls work through a PoolSystem component, so the fixture creates one first, and the last test
 * shows what happens without it.
 */
#include "game/core/pools/PoolSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

using ObjectPooling::PoolSystem;

class Marker : public engine::Behaviour {};

class PoolSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("Pools")->AddComponent<PoolSystem>();
    Frame();  // the first frame has no delta: start the clock
  }
  // The scale of 2 differs from the usual 1, so a test can tell the template's scale from a plain
  // reset.
  engine::Prefab arrow{"Arrow", [](engine::GameObject& root) {
                         root.AddComponent<Marker>();
                         root.GetTransform().SetLocalScale({2, 2, 2});
                       }};
};

TEST_F(PoolSystemTest, ReusesTheInstanceDespawnedLast) {
  auto* a = PoolSystem::Spawn(arrow, {1, 0, 0}, {});
  auto* b = PoolSystem::Spawn(arrow, {2, 0, 0}, {});
  ASSERT_NE(a, b);
  PoolSystem::Despawn(*a);
  PoolSystem::Despawn(*b);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(b->GetTransform().Parent()->GetGameObject().GetName(), "Arrow- Pool");
  // Parked instances come back last in, first out: a was parked before b, so this Spawn gives b
  // and the next gives a.
  auto* again = PoolSystem::Spawn(arrow, {5, 0, 0}, {0, 0, 90});
  EXPECT_EQ(again, b);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->GetTransform().Position(), engine::Vector3(5, 0, 0));
  // Spawning without a parent takes the instance out from under the holder, where Despawn had put
  // it.
  EXPECT_EQ(again->GetTransform().Parent(), nullptr);
  EXPECT_EQ(PoolSystem::Spawn(arrow, {}, {}), a);
}

TEST_F(PoolSystemTest, AReusedInstanceWithoutAParentJoinsTheActiveScene) {
  auto* a = PoolSystem::Spawn(arrow, {}, {});
  PoolSystem::Despawn(*a);
  engine::Object::DontDestroyOnLoad(a->GetTransform().Parent());  // the holder outlives scenes
  // The parked instance moved along with its holder. Detaching it is therefore not enough: the
  // next Spawn must also bring it into the active scene, or it would outlive that scene.
  ASSERT_NE(a->GetScene(), engine::SceneManager::GetActiveScene());
  auto* again = PoolSystem::Spawn(arrow, {}, {});
  ASSERT_EQ(again, a);
  EXPECT_EQ(again->GetScene(), engine::SceneManager::GetActiveScene());
}

TEST_F(PoolSystemTest, AReusedInstanceTakesTheTemplateScale) {
  auto* a = PoolSystem::Spawn(arrow, {}, {});
  a->GetTransform().SetLocalScale({7, 7, 7});
  PoolSystem::Despawn(*a);
  EXPECT_EQ(PoolSystem::Spawn(arrow, {}, {})->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
}

TEST_F(PoolSystemTest, DelayedDespawnCountsGameTime) {
  auto* a = PoolSystem::Spawn(arrow, {}, {});
  PoolSystem::Despawn(*a, 0.5f);
  // Two frames make 0.4 s, short of the 0.5 s delay, so the instance is still active. The third
  // reaches 0.6 s and parks it.
  Frame(0.2);
  Frame(0.2);
  EXPECT_TRUE(a->ActiveSelf());
  Frame(0.2);
  EXPECT_FALSE(a->ActiveSelf());

  auto* b = PoolSystem::Spawn(arrow, {}, {});
  engine::Time::SetTimeScale(0);
  PoolSystem::Despawn(*b, 0.1f);
  // Ten frames of 0.2 add up to 2 s, twenty times the delay, but a time scale of 0 makes every one
  // of them count as nothing.
  Frames(10, 0.2);
  EXPECT_TRUE(b->ActiveSelf());  // with game time stopped it never takes effect
}

TEST_F(PoolSystemTest, ParkedInstancesAreParkedOnceAndDespawnAllDropsDelays) {
  auto* a = PoolSystem::Spawn(arrow, {}, {});
  auto* b = PoolSystem::Spawn(arrow, {}, {});
  PoolSystem::Despawn(*a);
  PoolSystem::Despawn(*a);
  PoolSystem::Despawn(*a, 0.1f);  // already parked: ignored
  auto* pool = PoolSystem::GetPool(arrow, false);
  // A second entry for the same instance would let two later spawns hand out one object.
  EXPECT_EQ(pool->Despawned().size(), 1u);
  EXPECT_EQ(pool->PendingCount(), 0u);
  PoolSystem::Despawn(*b, 5.0f);
  // b was due in 5 s. It is parked now and its delay dropped, since a leftover delay could park it
  // again after it had been reused.
  PoolSystem::DespawnAll(arrow);
  EXPECT_EQ(pool->PendingCount(), 0u);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(pool->Despawned().size(), 2u);
}

TEST_F(PoolSystemTest, CreatePoolPrefillsAndRefusesASecond) {
  PoolSystem::CreatePool(arrow, 3);
  auto* pool = PoolSystem::GetPool(arrow, false);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Holder()->GetName(), "Arrow- Pool");
  // The holder stays active and each prefilled child is inactive by itself.
  EXPECT_TRUE(pool->Holder()->ActiveSelf());
  ASSERT_EQ(pool->Holder()->GetTransform().ChildCount(), 3);
  for (auto* child : pool->Holder()->GetTransform().Children()) EXPECT_FALSE(child->GetGameObject().ActiveSelf());
  // The second call only logs: the same pool remains with its 3 instances, and the 5 is ignored.
  PoolSystem::CreatePool(arrow, 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pool already exist for Arrow"));
  EXPECT_EQ(PoolSystem::GetPool(arrow, false), pool);
  EXPECT_EQ(pool->Despawned().size(), 3u);
}

TEST_F(PoolSystemTest, ClearKeepsTheHolderWhileInstancesAreOut) {
  auto* a = PoolSystem::Spawn(arrow, {}, {});
  auto* b = PoolSystem::Spawn(arrow, {}, {});
  PoolSystem::Despawn(*a);
  // A Ref turns false once its object is destroyed, so it can be tested after Clear where the raw
  // pointer could not.
  engine::Ref<engine::GameObject> parkedA = a, holder = PoolSystem::GetPool(arrow, false)->Holder();
  // Destroys a, which is parked. b is still out and needs the holder to return to, so the holder
  // stays until a Clear that finds no instance out.
  PoolSystem::Clear(arrow);
  EXPECT_FALSE(parkedA);
  EXPECT_TRUE(holder);
  PoolSystem::Despawn(*b);
  engine::Ref<engine::GameObject> parkedB = b;
  PoolSystem::Clear(arrow);
  EXPECT_FALSE(parkedB);
  EXPECT_FALSE(holder);
  Frame();
  // A cleared instance is no longer pooled: despawning a new one works as usual.
  auto* c = PoolSystem::Spawn(arrow, {}, {});
  PoolSystem::Despawn(*c);
  EXPECT_EQ(PoolSystem::GetPool(arrow, false)->Holder()->GetName(), "Arrow- Pool");
}

TEST_F(PoolSystemTest, ObjectsNoPoolMadeAreDestroyedOrLeftWithAnError) {
  auto* loose = engine::GameObject::Create("Loose");
  auto* marker = loose->AddComponent<Marker>();
  // Without a delay, an object no pool made is only reported and stays alive.
  PoolSystem::Despawn(*marker);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempting to despawn Loose not spawned from a pool."));
  engine::Ref<engine::GameObject> ref = loose;
  EXPECT_TRUE(ref);
  // With a delay the object is destroyed instead: it is still there at 0.2 s and gone at 0.4 s,
  // past the 0.3 s asked for.
  PoolSystem::Despawn(*loose, 0.3f);
  Frame(0.2);
  EXPECT_TRUE(ref);
  Frame(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(PoolSystemTest, ComponentFormsAndDestroyedParkedInstances) {
  Marker* m = PoolSystem::Spawn<Marker>(arrow, {}, {});
  ASSERT_NE(m, nullptr);
  auto* instance = &m->GetGameObject();
  PoolSystem::Despawn(*m);
  // Destroys the parked instance behind the pool's back. The next Spawn must pass over the dead
  // entry and give a live object.
  engine::Object::Destroy(instance);
  Frame();
  auto* fresh = PoolSystem::Spawn(arrow, {}, {});
  EXPECT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
}

// Uses no fixture, so that no PoolSystem component exists, and therefore resets the engine and
// captures the log itself.
TEST(PoolSystemWithoutInstance, StaticOperationsLogAndDoNothing) {
  engine::ResetEngine();
  engine::LogCapture log;
  engine::Prefab p{"P", [](engine::GameObject&) {}};
  EXPECT_EQ(PoolSystem::Spawn(p, {}, {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pool system"));
  engine::ResetEngine();
}

}  // namespace
