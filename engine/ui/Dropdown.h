#pragma once
// A dropdown: a list of options (text and sprite), one selected. A click
// opens or closes the list; choosing an option (`Select`) closes it and, when
// the value changed, raises onValueChanged with the new index.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::string image;  // a sprite name; empty for none
    Color color = Color::white();
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;    // shows the selected option's text
  Ref<Image> captionImage;  // shows its sprite
  Event<int32_t> onValueChanged;

  int32_t Value() const { return value_; }
  // Clamped to the options; raises onValueChanged when it changed.
  void SetValue(int32_t value);
  void SetValueWithoutNotify(int32_t value);
  void AddOptions(const std::vector<OptionData>& more);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }
  // The player picks an option from the open list.
  void Select(int32_t index);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  int32_t Clamp(int32_t value) const;

  int32_t value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
