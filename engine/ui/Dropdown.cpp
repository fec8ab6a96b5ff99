/*
 * Keeps a selected index and a caption that follows it. SetValue goes through
 * SetValueWithoutNotify, which clamps and refreshes the caption, and then raises the event if the
 * index moved. Select is SetValue for an open list and does nothing while the list is closed.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

int32_t Dropdown::Clamp(int32_t value) const {
  // With three options 7 becomes 2 and -1 becomes 0. The empty list needs its own case, because
  // std::clamp requires a low bound no higher than the high one.
  return options.empty() ? 0 : std::clamp<int32_t>(value, 0, static_cast<int32_t>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int32_t value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

void Dropdown::SetValue(int32_t value) {
  int32_t before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping: asking for 9 when the last option is already selected raises nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, {}, Color::white()});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // The index returns to 0 without raising onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const OptionData* shown = options.empty() ? nullptr : &options[static_cast<size_t>(value_)];
  if (captionText) captionText->SetText(shown ? shown->text : "");
  if (captionImage) captionImage->sprite = shown ? shown->image : "";
}

void Dropdown::Show() {
  if (IsInteractable()) expanded_ = true;
}

void Dropdown::Select(int32_t index) {
  if (!expanded_) return;
  // Closed before the event goes out, so a listener finds the list shut and may open it again.
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (expanded_) Hide();
  else Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

}  // namespace engine
