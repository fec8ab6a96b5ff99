#pragma once
// The hard-mode tier of a boss as skulls: a row of skulls for a small tier,
// one skull with a count past `_maxSkullCount`. Right after a boss's tier
// rose, the first container showing that boss adds its newest skull through
// a popup: a big skull that flies into the container on a tap.
//
// Only a container of the boss whose tier rose takes that mark, so a first
// button of another boss never swallows it. A new Initialize or a Release
// cancels a sequence still waiting, so an old sequence never adds its skull
// to a newer display.
#include <optional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class BossMissionSO;

class BossHardModeSkull final : public engine::Behaviour {
 public:
  // The skull's appear animation (its scale back to full).
  void PlaySkullAnimation();
};

class BossHardModeSkullContainer final : public engine::Behaviour {
 public:
  static constexpr const char* kCountText = "<size=80%>X</size>{0}";
  // Set by the template.
  const engine::Prefab* _skullTemplate = nullptr;
  engine::Ref<engine::Transform> _container;
  std::vector<engine::Ref<engine::GameObject>> _extraSkulls;
  engine::Ref<engine::Text> _skullCountText;  // optional
  bool _forceOnlyCount = false;
  int32_t _maxSkullCount = 3;
  float _delayedAnimationDuration = 0.2f;

  void Initialize(const BossMissionSO& mission);
  void Release();
  size_t SkullCount() const { return _skulls.size(); }

 protected:
  void OnDestroy() override { CancelSequence(); }

 private:
  engine::GameObject* AddSkull();
  void SetCount(int32_t level);
  void CancelSequence();
  engine::Task<> ExecuteLastSkullAnimationAsync(engine::CancellationToken token);

  std::vector<engine::Ref<engine::GameObject>> _skulls;
  std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
  int32_t _hardModeLevel = 0;
};

class BossHardModeSkullSequencePopup final : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::RectTransform> _skullRect;
  engine::Ref<engine::Button> _tapButton;
  float _moveDuration = 1;

  void Initialize(engine::Transform& target, BossHardModeSkull* skull);
  void AnimateSkullSequence();
  engine::Event<>& SkullSequenceCompleted() { return _skullSequenceCompleted; }

 private:
  engine::Ref<engine::Transform> _targetRect;
  engine::Ref<BossHardModeSkull> _skull;
  engine::Subscription _tap;
  engine::Event<> _skullSequenceCompleted;
};
