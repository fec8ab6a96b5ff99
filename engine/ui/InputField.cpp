/*
 * Holds the edited text and passes every change through Filter before storing and showing it. Type
 * and SetText end in SetTextWithoutNotify, so content rules and the limit apply to the whole
 * resulting text, not just to the new characters. Focus gates typing and submitting, and leaving
 * focus raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/text/Utf8.h"

namespace engine {

bool InputField::Accepts(const std::string& sofar, char c) const {
  auto u = static_cast<unsigned char>(c);
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::Pin:
      return std::isdigit(u);
    case ContentType::Alphanumeric:
      return std::isalnum(u);
    case ContentType::IntegerNumber:
      // `sofar` is the text already accepted, so a minus may follow dropped characters: "a-5"
      // becomes "-5".
      return std::isdigit(u) || (c == '-' && sofar.empty());
    case ContentType::DecimalNumber:
      return std::isdigit(u) || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string::npos);
  }
  return true;
}

std::string InputField::Filter(const std::string& text) const {
  // The limit counts characters as UTF-16 units and never cuts one in half:
  // a name in a script of two-byte letters gets as many letters as a Latin one.
  std::string out;
  int32_t units = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    const long codePoint = Utf8::Next(text, at);
    if (codePoint < 0) {
      ++at;  // a byte that is no UTF-8 is dropped
      continue;
    }
    // Code points from 0x10000 up take two UTF-16 units, a surrogate pair.
    const int32_t width = codePoint >= 0x10000 ? 2 : 1;
    // With a limit of 3, two Latin letters and an emoji would need 4 units, so the text ends after
    // the letters.
    if (characterLimit > 0 && units + width > characterLimit) break;
    if (at - start == 1 && !Accepts(out, text[start])) continue;
    // Beyond ASCII only the free-text fields take a character.
    if (at - start > 1 && contentType != ContentType::Standard && contentType != ContentType::Password) continue;
    out.append(text, start, at - start);
    units += width;
  }
  return out;
}

void InputField::Show() {
  if (textComponent)
    textComponent->SetText(contentType == ContentType::Password ? std::string(text_.size(), '*') : text_);
  if (placeholder) placeholder->GetGameObject().SetActive(text_.empty());
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = Filter(text);
  Show();
}

void InputField::SetText(const std::string& text) {
  std::string before = text_;
  SetTextWithoutNotify(text);
  // Compares filtered texts, so typing only rejected characters raises nothing.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& characters) {
  if (!focused_ || !IsInteractable()) return;
  SetText(text_ + characters);
}

void InputField::Submit() {
  if (!focused_) return;
  onSubmit.Invoke(text_);
  // Raises onEndEdit after onSubmit, unless an onSubmit handler already ended the editing.
  DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again does not raise it
  // twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  // Disabling a focused field ends its editing and raises onEndEdit too.
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace engine
