/*
 * Turns the battle's result into a request for one of the two end popups and hands over the
 * callbacks and bar progress only once that popup opens. When the popup can't open, the continue
 * callback runs at once instead, so a loss then offers no revive.
 */
#include "game/battle/flow/end/EndScreen.h"

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "game/battle/flow/end/FailGameCanvasController.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

template <class T, class OnOpened>
void Request(const std::function<void()>& onContinue, OnOpened onOpened) {
  auto request = Popup::New<T>("", true);
  if (!request || !request.Data()->Template) {
    if (request) request.Cancel();
    engine::Log::Error("EndScreen: no " + engine::TypeName<T>() + " can open; the battle goes back to the menu.");
    if (onContinue) onContinue();
    return;
  }
  request.SetPriority(EndScreen::kPopupPriority).OnOpen(std::move(onOpened));
}

}  // namespace

void EndScreen::OpenWin(std::function<void()> onContinue) {
  // The callback is captured by copy, because the popup may open long after this call has
  // returned.
  Request<WinGameCanvasController>(onContinue, [onContinue](WinGameCanvasController* popup) {
    popup->SetProgress(1);
    popup->SetOnContinue(onContinue);
  });
}

void EndScreen::OpenLose(float progress, std::function<void()> onContinue, std::function<void(bool)> onRevive) {
  Request<FailGameCanvasController>(onContinue, [progress, onContinue, onRevive](FailGameCanvasController* popup) {
    popup->SetProgress(progress);
    popup->SetOnContinue(onContinue);
    popup->SetOnRevive(onRevive);
  });
}
