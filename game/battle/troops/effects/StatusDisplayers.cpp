/*
 * Creates a marker when a troop gains a status and destroys it when the status goes, driven by the
 * two events Init subscribes to. Awake builds the template list that OnStatusAdded searches. The
 * cycling coroutine runs while there are two or more markers, and a change in the set restarts it
 * so that it begins from the current list.
 */
#include "game/battle/troops/effects/StatusDisplayers.h"

#include <algorithm>
#include <string>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/TroopView.h"

void StatusDisplayerContainer::Awake() {
  // The first template of a type wins.
  for (const auto& entry : _displayerPrefabsPerTypes) {
    auto known = std::find_if(_displayerPrefabs.begin(), _displayerPrefabs.end(),
                              [&](const auto& p) { return p.first == entry.Type; });
    if (known == _displayerPrefabs.end()) _displayerPrefabs.emplace_back(entry.Type, entry.DisplayerPrefab);
  }
}

void StatusDisplayerContainer::Init(TroopController& troop, TroopView& troopView, engine::Vector2 topObjectsOffset) {
  _troopView = &troopView;
  _topObjectsOffset = topObjectsOffset;
  // Statuses the troop already had before this call raise no event here, so they get no marker.
  added_ = troop.OnStatusAdded.Subscribe([this](Status* s) { OnStatusAdded(s); });
  removed_ = troop.OnStatusRemoved.Subscribe([this](Status* s) { OnStatusRemoved(s); });
}

AStatusDisplayer* StatusDisplayerContainer::DisplayerFor(const Status* status) const {
  // Matched by address, so two statuses of the same type each have a marker of their own.
  for (const auto& [s, marker] : _displaysByStatus)
    if (s == status) return marker.Get();
  return nullptr;
}

void StatusDisplayerContainer::OnStatusAdded(Status* status) {
  const std::string type = std::to_string(static_cast<int32_t>(status->Type));
  if (DisplayerFor(status)) {
    engine::Log::Error("Status is already being displayed " + type);
    return;
  }
  auto found = std::find_if(_displayerPrefabs.begin(), _displayerPrefabs.end(),
                            [&](const auto& p) { return p.first == status->Type; });
  if (found == _displayerPrefabs.end() || !found->second) {
    engine::Log::Error("No status marker for status type " + type + " on " + GetName());
    return;
  }
  engine::Transform* parent = _statusEffectParent ? _statusEffectParent.Get() : &GetTransform();
  auto* marker = engine::Instantiate<AStatusDisplayer>(*found->second, parent);
  if (!marker) return;
  const engine::Vector2 at = Offset();
  marker->GetTransform().SetLocalPosition({at.x, at.y, 0});
  // The marker learns its status and view before the cycle can call Show or Hide on it.
  marker->Init(status, _troopView.Get());
  _displaysByStatus.emplace_back(status, marker);
  _displayers.emplace_back(marker);
  if (_displayers.size() > 1) {
    // StartCycling overwrites the handle, so starting without stopping would leave the former
    // coroutine running with nothing to stop it by.
    StopCycling();
    StartCycling();
  }
}

void StatusDisplayerContainer::OnStatusRemoved(Status* status) {
  auto it = std::find_if(_displaysByStatus.begin(), _displaysByStatus.end(),
                         [status](const auto& p) { return p.first == status; });
  if (it == _displaysByStatus.end()) return;
  // Copied out because the erase below destroys the list's own reference.
  engine::Ref<AStatusDisplayer> marker = it->second;
  _displaysByStatus.erase(it);
  std::erase(_displayers, marker);
  if (marker) engine::Object::Destroy(&marker->GetGameObject());
  StopCycling();
  if (_displayers.size() >= 2)
    StartCycling();
  else if (_displayers.size() == 1 && _displayers.front())
    _displayers.front()->Show();
}

void StatusDisplayerContainer::StartCycling() { _cyclingCoroutine = StartCoroutine(Cycle()); }

void StatusDisplayerContainer::StopCycling() {
  if (!_cyclingCoroutine) return;
  StopCoroutine(_cyclingCoroutine);
  // IsCycling reads this handle, so it must be cleared as well as stopped.
  _cyclingCoroutine = {};
}

const std::vector<int32_t>& StatusDisplayerContainer::FindCompatibleDisplayers(int32_t startingIndex) {
  _compatible.clear();
  const int32_t count = static_cast<int32_t>(_displayers.size());
  // No layer rules another out, so the walk takes every marker.
  for (int32_t step = 0; step < count; ++step) _compatible.push_back((startingIndex + step) % count);
  return _compatible;
}

engine::Task<> StatusDisplayerContainer::Cycle() {
  // Begins with the newest marker, so a status just added takes the first turn.
  int32_t current = static_cast<int32_t>(_displayers.size()) - 1;
  while (!_displayers.empty()) {
    // A reference to the shared `_compatible` buffer, which the next call refills, so it is not
    // used past the wait.
    const auto& compatible = FindCompatibleDisplayers(current);
    for (size_t i = 0; i < _displayers.size(); ++i) {
      AStatusDisplayer* marker = _displayers[i].Get();
      if (!marker) continue;
      const bool shown = std::find(compatible.begin(), compatible.end(), static_cast<int32_t>(i)) != compatible.end();
      if (shown)
        marker->Show();
      else
        marker->Hide();
    }
    co_await engine::WaitForSeconds(_cyclingDuration);
    // Counted again because statuses may come and go during the wait; zero must leave before the
    // modulo.
    const int32_t count = static_cast<int32_t>(_displaysByStatus.size());
    if (count == 0) co_return;
    current = (current + 1) % count;
  }
}
