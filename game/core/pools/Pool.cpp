/*
 * Recycles instances of one prefab by switching them off and parking them under a holder object
 * instead of destroying them. An instance moves between the parked and the spawned list through
 * Spawn and Despawn, and a delayed despawn waits in a third list that OnUpdate counts down.
 * References to destroyed instances test as empty, so the lists tolerate objects destroyed
 * elsewhere. Prefill and Spawn both create through Create, which links each instance to this pool.
 */
#include "game/core/pools/Pool.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "game/core/pools/PoolSystem.h"

namespace ObjectPooling {

Pool::Pool(const engine::Prefab& templateObject)
    : Template_(&templateObject), holderName_(templateObject.name + "- Pool") {}

Pool::~Pool() {
  // Parked instances are children of the holder and go with it; spawned ones are not touched here.
  if (_parent) engine::Object::Destroy(_parent.Get());
}

engine::GameObject* Pool::MakeHolder() {
  engine::GameObject* holder = engine::GameObject::Create(holderName_);
  _parent = holder;
  return holder;
}

engine::GameObject* Pool::Create(engine::Transform* parent) {
  engine::GameObject* instance = engine::Instantiate(*Template_, parent);
  if (!instance) return nullptr;
  // Taken from the first instance before Spawn moves it; taken later, the first caller's position
  // would become the default for reused instances.
  if (!templatePose_) {
    const engine::Transform& t = instance->GetTransform();
    templatePose_ = Pose{t.LocalPosition(), t.LocalEulerAngles(), t.LocalScale()};
  }
  // shared_from_this needs a shared_ptr that already owns the pool, so instances cannot be created
  // from the constructor.
  detail::LinksToPools()[instance->GetInstanceID()] = shared_from_this();
  return instance;
}

void Pool::Prefill(int32_t initialSize) {
  engine::GameObject* holder = MakeHolder();
  // The holder is off while it is filled, so new instances do not become active under it. Each is
  // switched off itself before the holder comes back on.
  holder->SetActive(false);
  for (int32_t i = 0; i < initialSize; ++i) {
    engine::GameObject* instance = Create(&holder->GetTransform());
    if (!instance) break;
    instance->SetActive(false);
    _despawnedObjects.emplace_back(instance);
  }
  holder->SetActive(true);
}

bool Pool::IsParked(const engine::GameObject& instance) const {
  return std::any_of(_despawnedObjects.begin(), _despawnedObjects.end(),
                     [&](const auto& parked) { return parked.Get() == &instance; });
}

// Reuses the most recently parked instance, after discarding destroyed ones from the end of the
// list, and creates one only when none is left. Returns null when instantiation fails.
engine::GameObject* Pool::Spawn(std::optional<engine::Vector3> position, std::optional<engine::Vector3> rotation,
                                engine::Transform* parent) {
  while (!_despawnedObjects.empty() && !_despawnedObjects.back()) _despawnedObjects.pop_back();
  engine::GameObject* instance;
  if (_despawnedObjects.empty()) {
    instance = Create(parent);
    if (!instance) return nullptr;
    engine::Transform& t = instance->GetTransform();
    if (position) t.SetPosition(*position);
    if (rotation) t.SetEulerAngles(*rotation);
  } else {
    instance = _despawnedObjects.back().Get();
    _despawnedObjects.pop_back();
    engine::Transform& t = instance->GetTransform();
    t.SetPosition(position.value_or(templatePose_->position));
    t.SetEulerAngles(rotation.value_or(templatePose_->rotation));
    t.SetParent(parent, true);
    // Set after the parent change, because the scale is relative to the new parent.
    t.SetLocalScale(templatePose_->scale);
    if (!parent) engine::SceneManager::MoveGameObjectToScene(instance, engine::SceneManager::GetActiveScene());
    // Listed before activation, so that a Despawn called by code that activation runs finds it
    // here and removes it.
    _spawnedObjects.emplace_back(instance);
    instance->SetActive(true);
    return instance;
  }
  _spawnedObjects.emplace_back(instance);
  return instance;
}

void Pool::Despawn(engine::GameObject& instance) {
  instance.SetActive(false);
  // The holder may be gone, after Clear for instance, and is then made again.
  engine::GameObject* holder = _parent ? _parent.Get() : MakeHolder();
  instance.GetTransform().SetParent(&holder->GetTransform(), true);
  // Instances destroyed while out leave the list here too.
  std::erase_if(_spawnedObjects, [&](const auto& out) { return !out || out.Get() == &instance; });
  // Despawning twice must not park an instance twice, or two later spawns would hand out the same
  // object.
  if (!IsParked(instance)) _despawnedObjects.emplace_back(&instance);
}

void Pool::Despawn(engine::GameObject& instance, float delay) {
  if (IsParked(instance)) return;
  // The instance stays active until OnUpdate has used up the delay; even a delay of 0 waits for
  // the next update.
  _toDespawnLater.push_back({&instance, delay});
}

void Pool::OnUpdate(float deltaTime) {
  // Runs backwards so that erasing an entry does not shift those still to be visited. A delay of
  // 0.5 with steps of 0.2 goes 0.3, 0.1, -0.1 and despawns on the third update.
  for (size_t i = _toDespawnLater.size(); i-- > 0;) {
    _toDespawnLater[i].Delay -= deltaTime;
    if (_toDespawnLater[i].Delay > 0) continue;
    // Copied out because the entry is erased before Despawn runs.
    engine::Ref<engine::GameObject> instance = _toDespawnLater[i].instance;
    _toDespawnLater.erase(_toDespawnLater.begin() + static_cast<std::ptrdiff_t>(i));
    if (instance) Despawn(*instance);  // an instance destroyed meanwhile is simply dropped
  }
}

void Pool::DespawnAll() {
  _toDespawnLater.clear();
  // Iterates over a copy, since Despawn erases from the original list.
  auto spawned = _spawnedObjects;
  for (auto& instance : spawned)
    if (instance) Despawn(*instance);
  // Needed when every listed instance was already destroyed and no Despawn ran to prune the list.
  std::erase_if(_spawnedObjects, [](const auto& out) { return !out; });
}

void Pool::Clear() {
  auto parked = std::move(_despawnedObjects);
  _despawnedObjects.clear();
  for (auto& instance : parked) {
    if (!instance) continue;
    // The link goes first, while the instance can still give its ID.
    detail::LinksToPools().erase(instance->GetInstanceID());
    engine::Object::Destroy(instance.Get());
  }
  // The holder stays while instances are out or waiting, since they will be parked under it.
  if (_spawnedObjects.empty() && _toDespawnLater.empty() && _parent) {
    engine::Object::Destroy(_parent.Get());
    _parent.Reset();
  }
}

void Pool::ClearAll() {
  // Must come first: it parks the live instances and empties the other two lists, so Clear can
  // destroy them all and the holder.
  DespawnAll();
  Clear();
}

}  // namespace ObjectPooling
