#pragma once
// The elements of a cheat page, one kind per control. Each kind has one
// template in the settings' view bank; its parts are authored on the template.
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Cheats {

class View : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> Root;
  engine::Ref<engine::LayoutElement> LayoutElement;
  void SetSize(float x, float y);
};

class CheatButton : public View {
 public:
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Text> Text;
  engine::Event<>& onClick() { return Button->onClick; }
};

// A click raises onSubmit with the field's text.
class CheatInputButton : public CheatButton {
 public:
  engine::Ref<engine::InputField> InputField;
  engine::Event<const std::string&> onSubmit;

 protected:
  void Awake() override;

 private:
  engine::Subscription _click;
};

class CheatToggle : public View {
 public:
  engine::Ref<engine::Toggle> Toggle;
  engine::Ref<engine::Text> Text;
};

class CheatLabel : public View {
 public:
  engine::Ref<engine::Text> Text;
};

// Its value text follows every change of its slider.
class CheatSlider : public View {
 public:
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Text> Value;
  // Rounded to 2 decimals, half to even, with no trailing zeros: 0.125 "0.12", 3 "3".
  static std::string ValueText(float value);
  void ShowValue(float value);

 protected:
  void Awake() override;

 private:
  engine::Subscription _change;
};

class CheatDropdown : public View {
 public:
  enum class Setup { Text = 0, TextAndImage = 1, Image = 2 };
  engine::Ref<engine::Dropdown> Dropdown;
};
class CheatDropdownWithImage final : public CheatDropdown {};
class CheatDropdownImage final : public CheatDropdown {};

class CheatInputField : public View {
 public:
  engine::Ref<engine::InputField> InputField;
};

class CheatImage : public View {
 public:
  engine::Ref<engine::Image> Image;
};

class CheatHorizontaleLayout : public View {
 public:
  engine::Ref<engine::LayoutGroup> LayoutGroup;
};

}  // namespace Cheats
