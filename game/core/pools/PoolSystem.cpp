/*
 * Static calls find the current system through InstanceRef, look up the template's pool by the
 * Prefab's address and leave the work to that Pool. Despawning goes another way: it finds the pool
 * by the object's instance id in the links table, so it needs no current system. The system and
 * the links share ownership of the pools, so a pool taken out of the system lives on while a link
 * names it. Update drives the pools' delay countdowns once per frame.
 */
#include "game/core/pools/PoolSystem.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"

namespace ObjectPooling {

namespace {

// A function-local static is built on first use, so static initialisers in other files may call
// this in any order. LinksToPools follows the same pattern.
engine::Ref<PoolSystem>& InstanceRef() {
  static engine::Ref<PoolSystem> instance;
  return instance;
}

// Once per run, after the first scene has woken, the system of that scene is
// forgotten: the one that serves the game lives in a scene loaded later.
const bool hooksRegistered = [] {
  engine::Player::AddAfterFirstSceneHook([] {
    // The links go together with the system: they own pools too, and would keep those of the
    // forgotten system alive.
    InstanceRef().Reset();
    detail::LinksToPools().clear();
  });
  engine::AddResetHook([] {
    InstanceRef().Reset();
    detail::LinksToPools().clear();
  });
  // The value carries nothing; the initialiser exists to register the hooks during start-up.
  return true;
}();

// The pool that made `object`, or null.
Pool* PoolOf(const engine::GameObject& object) {
  auto& links = detail::LinksToPools();
  auto it = links.find(object.GetInstanceID());
  return it == links.end() ? nullptr : it->second.get();
}

}  // namespace

namespace detail {
std::unordered_map<int32_t, std::shared_ptr<Pool>>& LinksToPools() {
  static std::unordered_map<int32_t, std::shared_ptr<Pool>> links;
  return links;
}
}  // namespace detail

PoolSystem* PoolSystem::Instance() {
  (void)hooksRegistered;
  PoolSystem* instance = InstanceRef().Get();
  if (!instance) engine::Log::Error("PoolSystem: no pool system in the scene");
  return instance;
}

bool PoolSystem::Exists() { return InstanceRef().Get() != nullptr; }

void PoolSystem::Awake() {
  // The newest system takes over without a check. Because the links are emptied as well, instances
  // of earlier pools count as unpooled from here on, and Despawn on such a GameObject destroys it.
  InstanceRef() = this;
  detail::LinksToPools().clear();
  _pools.clear();
  _poolDictionnary.clear();
}

// With pools A, B and C, if A is deleted during its own update, B moves to index 0 and C to index
// 1: C runs next and B waits one frame.
void PoolSystem::Update() {
  // By index, without copying the list every frame: a pool deleted during
  // the walk (by what a despawn sets off) shortens the list, and a pool that
  // moves down past the index waits for the next frame.
  for (size_t i = 0; i < _pools.size(); ++i) {
    std::shared_ptr<Pool> pool = _pools[i];  // kept while it runs
    pool->OnUpdate(engine::Time::deltaTime());
  }
}

void PoolSystem::OnDestroy() {
  // A system that has already been replaced must not reset the reference, which by then names its
  // successor.
  if (InstanceRef().Get() == this) InstanceRef().Reset();
}

Pool* PoolSystem::GetPoolInternal(const engine::Prefab& templateObject, bool createPool) {
  auto it = _poolDictionnary.find(&templateObject);
  if (it != _poolDictionnary.end()) return it->second.get();
  if (!createPool) return nullptr;
  CreatePoolInternal(templateObject, 0);
  // The pointer is borrowed from the shared owners, so callers should not keep it beyond the
  // pool's deletion.
  return _poolDictionnary[&templateObject].get();
}

void PoolSystem::CreatePoolInternal(const engine::Prefab& templateObject, int32_t initialSize) {
  if (_poolDictionnary.count(&templateObject)) {
    engine::Log::Error("Pool already exist for " + templateObject.name);
    return;
  }
  // Prefill has to wait until make_shared has returned: inside the constructor no shared_ptr owns
  // the pool yet, and shared_from_this would throw.
  auto pool = std::make_shared<Pool>(templateObject);
  pool->Prefill(initialSize);
  _pools.push_back(pool);
  _poolDictionnary[&templateObject] = std::move(pool);
}

void PoolSystem::DeletePoolInternal(const engine::Prefab& templateObject) {
  auto it = _poolDictionnary.find(&templateObject);
  if (it == _poolDictionnary.end()) return;
  // The list goes first, because the value to remove is read through `it`, which the map erase
  // invalidates.
  std::erase(_pools, it->second);
  _poolDictionnary.erase(it);
}

Pool* PoolSystem::GetPool(const engine::Prefab& templateObject, bool createPool) {
  PoolSystem* system = Instance();
  return system ? system->GetPoolInternal(templateObject, createPool) : nullptr;
}

engine::GameObject* PoolSystem::Spawn(const engine::Prefab& templateObject, engine::Vector3 position,
                                      engine::Vector3 rotation, engine::Transform* parent) {
  // The first spawn of a template creates its pool, so null here means that no system exists.
  Pool* pool = GetPool(templateObject, true);
  return pool ? pool->Spawn(position, rotation, parent) : nullptr;
}

engine::GameObject* PoolSystem::Spawn(const engine::Prefab& templateObject, engine::Transform* parent) {
  Pool* pool = GetPool(templateObject, true);
  if (!pool) return nullptr;
  if (parent) return pool->Spawn(parent->Position(), parent->EulerAngles(), parent);
  return pool->Spawn(std::nullopt, std::nullopt, nullptr);
}

void PoolSystem::Despawn(engine::GameObject& object) {
  if (Pool* pool = PoolOf(object)) pool->Despawn(object);
  else engine::Object::Destroy(&object);
}

void PoolSystem::Despawn(engine::GameObject& object, float delay) {
  if (Pool* pool = PoolOf(object)) pool->Despawn(object, delay);
  else engine::Object::Destroy(&object, delay);
}

void PoolSystem::Despawn(engine::Component& component) {
  engine::GameObject& object = component.GetGameObject();
  if (Pool* pool = PoolOf(object)) pool->Despawn(object);
  else engine::Log::Error("Attempting to despawn " + object.GetName() + " not spawned from a pool.");
}

void PoolSystem::Despawn(engine::Component& component, float delay) {
  engine::GameObject& object = component.GetGameObject();
  if (Pool* pool = PoolOf(object)) pool->Despawn(object, delay);
  else engine::Object::Destroy(&object);
}

void PoolSystem::DespawnAll(const engine::Prefab& templateObject) {
  // Passing false avoids creating a pool merely to find it empty; Clear and ClearAll do the same.
  if (Pool* pool = GetPool(templateObject, false)) pool->DespawnAll();
}

void PoolSystem::DespawnAll() {
  // The walk uses a copy of the list. Whatever a despawn sets off may create or delete pools,
  // which would invalidate iterators into _pools; the copied shared pointers also keep each pool
  // alive until the walk ends. The same holds for Clear and ClearAll.
  if (PoolSystem* system = Instance())
    for (auto pools = system->_pools; auto& pool : pools) pool->DespawnAll();
}

void PoolSystem::Clear(const engine::Prefab& templateObject) {
  if (Pool* pool = GetPool(templateObject, false)) pool->Clear();
}

void PoolSystem::Clear() {
  if (PoolSystem* system = Instance())
    for (auto pools = system->_pools; auto& pool : pools) pool->Clear();
}

void PoolSystem::ClearAll(const engine::Prefab& templateObject) {
  if (Pool* pool = GetPool(templateObject, false)) pool->ClearAll();
}

void PoolSystem::ClearAll() {
  if (PoolSystem* system = Instance())
    for (auto pools = system->_pools; auto& pool : pools) pool->ClearAll();
}

void PoolSystem::DeletePool(const engine::Prefab& templateObject) {
  if (PoolSystem* system = Instance()) system->DeletePoolInternal(templateObject);
}

void PoolSystem::CreatePool(const engine::Prefab& templateObject, int32_t initialSize) {
  if (PoolSystem* system = Instance()) system->CreatePoolInternal(templateObject, initialSize);
}

}  // namespace ObjectPooling
