#pragma once
// A small state machine: states by integer id, transitions declared per
// source state, each optionally carrying a decorator that runs between the
// old state's exit and the new one's entry. The owner forwards its frame and
// fixed updates and its pause and resume. Entries, exits and transitions are
// logged through the context's logger with the tag "FiniteStateMachine".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "game/kernel/Logger.h"
#include "game/core/utilities/fsm/AState.h"
#include "game/core/utilities/fsm/ITransitionDecorator.h"

namespace Tallowmere::FiniteStateMachine {

// The context's logger, or the engine's log when no context exists.
Interfaces::ILogger& MachineLogger();

class FiniteStateMachine : public IPausable {
 public:
  struct TransitionHandler {
    int32_t DestinationStateId;
    ITransitionDecorator* Transition;  // by identity; owned by whoever declared it
    bool operator==(const TransitionHandler&) const = default;
  };

  ~FiniteStateMachine() override = default;

  int32_t LastStateId() const { return _lastStateId; }
  std::vector<AState*> States() const;
  AState* CurrentState() const { return _currentState; }
  ITransitionDecorator* CurrentTransition() const { return _currentTransition; }

  // A taken id is an error; the first state stays.
  void AddState(std::unique_ptr<AState> state);
  // An equal handler already declared is an error; the same destination with
  // another decorator is a second handler (the first declared wins).
  void AddTransition(int32_t initialState, int32_t destinationState, ITransitionDecorator* transition = nullptr,
                     const std::string& destinationName = "");
  template <class E>
    requires std::is_enum_v<E>
  void AddTransition(E initialState, E destinationState, ITransitionDecorator* transition = nullptr) {
    AddTransition(static_cast<int32_t>(initialState), static_cast<int32_t>(destinationState), transition,
                  AState::NameOf(destinationState));
  }

  // Enters the state with id 0.
  void StartStateMachine();
  // Exits the current state; it stays recorded.
  void StopStateMachine();
  void UpdateStateMachine(float deltaTime);
  void FixedUpdateStateMachine(float fixedDeltaTime);
  // Changes to the destination when the current state declares that transition.
  bool TryRequestStateEnd(int32_t destinationState);

  engine::Task<> Pause() override;
  engine::Task<> Resume() override;
  virtual void Dispose();

 private:
  friend class AState;
  bool IsExistingTransition(int32_t destinationState, ITransitionDecorator*& decorator);
  void ChangeState(int32_t id, ITransitionDecorator* decorator);
  void OnTransitionComplete();
  AState* GetState(int32_t id);

  tsl::ordered_map<int32_t, std::unique_ptr<AState>> _states;
  tsl::ordered_map<int32_t, std::vector<TransitionHandler>> _transitions;
  int32_t _lastStateId = -1;
  int32_t _currentStateId = -1;
  AState* _currentState = nullptr;
  ITransitionDecorator* _currentTransition = nullptr;
  engine::Subscription _transitionCompleted;
  bool _isPaused = false;
};

}  // namespace Tallowmere::FiniteStateMachine
