#include "engine/ui/InputField.h"

#include <cctype>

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
      return std::isdigit(u) || (c == '-' && sofar.empty());
    case ContentType::DecimalNumber:
      return std::isdigit(u) || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string::npos);
  }
  return true;
}

std::string InputField::Filter(const std::string& text) const {
  std::string out;
  for (char c : text) {
    if (characterLimit > 0 && static_cast<int32_t>(out.size()) >= characterLimit) break;
    if (Accepts(out, c)) out.push_back(c);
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
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& characters) {
  if (!focused_ || !IsInteractable()) return;
  SetText(text_ + characters);
}

void InputField::Submit() {
  if (!focused_) return;
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace engine
