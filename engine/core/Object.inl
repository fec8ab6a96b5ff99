// Template and inline definitions of Object.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

namespace detail {

// The component as a T, or null: dynamic_cast's answer. dynamic_cast compares
// class names as strings at every class it passes, and units ask for their
// parts over and over, at set-up and every frame. Whether a class is a T, and
// where the T sits inside an object of that class, never change (no component
// class derives virtually, so the T is at the same offset in every object of
// the class): the answer is kept for each T, by class, for the first classes
// asked about.
template <class T>
T* ComponentAs(Component* component) {
  struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // of the T in an object of the class; kNotA when the class is no T
  };
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  static constexpr size_t kSlots = 64, kMostKept = 48;  // a table kept part empty, so probes stay short
  static Known known[kSlots];
  static size_t kept = 0;
  const std::type_info* type = &typeid(*component);
  size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
  for (; known[slot].type; slot = (slot + 1) % kSlots)
    if (known[slot].type == type)
      return known[slot].offset == kNotA
                 ? nullptr
                 : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + known[slot].offset);
  T* found = dynamic_cast<T*>(component);
  if (kept < kMostKept) {
    known[slot] = {type, found ? reinterpret_cast<const char*>(found) - reinterpret_cast<const char*>(component) : kNotA};
    ++kept;
  }
  return found;
}

}  // namespace detail

// Inline: battles read every unit's position many times a frame.
inline Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

template <class T>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, T>);
  return detail::NewGameObject(std::move(name), parent, std::make_unique<T>());
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), Component::DefaultHooks<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::ComponentAs<T>(c.get())) found.push_back(t);
  return found;
}

template <class T>
void GameObject::ForEachInChildren(bool includeInactive, const std::function<bool(T*)>& visit) const {
  // Depth first, this object first, children in sibling order.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy())) continue;
    for (const auto& c : go->components_)
      if (!c->IsDestroyed())
        if (auto* t = detail::ComponentAs<T>(c.get()))
          if (!visit(t)) return;
    const auto& children = go->transform_->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInChildren<T>(includeInactive, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  ForEachInChildren<T>(includeInactive, [&](T* t) {
    found.push_back(t);
    return true;
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->Parent())
    if (auto* found = t->GetGameObject().GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (GameObject* go : detail::AllGameObjects()) {
    if (go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy())) continue;
    if constexpr (std::is_same_v<T, GameObject>) {
      return go;
    } else {
      if (auto* t = go->GetComponent<T>()) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  for (GameObject* go : detail::AllGameObjects()) {
    if (go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy())) continue;
    for (T* t : go->GetComponents<T>()) found.push_back(t);
  }
  return found;
}

}  // namespace engine
