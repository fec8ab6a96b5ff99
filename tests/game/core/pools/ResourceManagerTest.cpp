/*
 * Exercises ResourceManager, a singleton that hands out objects by pool name. Each pool is a
 * queue: SpawnFromPool takes a free object from the front, activates it and puts it at the back,
 * or makes a new one when the objects are busy. Busy means active, so an effect returns itself to
 * the pool by deactivating its object. A second group of tests checks this with the animated and
 * particle effects.
 */
#include "game/core/pools/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/core/pools/IPooledObject.h"
#include "game/core/pools/ResourceManagedAnimatedObject.h"
#include "game/core/pools/ResourceManagedParticleSystem.h"
#include "support/EngineTest.h"

namespace {

using Tallowmere::Managers::ResourceManager;

// Counts the OnObjectSpawn calls, so a test sees that the pool notifies the object on each spawn,
// first use or reuse.
class Effect : public engine::Behaviour, public IPooledObject {
 public:
  void OnObjectSpawn() override { ++spawns; }
  int spawns = 0;
};

class ResourceManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::SetBuildList({{"Boot", [] {}}});
    StartPlayer();  // the first scene's manager would be forgotten: this one comes later
    manager = Make("Battle");
  }
  // Instantiates a prefab whose builder adds the manager and one pool, "Tap", of 2 objects. The
  // pool is already filled on return. The result is null when another manager exists, because the
  // new one destroys itself.
  ResourceManager* Make(const std::string& name) {
    engine::Prefab prefab{name, [this](engine::GameObject& root) {
                            auto* m = root.AddComponent<ResourceManager>();
                            // The pool entry points at the fixture's own prefab, which therefore
                            // has to live as long as the manager uses it.
                            m->pools.push_back({"Tap", &tap, 2, nullptr});
                          }};
    return engine::Instantiate<ResourceManager>(prefab);
  }
  engine::Prefab tap{"Tap", [](engine::GameObject& root) { root.AddComponent<Effect>(); }};
  ResourceManager* manager = nullptr;
};

TEST_F(ResourceManagerTest, BusyObjectsMakeThePoolGrow) {
  ASSERT_EQ(ResourceManager::Instance(), manager);
  ASSERT_EQ(manager->GetObjectReferenceList("Tap").size(), 2u);
  auto* a = manager->SpawnFromPool("Tap", {1, 2, 0}, nullptr);
  auto* b = manager->SpawnFromPool("Tap", {}, nullptr);
  // a and b are both still active, so the pool of 2 has nothing free and grows to 3.
  auto* c = manager->SpawnFromPool("Tap", {}, nullptr);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(manager->GetObjectReferenceList("Tap").size(), 3u);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Position(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(a->GetComponent<Effect>()->spawns, 1);
}

TEST_F(ResourceManagerTest, AFinishedObjectIsReusedAndQueuedAtTheBack) {
  // This is a copy, so it keeps the order from before the spawns.
  auto list = manager->GetObjectReferenceList("Tap");
  auto *a = list[0], *b = list[1];
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), a);
  // The order goes from {a, b} to {b, a} here, and the next spawn turns it back to {a, b}. Once a
  // is inactive it is both free and in front, so it is reused and the pool does not grow.
  EXPECT_EQ(manager->GetObjectReferenceList("Tap"), (std::vector<engine::GameObject*>{b, a}));
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), b);
  a->SetActive(false);  // the effect ended
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), a);
  // The same component was notified twice, once per spawn.
  EXPECT_EQ(a->GetComponent<Effect>()->spawns, 2);
}

TEST_F(ResourceManagerTest, DestroyedObjectsAtTheFrontAreDropped) {
  auto list = manager->GetObjectReferenceList("Tap");
  engine::Object::Destroy(list[0]);
  // The destroyed object is at the front of the queue, so the spawn has to discard it before it
  // reaches the second.
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), list[1]);
}

TEST_F(ResourceManagerTest, FailuresLogAndGiveNull) {
  EXPECT_EQ(manager->SpawnFromPool("Nope", {}, nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Pool does not exist Nope"));
  EXPECT_EQ(Make("Second"), nullptr);  // its object destroyed itself
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Instance of this singleton already exists! New: Second(Clone) | Existing: Battle(Clone)"));
  EXPECT_EQ(ResourceManager::Instance(), manager);
  engine::Object::Destroy(&manager->GetGameObject());
  // Called before the next frame, on a manager that is already marked as destroyed: it warns and
  // gives null instead of spawning.
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ResourceManager has been destroyed, cannot spawn from pool: Tap"));
  Frame();
  EXPECT_EQ(ResourceManager::Instance(), nullptr);
}

TEST_F(ResourceManagerTest, UpdatePoolReplacesTheObjects) {
  engine::Prefab other{"Other", [](engine::GameObject&) {}};
  // Copied before the update, so that the replaced objects can still be examined.
  auto old = manager->GetObjectReferenceList("Tap");
  manager->UpdatePool("Tap", other);
  auto fresh = manager->GetObjectReferenceList("Tap");
  // The pool keeps its size of 2; only the prefab behind it changes.
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_TRUE(old[0]->IsDestroyed());
  EXPECT_EQ(fresh[0]->GetName(), "Other(Clone)");
}

}  // namespace

namespace {

// Sets up pools of a single object each, so one spawn exhausts a pool and the next shows whether
// the effect counts as free.
class EffectPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::SetBuildList({{"Boot", [] {}}});
    StartPlayer();
    engine::Prefab prefab{"Effects", [this](engine::GameObject& root) {
                            auto* m = root.AddComponent<ResourceManager>();
                            m->pools.push_back({"Merge", &animated, 1, nullptr});
                            m->pools.push_back({"Dodge", &particles, 1, nullptr});
                          }};
    manager = engine::Instantiate<ResourceManager>(prefab);
  }
  engine::Prefab animated{"Merge", [](engine::GameObject& root) {
                            auto* effect = root.AddComponent<ResourceManagedAnimatedObject>();
                            effect->anim = root.AddComponent<engine::Animator>();
                            effect->BaseAnimationStateName = "Pop";
                          }};
  engine::Prefab particles{"Dodge", [](engine::GameObject& root) {
                             // With playOnAwake off, playCount counts just the plays started by a
                             // spawn, not one made by the particle system itself.
                             root.AddComponent<engine::ParticleSystem>()->playOnAwake = false;
                             root.AddComponent<ResourceManagedParticleSystem>();
                           }};
  ResourceManager* manager = nullptr;
};

TEST_F(EffectPoolTest, AnAnimatedEffectIsFreeOnlyAfterItsEndEvent) {
  auto* first = manager->SpawnFromPool("Merge", {}, nullptr);
  EXPECT_NE(manager->SpawnFromPool("Merge", {}, nullptr), first);  // still playing
  // Called by hand in place of the animation's end event. It deactivates the object, which is what
  // makes it free for the next spawn.
  first->GetComponent<ResourceManagedAnimatedObject>()->OnAnimationCompleted();
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(manager->SpawnFromPool("Merge", {}, nullptr), first);
}

TEST_F(EffectPoolTest, AParticleEffectRestartsFromClearOnEverySpawn) {
  auto* effect = manager->SpawnFromPool("Dodge", {}, nullptr);
  auto* ps = effect->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(ps->playCount, 1);
  // Stands in for the effect ending. The next spawn reuses the object and must start its particle
  // system again, taking playCount from 1 to 2.
  effect->SetActive(false);
  EXPECT_EQ(manager->SpawnFromPool("Dodge", {}, nullptr), effect);
  EXPECT_EQ(ps->playCount, 2);
}

}  // namespace
