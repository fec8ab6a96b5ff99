/*
 * Keeps one queue of objects per tag, filled in Awake from the authored definitions. SpawnFromPool
 * takes from the front and puts what it hands out at the back, so the front is the object that has
 * waited longest. Its active flag alone decides between reuse and growth, so an object has to
 * deactivate itself when it is done. The definitions are kept by tag as well, because growth needs
 * the template and parent again.
 */
#include "game/core/pools/ResourceManager.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/core/pools/IPooledObject.h"

namespace Tallowmere::Managers {

namespace {

engine::Ref<ResourceManager>& InstanceRef() {
  static engine::Ref<ResourceManager> instance;
  return instance;
}

// Once per run, after the first scene has woken, its manager is forgotten:
// the one that serves the battle lives in a scene loaded later.
const bool hooksRegistered = [] {
  engine::Player::AddAfterFirstSceneHook([] { InstanceRef().Reset(); });
  engine::AddResetHook([] { InstanceRef().Reset(); });
  return true;
}();

}  // namespace

ResourceManager* ResourceManager::Instance() {
  (void)hooksRegistered;
  return InstanceRef().Get();
}

engine::GameObject* ResourceManager::Make(const engine::Prefab& templateObject, engine::Transform* parent) {
  return engine::Instantiate(templateObject, parent);
}

void ResourceManager::Awake() {
  if (ResourceManager* existing = Instance(); existing && existing != this) {
    engine::Log::Error("Instance of this singleton already exists! New: " + GetGameObject().GetName() +
                       " | Existing: " + existing->GetGameObject().GetName());
    engine::Object::Destroy(&GetGameObject());
  } else {
    InstanceRef() = this;
  }
  for (const Pool& definition : pools) {
    // The first definition of a tag wins; a repeat neither adds to the queue nor replaces the
    // stored definition.
    if (poolDictionary.count(definition.Tag)) {
      engine::Log::Error("ResourceManager: the pool tag " + definition.Tag + " is authored twice");
      continue;
    }
    // The queue is created even without a template or with size 0, so the tag counts as known to
    // SpawnFromPool.
    auto& queue = poolDictionary[definition.Tag];
    if (definition.Template)
      for (int32_t i = 0; i < definition.Size; ++i)
        if (engine::GameObject* object = Make(*definition.Template, definition.Parent.Get())) {
          // Parked objects must be inactive, or SpawnFromPool would take them for busy.
          object->SetActive(false);
          queue.emplace_back(object);
        }
    objectReferenceDict[definition.Tag] = definition;
  }
}

void ResourceManager::OnDestroy() {
  // A duplicate destroyed by Awake gets here too and must leave the real singleton registered.
  if (InstanceRef().Get() == this) InstanceRef().Reset();
}

engine::GameObject* ResourceManager::SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                                   engine::Transform* parent) {
  if (IsDestroyed()) {
    engine::Log::Warning("ResourceManager has been destroyed, cannot spawn from pool: " + tag);
    return nullptr;
  }
  engine::Scene scene = GetGameObject().GetScene();
  if (!scene.IsValid() || !scene.IsLoaded()) {
    engine::Log::Warning("ResourceManager scene is being unloaded, cannot spawn from pool: " + tag);
    return nullptr;
  }
  auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) {
    engine::Log::Info("Pool does not exist " + tag);
    return nullptr;
  }
  // Empty references are dropped only at the front; those further back stay until they get there.
  // This may drain the queue, hence the empty test before front() is read.
  auto& queue = found->second;
  while (!queue.empty() && !queue.front()) queue.pop_front();
  engine::GameObject* object = nullptr;
  // Only the front is tested: with A active and B idle behind it, a new object C is made and the
  // queue becomes A, B, C.
  if (queue.empty() || queue.front()->ActiveSelf()) {
    const Pool& definition = objectReferenceDict[tag];
    if (definition.Template) object = Make(*definition.Template, definition.Parent.Get());
    if (!object) return nullptr;
  } else {
    object = queue.front().Get();
    queue.pop_front();
  }
  // Activation comes before OnObjectSpawn, since ResourceManagedParticleSystem restarts its effect
  // without activating the object itself.
  object->SetActive(true);
  object->GetTransform().SetPosition(position);
  if (parent) object->GetTransform().SetParent(parent, true);
  if (auto* pooled = object->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
  // New and reused objects both join here; a reused one was popped above, so it is not queued
  // twice.
  queue.emplace_back(object);
  return object;
}

void ResourceManager::UpdatePool(const std::string& tag, const engine::Prefab& templateObject) {
  auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) return;
  auto& queue = found->second;
  // Taken before the clear, and empty references count too: five entries with one object gone
  // still give five new objects.
  size_t count = queue.size();
  for (auto& object : queue)
    if (object) engine::Object::Destroy(object.Get());
  queue.clear();
  for (size_t i = 0; i < count; ++i)
    if (engine::GameObject* object = Make(templateObject, nullptr)) {
      object->SetActive(false);
      queue.emplace_back(object);
    }
}

// The list holds active and parked objects alike, and is empty for an unknown tag.
std::vector<engine::GameObject*> ResourceManager::GetObjectReferenceList(const std::string& tag) const {
  std::vector<engine::GameObject*> objects;
  if (auto found = poolDictionary.find(tag); found != poolDictionary.end())
    for (const auto& object : found->second)
      if (object) objects.push_back(object.Get());
  return objects;
}

}  // namespace Tallowmere::Managers
