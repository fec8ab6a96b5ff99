#pragma once
// The played battle's presentation: the battle screen through the screen
// system, and the end popups through the end screen. Installed on the battle
// driver only when a UI exists.
#include "game/battle/flow/IBattlePresentation.h"

class BattlePresentation final : public IBattlePresentation {
 public:
  void BattleStarted() override;
  void Won(std::function<void()> onContinue) override;
  void Lost(float progress, std::function<void()> onContinue, std::function<void(bool)> onRevive) override;
  void Revived() override { BattleStarted(); }
};
