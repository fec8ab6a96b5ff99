/*
 * Hooks the views with behaviour to their inner controls in Awake; a part missing from the
 * template leaves its view inert instead of failing.
 */
#include "game/debug/CheatViews.h"

#include "engine/core/Math.h"
#include "engine/text/NumberFormat.h"

namespace Cheats {

void View::SetSize(float x, float y) {
  if (Root) Root->SetSizeDelta({x, y});
}

void CheatInputButton::Awake() {
  if (Button) _click = Button->onClick.Subscribe([this] { onSubmit.Invoke(InputField ? InputField->GetText() : ""); });
}

// 0.375 scales to 37.5, a tie, and gives "0.38".
std::string CheatSlider::ValueText(float value) {
  return engine::Strings::ToString(engine::Mathf::RoundHalfEven(static_cast<double>(value) * 100) / 100);
}

void CheatSlider::ShowValue(float value) {
  if (Value) Value->SetText(ValueText(value));
}

void CheatSlider::Awake() {
  if (Slider) _change = Slider->onValueChanged.Subscribe([this](float value) { ShowValue(value); });
}

}  // namespace Cheats
