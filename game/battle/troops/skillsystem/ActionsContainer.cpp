/*
 * Keeps a list per source and a flat list in step: every add and every successful removal touches
 * both.
 */
#include "game/battle/troops/skillsystem/ActionsContainer.h"

#include <algorithm>

#include "engine/log/Log.h"

// The returned pointer holds only until a new source is added, which may move the lists.
ActionDataList* ActionsContainer::ListOf(SourceKey source) {
  for (auto& [s, list] : _actionsBySources)
    if (s == source) return &list;
  return nullptr;
}

void ActionsContainer::AddAction(SourceKey source, ActionDataPtr action) { AddActions(source, {std::move(action)}); }

void ActionsContainer::AddActions(SourceKey source, const ActionDataList& actions) {
  auto* list = ListOf(source);
  if (!list) list = &_actionsBySources.emplace_back(source, ActionDataList{}).second;
  for (const auto& a : actions) {
    list->push_back(a);
    _actions.push_back(a);
  }
}

void ActionsContainer::RemoveAction(SourceKey source, const ActionDataPtr& action) {
  auto* list = ListOf(source);
  // Without a list the iterator is a placeholder; the check below tests the list first and never
  // compares it.
  auto it = list ? std::find(list->begin(), list->end(), action) : ActionDataList::iterator{};
  if (!list || it == list->end()) {
    engine::Log::Error("Tried to remove an action that was never added");
    return;
  }
  list->erase(it);
  // Needs no end check, since AddActions puts each action in both lists. If two sources added the
  // same action, one entry stays.
  _actions.erase(std::find(_actions.begin(), _actions.end(), action));
}

void ActionsContainer::RemoveActions(SourceKey source, const ActionDataList& actions) {
  if (!ListOf(source)) {
    engine::Log::Error("Tried to remove actions that were never added");
    return;
  }
  for (const auto& a : actions) RemoveAction(source, a);
}
