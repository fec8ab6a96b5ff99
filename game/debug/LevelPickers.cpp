/*
 * Turns a tester's choice of level into saved progress and a restart. One picker parses a flat
 * index and splits it into chapter and level; the other rebuilds a button list for its current tab
 * and derives the flat index from the pair clicked. Both set the same two records, GameParams and
 * GameVariables, and save them before handing over to ApplyAndReload.
 */
#include "game/debug/LevelPickers.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"

namespace Cheats {
namespace {

// Saves every pending record at once and restarts the game at normal speed.
void ApplyAndReload() {
  CairnManager* cairn = CairnManager::Instance();
  if (!cairn) return;
  // Saving comes before the reload, so that the restarted game finds the chosen level in its
  // records.
  cairn->SavePendingData();
  engine::Time::SetTimeScale(1);
  cairn->ReloadGame();
}

}  // namespace

void EditorMenuLevelSelectionController::Start() {
  if (_selectLevelButton) _click = _selectLevelButton->onClick.Subscribe([this] { GoToLevel(); });
}

void EditorMenuLevelSelectionController::GoToLevel() {
  int32_t index = 0;
  const std::string text = _levelIndexInputField ? _levelIndexInputField->GetText() : std::string();
  // Checked before any record is touched, so a mistyped index leaves progress as it was and does
  // not restart the game.
  if (!engine::Strings::TryParse(text, index)) {
    engine::Log::Warning("Level picker: \"" + text + "\" is not a level index; nothing changed.");
    return;
  }
  GameParams* params = CairnManager::Find<GameParams>();
  GameVariables* variables = CairnManager::Find<GameVariables>();
  // Both records must be there before either is changed; otherwise chapter and level could end up
  // out of step.
  if (!params || !variables) return;
  const auto [chapter, level] = ChaptersProgressionSettings::RetrieveChapterAndLevelFrom(index);
  // The index is stored as typed, while chapter and level are the pair it resolves to.
  params->AnalyticsTracking = index;
  params->SceneOn = chapter;
  variables->Level = level;
  variables->FirstTutorial = true;
  params->NumFails = 0;
  variables->Save();
  params->Save();
  ApplyAndReload();
}

void ButtonListener::OnPointerClick(engine::PointerEventData&) { OnChapterButtonPressed.Invoke(ChapterIndex); }

void EditorMenuChapterSelectionController::Start() {
  if (backButton) _back = backButton->onClick.Subscribe([this] { OnBackPressed(); });
  SetTab(-1);
}

void EditorMenuChapterSelectionController::SetTab(int32_t index) {
  const std::vector<ChapterSettings>& chapters = ChaptersProgressionSettings::Current().Chapters();
  // Any index outside the list falls back to the chapter page. With 5 chapters, 4 opens the last
  // one, while 5 and -2 both become -1.
  if (index < -1 || index >= static_cast<int32_t>(chapters.size())) index = -1;
  currentIndex = index;
  if (!spawnTransform) return;
  // The old page's subscriptions and buttons go before the new page's are added, so _buttons holds
  // entries for the current page only.
  _buttons.clear();
  for (engine::Transform* child : spawnTransform->Children()) engine::Object::Destroy(&child->GetGameObject());
  // Adds one button that passes `reported` to `then`: SetTab on the chapter page,
  // OnChapterButtonPressed on a level page. If the template gives no button, that entry is
  // skipped.
  const auto add = [this](const std::string& text, int32_t reported,
                          void (EditorMenuChapterSelectionController::*then)(int32_t)) {
    engine::GameObject* button = engine::Instantiate(displayButton, spawnTransform.Get());
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<engine::Text>()) label->SetText(text);
    auto* listener = button->AddComponent<ButtonListener>();
    listener->ChapterIndex = reported;
    _buttons.push_back(listener->OnChapterButtonPressed.Subscribe([this, then](int32_t i) { (this->*then)(i); }));
  };
  if (index == -1) {
    for (int32_t i = 0; i < static_cast<int32_t>(chapters.size()); ++i)
      add(Orvane::Distribution::Localization::GetTranslation(chapters[static_cast<size_t>(i)].DisplayNameLocalizationKey),
          i, &EditorMenuChapterSelectionController::SetTab);
    return;
  }
  // Labels count from one but the reported index from zero: "LEVEL 1" reports 0.
  for (int32_t i = 0; i < chapters[static_cast<size_t>(index)].LevelCount(); ++i)
    add("LEVEL " + std::to_string(i + 1), i, &EditorMenuChapterSelectionController::OnChapterButtonPressed);
}

void EditorMenuChapterSelectionController::OnBackPressed() {
  if (currentIndex == -1)
    GetGameObject().SetActive(false);
  else
    SetTab(-1);
}

void EditorMenuChapterSelectionController::OnChapterButtonPressed(int32_t levelIndex) {
  GameParams* params = CairnManager::Find<GameParams>();
  GameVariables* variables = CairnManager::Find<GameVariables>();
  // currentIndex is the chapter whose levels are listed. At -1 the chapters themselves are
  // showing, so there is no chapter to pair the level with.
  if (!params || !variables || currentIndex < 0) return;
  params->SceneOn = currentIndex;
  variables->Level = levelIndex;
  // The reverse of the typed picker: here the pair is known and the flat index is worked out from
  // it.
  params->AnalyticsTracking = ChaptersProgressionSettings::Current().GetIndexForChapter(currentIndex, levelIndex);
  variables->FirstTutorial = true;
  params->Save();
  variables->Save();
  ApplyAndReload();
}

}  // namespace Cheats
