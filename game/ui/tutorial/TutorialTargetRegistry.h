#pragma once
// Screen objects a tutorial may point at, by the identifier their
// TutorialTarget carries (those already enabled when the registry wakes
// included). Templates cannot reference live objects, so steps
// look them up here. Entries are handles: a destroyed object reads as absent.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"

class TutorialTargetRegistry final : public engine::Behaviour {
 public:
  static TutorialTargetRegistry* Instance();

  // Raised when an identifier that had no object gets one.
  engine::Event<const std::string&> OnNewTargetRegistered;

  // An empty identifier or no object: nothing. A registered identifier takes
  // the new object without an event.
  void Register(const std::string& id, engine::GameObject* object);
  void Unregister(const std::string& id);
  // Removes the identifier only while it maps to `object`: one of two holders
  // of an identifier going away must not take it from the other.
  void Unregister(const std::string& id, const engine::GameObject& object);

  engine::GameObject* GetTarget(const std::string& id) const;
  template <class T>
  T* GetTarget(const std::string& id) const {
    engine::GameObject* object = GetTarget(id);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // In the order of the identifiers; unregistered ones are left out.
  std::vector<engine::GameObject*> GetTargets(const std::vector<std::string>& ids) const;
  template <class T>
  std::vector<T*> GetTargets(const std::vector<std::string>& ids) const {
    std::vector<T*> found;
    for (engine::GameObject* object : GetTargets(ids))
      if (T* component = object->GetComponent<T>()) found.push_back(component);
    return found;
  }
  std::vector<engine::Transform*> GetTargetsTransform(const std::vector<std::string>& ids) const;
  bool HasTarget(const std::string& id) const { return GetTarget(id) != nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, engine::Ref<engine::GameObject>> _targets;
};

// On a screen object: registers it under `TargetID` when it is created (0),
// first starts (1) or each time it is enabled (2).
class TutorialTarget final : public engine::Behaviour {
 public:
  enum class RegisterBehaviour : int32_t { OnCreate = 0, OnStart = 1, OnEnable = 2 };

  explicit TutorialTarget(std::string targetId, RegisterBehaviour when = RegisterBehaviour::OnCreate)
      : TargetID(std::move(targetId)), registerBehaviourType(when) {}

  // Raised each time the object is disabled.
  engine::Event<> OnTargetDisabled;

  // With the live registry; nothing when none exists.
  void RegisterTarget();

  const std::string TargetID;
  const RegisterBehaviour registerBehaviourType;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void UnregisterTarget();
};
