#include "game/core/pools/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/core/pools/IPooledObject.h"
#include "support/EngineTest.h"

namespace {

using Tallowmere::Managers::ResourceManager;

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
  ResourceManager* Make(const std::string& name) {
    engine::Prefab prefab{name, [this](engine::GameObject& root) {
                            auto* m = root.AddComponent<ResourceManager>();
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
  auto* c = manager->SpawnFromPool("Tap", {}, nullptr);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(manager->GetObjectReferenceList("Tap").size(), 3u);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Position(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(a->GetComponent<Effect>()->spawns, 1);
}

TEST_F(ResourceManagerTest, AFinishedObjectIsReusedAndQueuedAtTheBack) {
  auto list = manager->GetObjectReferenceList("Tap");
  auto *a = list[0], *b = list[1];
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), a);
  EXPECT_EQ(manager->GetObjectReferenceList("Tap"), (std::vector<engine::GameObject*>{b, a}));
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), b);
  a->SetActive(false);  // the effect ended
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), a);
  EXPECT_EQ(a->GetComponent<Effect>()->spawns, 2);
}

TEST_F(ResourceManagerTest, DestroyedObjectsAtTheFrontAreDropped) {
  auto list = manager->GetObjectReferenceList("Tap");
  engine::Object::Destroy(list[0]);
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
  EXPECT_EQ(manager->SpawnFromPool("Tap", {}, nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ResourceManager has been destroyed, cannot spawn from pool: Tap"));
  Frame();
  EXPECT_EQ(ResourceManager::Instance(), nullptr);
}

TEST_F(ResourceManagerTest, UpdatePoolReplacesTheObjects) {
  engine::Prefab other{"Other", [](engine::GameObject&) {}};
  auto old = manager->GetObjectReferenceList("Tap");
  manager->UpdatePool("Tap", other);
  auto fresh = manager->GetObjectReferenceList("Tap");
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_TRUE(old[0]->IsDestroyed());
  EXPECT_EQ(fresh[0]->GetName(), "Other(Clone)");
}

}  // namespace
