#include "game/app/modes/MainMenu.h"

#include "game/app/context/BaseGameContext.h"
#include "game/app/sequences/SequenceItems.h"
#include "game/app/sequences/SequenceService.h"

void MainMenu::OnEnterInternal() { InitGameState(); }

void MainMenu::OnExitInternal() { StopAllCoroutines(); }

void MainMenu::InitGameState() { OpenPopupsThenPayoutAndRefreshUISequence(); }

void MainMenu::OpenPopupsThenPayoutAndRefreshUISequence() {
  auto items = std::make_shared<SequenceItemList>();
  items->push_back(std::make_shared<ControlLockSequenceItem>("Disable Controls", true));
  items->push_back(std::make_shared<ControlLockSequenceItem>("Enable Controls", false));
  auto runner = std::make_shared<SequenceRunner>(items, "NewRunner", nullptr);
  BaseGameContext::Get<SequenceService>()->StartNewSequence(runner);
}
