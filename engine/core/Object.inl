// Template and inline definitions of Object.h.
#pragma once

#include <typeinfo>

namespace engine {

namespace detail {

// The component as a T, or null: dynamic_cast's answer. dynamic_cast compares
// class names as strings at every class it passes, and a unit's set-up asks
// for its parts over and over, passing the same few classes that are not
// the part asked for. Whether a class is a T never changes, so the first
// classes found not to be one are remembered for each T.
template <class T>
T* ComponentAs(Component* component) {
  static constexpr size_t kKept = 16;
  static const std::type_info* notA[kKept] = {};
  static size_t kept = 0;
  const std::type_info* type = &typeid(*component);
  for (size_t i = 0; i < kept; ++i)
    if (notA[i] == type) return nullptr;
  T* found = dynamic_cast<T*>(component);
  if (!found && kept < kKept) notA[kept++] = type;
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
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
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
