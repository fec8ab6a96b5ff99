#pragma once
// A state of a FiniteStateMachine, identified by the integer value of the
// enumeration member that names it, with an optional follow-up state.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/json/Json.h"
#include "game/kernel/Interfaces.h"

namespace Tallowmere::FiniteStateMachine {

class FiniteStateMachine;

class AState : public IPausable {
 public:
  static constexpr int32_t NoNextState = std::numeric_limits<int32_t>::min();

  AState(FiniteStateMachine* owner, int32_t id, std::string name, int32_t nextStateId = NoNextState);
  template <class E>
    requires std::is_enum_v<E>
  AState(FiniteStateMachine* owner, E state, std::optional<E> nextState = std::nullopt)
      : AState(owner, static_cast<int32_t>(state), NameOf(state),
               nextState ? static_cast<int32_t>(*nextState) : NoNextState) {}
  ~AState() override = default;

  int32_t Id() const { return _id; }
  const std::string& Name() const { return _name; }
  bool IsPaused() const { return _isPaused; }

  // Log, then OnEnterState / OnExitState.
  void EnterState();
  void ExitState();
  void UpdateState(float deltaTime);
  void FixedUpdateState(float fixedDeltaTime);
  // Asks the owner for the transition to nextStateId; an error without a follow-up state.
  bool TryRequestStateEnd(int32_t nextStateId);

  engine::Task<> Pause() override;
  engine::Task<> Resume() override;
  virtual void Dispose();

  // An enumeration member's name (its number when the enum has no names).
  template <class E>
  static std::string NameOf(E value) {
    if constexpr (engine::json::NamedEnum<E>) return std::string(engine::json::EnumToString(value));
    else return std::to_string(static_cast<int32_t>(value));
  }

 protected:
  virtual void OnEnterState() = 0;
  virtual void OnUpdateState(float /*deltaTime*/) {}
  virtual void OnFixedUpdateState(float /*fixedDeltaTime*/) {}
  virtual void OnExitState() = 0;
  int32_t NextStateId() const { return _nextStateId; }


 private:
  FiniteStateMachine* _owner;
  int32_t _id;
  std::string _name;
  int32_t _nextStateId;
  bool _isPaused = false;
};

}  // namespace Tallowmere::FiniteStateMachine
