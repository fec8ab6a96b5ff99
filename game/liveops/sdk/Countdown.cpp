/*
 * Shows the time left of a window in a label. Init binds the window and the refresh rate, Update
 * recomputes the text on the frames that rate selects, and Text chooses the form from the length
 * of the span. The window is held weakly, so IsOver and Update lock it on each call and handle its
 * absence.
 */
#include "game/liveops/sdk/Countdown.h"

#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/core/localization/Localization.h"

namespace {

std::string Translated(const char* key) { return Orvane::Distribution::Localization::GetTranslation(key); }

}  // namespace

void Countdown::Init(bool display, std::weak_ptr<TimeConditions> activeTime, int32_t refreshRate) {
  Display(display);
  if (!display) return;
  _activeTime = std::move(activeTime);
  _clampedRefreshRate = refreshRate;
}

void Countdown::Display(bool active) {
  if (engine::GameObject* container = _container.Get()) container->SetActive(active);
  else GetGameObject().SetActive(active);
}

bool Countdown::IsOver() const {
  auto window = _activeTime.lock();
  return window && window->GetRemainingTime() <= engine::TimeSpan();
}

std::string Countdown::Text(engine::TimeSpan left, bool useShortText) {
  using engine::Strings::Format;
  if (left <= engine::TimeSpan()) return Translated("LastChance");
  const auto whole = [](double total) { return static_cast<int64_t>(total); };
  // The limits are strict and the numbers are cut, not rounded: 36 hours reads "1 D", while
  // exactly 24 hours is not over one day and reads "24 H".
  if (left.TotalDays() > 1) return Format(useShortText ? "{0} D" : Translated("l_days_left"), whole(left.TotalDays()));
  if (left.TotalHours() > 12)
    return Format(useShortText ? "{0} H" : Translated("l_end_in_hours"), whole(left.TotalHours()));
  // Exactly 12 hours lands here as 12:00:00; the hours part is enough because longer spans have
  // returned above.
  if (left.TotalMinutes() > 60)
    return Format(useShortText ? "{0:D2}:{1:D2}:{2:D2}" : Translated("l_hours_minutes_seconds"), left.Hours(),
                  left.Minutes(), left.Seconds());
  // Whole minutes rather than the minutes part, so one hour exactly reads 60:00, not 00:00.
  return Format(useShortText ? "{0:D2}:{1:D2}" : Translated("l_minutes_seconds"), whole(left.TotalMinutes()),
                left.Seconds());
}

void Countdown::Update() {
  // A rate of 0 or less has no multiples: every frame, as -1.
  if (_clampedRefreshRate > 0 && engine::Time::frameCount() % _clampedRefreshRate != 0) return;
  engine::Text* label = _countdownText.Get();
  if (!label) return;
  auto window = _activeTime.lock();
  // A window that is gone counts as no time left, so the label reads "LastChance" although IsOver
  // returns false.
  const engine::TimeSpan left = window ? window->GetRemainingTime() : engine::TimeSpan();
  std::string text = Text(left, _useShortTxt);
  // Successive refreshes can give the same text, so the label is touched only when it differs.
  if (label->GetText() != text) label->SetText(std::move(text));
}
