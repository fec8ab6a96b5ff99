/*
 * Presents a newly reached chapter with its name, a random description and a camera move, while
 * the rest of the UI is faded out. Initialize starts the show, the camera's completed event
 * records the unlock and closes the popup, and OnClose brings the UI back.
 */
#include "game/meta/menu/ZoneUnlockedDisplayController.h"

#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/ui/screens/UIManager.h"

namespace {

// The camera's object lingers a moment after the popup so that its move can blend out.
constexpr float kCameraLingerSeconds = 4;

void SetUiAlpha(float alpha) {
  if (UIManager* ui = UIManager::Instance()) ui->SetCanvasGroupAlpha(alpha);
}

}  // namespace

bool ZoneUnlockedDisplayController::Validate(const std::string& chapterId) {
  const UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>();
  // Without an unlock record no chapter counts as unlocked, so the answer is true.
  return !unlocks || !unlocks->IsUnlocked(chapterId);
}

void ZoneUnlockedDisplayController::Initialize(const ChapterSettings& chapter) {
  using Orvane::Distribution::Localization::GetTranslation;
  const GameParams* params = CairnManager::Find<GameParams>();
  // With SceneOn 2 and OverScene 1 the number shown is 4; without a save it is 1.
  const int32_t number = params ? params->SceneOn + params->OverScene + 1 : 1;
  if (textForChapterName)
    textForChapterName->SetText(
        engine::Strings::Format("{0}. {1}", number, GetTranslation(chapter.DisplayNameLocalizationKey)));
  // The test for an empty list also protects the random pick, which would have no valid index.
  if (textForDescription && !chapter.LocalizationStrings.empty()) {
    const auto pick = engine::Random::Range(0, static_cast<int32_t>(chapter.LocalizationStrings.size()));
    textForDescription->SetText("''" + GetTranslation(chapter.LocalizationStrings[static_cast<size_t>(pick)]) + "''");
  }
  if (cameraAnimator) {
    engine::GameObject& camera = cameraAnimator->GetGameObject();
    // Taken out of the popup's hierarchy so that the camera can outlive it; OnClose then has to
    // destroy it.
    camera.GetTransform().SetParent(nullptr);
    camera.SetActive(true);
  }
  if (cameraEvents)
    for (AnimatorEvent& event : cameraEvents->_animatorEvents)
      if (event.Id == kCompletedEvent) _moveEnded = event.Event.Subscribe([this] { OnAnimationCompleted(); });
  SetUiAlpha(0);
}

void ZoneUnlockedDisplayController::OnAnimationCompleted() {
  // The unlock is recorded only here, when the camera move has ended; OnClose by itself records
  // nothing.
  if (UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>()) unlocks->Unlock(UniqueID);
  Close();
}

void ZoneUnlockedDisplayController::OnClose() {
  if (cameraAnimator) {
    cameraAnimator->SetEnabled(false);
    // Detached at the start, it does not go with the popup.
    if (cameraAnimator->GetTransform().Parent() == nullptr)
      engine::Object::Destroy(&cameraAnimator->GetGameObject(), kCameraLingerSeconds);
  }
  // Outside the camera test, so the UI becomes visible again even when the template has no camera.
  SetUiAlpha(1);
}
