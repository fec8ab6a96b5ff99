/*
 * Places a short text near a point on the screen and closes it again after a fixed time.
 * SimpleLockPopupHelper and ActivateChapterUnlock choose the text, and both end in the Activate
 * overload that takes a point. OnOpen sets the closing time and Update compares the unscaled clock
 * with it, so a paused or slowed game does not keep the bubble up.
 */
#include "game/meta/menu/InfoPopupController.h"

#include <cctype>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Guid.h"
#include "engine/time/Time.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which bytes beyond ASCII can have.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void InfoPopupController::OnOpen() {
  _closeAt = engine::Time::unscaledTime() + kShowSeconds;
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->PopupSystem()) return;
  // The list is copied before the loop, so a Close that changes the set of active popups cannot
  // disturb the iteration.
  const std::vector<engine::Ref<Popup>> open = ui->PopupSystem()->ActivePopups();
  for (const engine::Ref<Popup>& popup : open)
    if (auto* other = dynamic_cast<InfoPopupController*>(popup.Get()); other && other != this) other->Close();
}

void InfoPopupController::Update() {
  // _closeAt is 0 until OnOpen sets it, so the time test alone would already hold for a popup that
  // is not open yet.
  if (IsOpen() && engine::Time::unscaledTime() >= _closeAt) Close();
}

void InfoPopupController::Activate(const std::string& text, const engine::Transform& element) {
  engine::Vector3 position = element.Position();
  Activate(text, engine::Vector2{position.x, position.y});
}

void InfoPopupController::Activate(const std::string& text, engine::Vector2 screenPoint) {
  if (displayText) displayText->SetText(text);
  if (rootRect) {
    engine::Vector3 own = rootRect->Position();
    // With the bubble at y 600 and an offset of 100, a point at 800 puts it at 700 and a point at
    // 300 puts it at 400. A point at exactly 600 counts as not above.
    float y = screenPoint.y > own.y ? screenPoint.y - offsetValue : screenPoint.y + offsetValue;
    rootRect->SetPosition({own.x, y, 0});
  }
  if (anim) anim->Play("Intro", 0, 0);
}

std::optional<std::string> InfoPopupController::ChapterUnlockText(int32_t levelIndex, int32_t levelCounter,
                                                                  const ChaptersProgressionSettings& progression) {
  if (progression.TotalChapters() == 0) return std::nullopt;
  int32_t d = levelIndex - levelCounter;
  // A level already reached has nothing to wait for.
  if (d <= 0) return std::nullopt;
  using Orvane::Distribution::Localization::GetTranslation;
  int32_t chapter = progression.GetWorldIndexForLevel(levelIndex);
  // From level 10, level 12 gives a distance of 2 and always the level count. Level 20 gives 10,
  // so the count appears only if both levels share a chapter; otherwise the chapter is named, with
  // 1 added to its zero-based index.
  if (chapter == progression.GetWorldIndexForLevel(levelCounter) || d < 6)
    return engine::Strings::Format("{0} {1} {2}", GetTranslation("unlockIn"), d,
                                   Upper(GetTranslation(d > 1 ? "l_levels" : "l_level")));
  return engine::Strings::Format("{0} {1}", GetTranslation("unlockChap"), chapter + 1);
}

void InfoPopupController::ActivateChapterUnlock(int32_t levelIndex, engine::Vector2 screenPoint) {
  const GameParams* params = CairnManager::Find<GameParams>();
  const ChaptersProgressionSettings& progression = ChaptersProgressionSettings::Current();
  if (progression.TotalChapters() == 0) {
    // A tap must not fail: the hint is simply not shown.
    engine::Log::Error("SceneLoadManagerV2: undefined Chapters progression data");
    return;
  }
  // AnalyticsTracking serves as the player's level counter; without a save the player counts as
  // being at level 0.
  std::optional<std::string> text = ChapterUnlockText(levelIndex, params ? params->AnalyticsTracking : 0, progression);
  if (text) Activate(*text, screenPoint);
}

void SimpleLockPopupHelper::OnClick() {
  float now = static_cast<float>(engine::Time::unscaledTime());
  // The first tap always passes, as no time is stored yet. An ignored tap does not move the stored
  // time: after a tap at 0 s, one at 0.3 s is dropped and one at 0.6 s passes.
  if (_lastClickTime && now - *_lastClickTime < 0.5f) return;
  _lastClickTime = now;
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->PopupSystem()) return;
  std::string text = Orvane::Distribution::Localization::GetTranslation(localizationString);
  // Text and element are copied for the callback, which then does not depend on this component
  // still existing when the popup opens.
  engine::Ref<engine::Transform> element = transformUsed;
  Popup::New<InfoPopupController>(engine::Guid::NewGuid().ToString(), true).OnOpen([text, element](InfoPopupController* popup) {
    if (element) popup->Activate(text, *element);
  });
}
