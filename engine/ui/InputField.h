#pragma once
// A text input. Headless: typed text arrives through `Type` (or `SetText`
// from code); characters the content type does not accept are dropped, and
// the text never grows past the character limit (0: no limit).
#include <cstdint>
#include <string>

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Pin, Password };

  ContentType contentType = ContentType::Standard;
  int32_t characterLimit = 0;
  Ref<Text> textComponent;  // shows the text; set by the template
  Ref<Text> placeholder;    // shown while the text is empty
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;  // when editing ends (focus lost or submitted)
  Event<const std::string&> onSubmit;

  const std::string& GetText() const { return text_; }
  // Replaces the text (filtered); raises onValueChanged when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  // Typing at the end of the text while focused.
  void Type(const std::string& characters);
  void Submit();

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  std::string Filter(const std::string& text) const;
  bool Accepts(const std::string& sofar, char c) const;
  void Show();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
