#pragma once
// The markers above a troop, one per active status. One marker shows as
// authored; two or more take turns in a cycle of steps of `_cyclingDuration`
// game seconds, showing at each step every marker compatible with the
// current one (today every marker is compatible with every other).
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "game/battle/troops/Status.h"

class TroopController;
class TroopView;

class AStatusDisplayer : public engine::Behaviour {
 public:
  virtual int32_t Layer() const = 0;
  virtual void Init(Status* /*status*/, TroopView* /*troopView*/) {}
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// A marker that shows and hides one feedback object.
template <int32_t L>
class FeedbackStatusDisplayer : public AStatusDisplayer {
 public:
  engine::Ref<engine::GameObject> _feedback;
  int32_t Layer() const override { return L; }
  void Show() override {
    if (_feedback) _feedback->SetActive(true);
  }
  void Hide() override {
    if (_feedback) _feedback->SetActive(false);
  }
};
class PossessionStatusDisplayer final : public FeedbackStatusDisplayer<1> {};
class SlowStatusDisplayer final : public FeedbackStatusDisplayer<2> {};

class StatusDisplayerContainer final : public engine::Behaviour {
 public:
  struct StatusDisplayerForType {
    StatusType Type = StatusType::SLOW;
    const engine::Prefab* DisplayerPrefab = nullptr;
  };

  engine::Ref<engine::Transform> _statusEffectParent;
  engine::Vector2 _additionalOffset;
  float _cyclingDuration = 0.5f;  // game seconds
  std::vector<StatusDisplayerForType> _displayerPrefabsPerTypes;

  void Init(TroopController& troop, TroopView& troopView, engine::Vector2 topObjectsOffset);
  void StartCycling();
  void StopCycling();
  // Every marker index, walking the list once around from `startingIndex`.
  const std::vector<int32_t>& FindCompatibleDisplayers(int32_t startingIndex);
  engine::Vector2 Offset() const { return _topObjectsOffset + _additionalOffset; }
  size_t DisplayerCount() const { return _displayers.size(); }
  AStatusDisplayer* DisplayerFor(const Status* status) const;
  bool IsCycling() const { return static_cast<bool>(_cyclingCoroutine); }

 protected:
  void Awake() override;

 private:
  void OnStatusAdded(Status* status);
  void OnStatusRemoved(Status* status);
  engine::Task<> Cycle();

  // Insertion-ordered: markers by status, and the same markers in creation order.
  std::vector<std::pair<Status*, engine::Ref<AStatusDisplayer>>> _displaysByStatus;
  std::vector<engine::Ref<AStatusDisplayer>> _displayers;
  std::vector<std::pair<StatusType, const engine::Prefab*>> _displayerPrefabs;
  std::vector<int32_t> _compatible;
  engine::Vector2 _topObjectsOffset;
  engine::Ref<TroopView> _troopView;
  engine::Coroutine _cyclingCoroutine;
  engine::Subscription added_, removed_;
};
