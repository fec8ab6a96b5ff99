#pragma once
// The designer actions a troop applies on every data-driven hit, kept per
// source (the skill or power-up that added them) and as one flat list in add
// order. Sources are keyed by id, never by address: a dead source's address
// may be reused by a new one, which must not remove another's records.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/battle/troops/skillsystem/parameters/Parameters.h"

class ActionsContainer {
 public:
  using SourceKey = int32_t;

  const ActionDataList& Actions() const { return _actions; }
  void AddAction(SourceKey source, ActionDataPtr action);
  void AddActions(SourceKey source, const ActionDataList& actions);
  // Logs an error and changes nothing for an action the source never added.
  void RemoveAction(SourceKey source, const ActionDataPtr& action);
  void RemoveActions(SourceKey source, const ActionDataList& actions);

 private:
  ActionDataList* ListOf(SourceKey source);
  // In the order sources first added something; a list stays when it empties.
  std::vector<std::pair<SourceKey, ActionDataList>> _actionsBySources;
  ActionDataList _actions;
};
