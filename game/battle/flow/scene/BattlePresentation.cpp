#include "game/battle/flow/scene/BattlePresentation.h"

#include "engine/log/Log.h"
#include "game/battle/flow/end/EndScreen.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/ui/screens/UIManager.h"

namespace {
EndScreen* OpenEndScreen() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->Open<EndScreen>() : nullptr;
}
}  // namespace

void BattlePresentation::BattleStarted() {
  if (UIManager* ui = UIManager::Instance()) ui->Open<GameplayScreen>();
}

void BattlePresentation::Won(std::function<void()> onContinue) {
  if (EndScreen* end = OpenEndScreen()) {
    end->OpenWin(std::move(onContinue));
    return;
  }
  // Without the end screen nothing would lead back.
  engine::Log::Error("BattlePresentation: no end screen; the battle goes back to the menu.");
  if (onContinue) onContinue();
}

void BattlePresentation::Lost(float progress, std::function<void()> onContinue, std::function<void(bool)> onRevive) {
  if (EndScreen* end = OpenEndScreen()) {
    end->OpenLose(progress, std::move(onContinue), std::move(onRevive));
    return;
  }
  engine::Log::Error("BattlePresentation: no end screen; the battle goes back to the menu.");
  if (onContinue) onContinue();
}
