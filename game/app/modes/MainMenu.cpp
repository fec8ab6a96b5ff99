#include "game/app/modes/MainMenu.h"

#include "game/app/boot/ContextVariables.h"
#include "game/app/context/BaseGameContext.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/app/sequences/SequenceItems.h"
#include "game/app/sequences/SequenceService.h"
#include "game/core/events/NotificationService.h"
#include "game/data/patches/CompensationPopup.h"
#include "game/items/chapters/ChapterRewardsPopUpSequenceItem.h"

void MainMenu::OnEnterInternal() { InitGameState(); }

void MainMenu::OnExitInternal() { StopAllCoroutines(); }

void MainMenu::InitGameState() { OpenPopupsThenPayoutAndRefreshUISequence(); }

void MainMenu::OpenPopupsThenPayoutAndRefreshUISequence() {
  auto items = std::make_shared<SequenceItemList>();
  items->push_back(std::make_shared<ControlLockSequenceItem>("Disable Controls", true));
  items->push_back(std::make_shared<WaitBoolSequenceItem>("WaitTransition", [] {
    TransitionManager* transitions = TransitionManager::Instance();
    return transitions && transitions->IsTransitioning();
  }));
  items->push_back(std::make_shared<ChapterRewardsPopUpSequenceItem>("ChapterRewards"));
  items->push_back(std::make_shared<CompensationPopUpSequenceItem>("Compensation"));
  items->push_back(std::make_shared<ControlLockSequenceItem>("Enable Controls", false));
  // Posted however the steps ended.
  auto runner = std::make_shared<SequenceRunner>(items, "NewRunner", [] {
    if (auto* bus = BaseGameContext::Get<NotificationService>())
      bus->Notify(ContextVariables::MAIN_MENU_SEQUENCE_COMPLETED);
  });
  BaseGameContext::Get<SequenceService>()->StartNewSequence(runner);
}
