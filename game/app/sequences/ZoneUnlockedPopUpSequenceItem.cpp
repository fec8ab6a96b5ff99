/*
 * Shows the zone-unlocked popup for one chapter and holds the sequence until it closes. The step
 * finishes at once when there is no chapter, the chapter shows no world unlock, Validate turns its
 * id down or no popup request can be made.
 */
#include "game/app/sequences/ZoneUnlockedPopUpSequenceItem.h"

#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/meta/menu/ZoneUnlockedDisplayController.h"
#include "game/ui/screens/PopupSystem.h"

ZoneUnlockedPopUpSequenceItem::ZoneUnlockedPopUpSequenceItem(std::string name) : SequenceItem(std::move(name)) {
  // The chapter is fixed when the step is built, so a change made by an earlier step does not
  // alter it. The pointer is not owned: the settings must outlive the step.
  IGameplayImplementation* mode = GameplayModes::Current();
  _chapterSettings = mode ? mode->GetCurrentChapterData() : nullptr;
}

engine::Task<> ZoneUnlockedPopUpSequenceItem::StartAsync() {
  const ChapterSettings* chapter = _chapterSettings;
  if (!chapter || !chapter->ShowWorldUnlock || !ZoneUnlockedDisplayController::Validate(chapter->ID)) {
    IsSequenceFinished = true;
    co_return;
  }
  // The request outlives this step when the flow is cancelled: it holds the flag, not the step.
  auto closed = std::make_shared<bool>(false);
  auto request = Popup::New<ZoneUnlockedDisplayController>();
  if (!request) {
    IsSequenceFinished = true;
    co_return;
  }
  const std::string id = chapter->ID;
  request
      .OnOpen([chapter, id](ZoneUnlockedDisplayController* popup) {
        popup->UniqueID = id;
        popup->Initialize(*chapter);
      })
      .SetPriority(0)
      .OnClose([closed](ZoneUnlockedDisplayController*) { *closed = true; });
  engine::CancellationToken token = CancellationTokenSource.Token();
  while (!*closed) co_await engine::Delay(16, token);
  IsSequenceFinished = true;
}
