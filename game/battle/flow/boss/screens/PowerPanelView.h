#pragma once
// The boss screen's power part: the deck's power against the boss's required
// power, marked low when the deck falls short by more than the texts show.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/boss/screens/BossBattleDisplayController.h"

class PowerPanelView final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::GameObject> _lowPowerIcon;
  engine::Color _lowPowerColor{1, 0.3f, 0.3f, 1};
  engine::Color _normalPowerColor{1, 1, 1, 1};
  float _weakThreshold = 1;

  // Shown for a locked or playable boss; hidden when maxed or foreshadowed.
  void Refresh(const BossMissionSO& mission, BossUIState state);
  bool IsLow() const { return _lowPowerIcon && _lowPowerIcon->ActiveSelf(); }
};
