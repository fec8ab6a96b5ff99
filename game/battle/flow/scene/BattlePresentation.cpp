#include "game/battle/flow/scene/BattlePresentation.h"

#include "engine/log/Log.h"
#include "game/battle/flow/end/EndScreen.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/battle/flow/scene/MiniBossCollectableHead.h"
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

// A head or chest still on the field is collected now: its reward popup
// opens first, and the end popup (a priority popup) waits until it is closed,
// so leaving through the end popup never loses the reward.
void BattlePresentation::Won(std::function<void()> onContinue) {
  MiniBossCollectableHead::CollectAll();
  if (EndScreen* end = OpenEndScreen()) {
    end->OpenWin(std::move(onContinue));
    return;
  }
  // Without the end screen nothing would lead back.
  engine::Log::Error("BattlePresentation: no end screen; the battle goes back to the menu.");
  if (onContinue) onContinue();
}

void BattlePresentation::Lost(float progress, std::function<void()> onContinue, std::function<void(bool)> onRevive) {
  MiniBossCollectableHead::CollectAll();
  if (EndScreen* end = OpenEndScreen()) {
    end->OpenLose(progress, std::move(onContinue), std::move(onRevive));
    return;
  }
  engine::Log::Error("BattlePresentation: no end screen; the battle goes back to the menu.");
  if (onContinue) onContinue();
}
