#pragma once
// Fills the text element on its object with a composite format string whose
// arguments are the translations of `keys`, like Translator.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Translator.h"

namespace Orvane::Distribution {

class FormattedTranslator : public engine::Behaviour {
 public:
  std::string _formatedString;  // "{0}", "{1}" ... receive the translations of keys
  bool _atStart = true;
  bool _onEnable = false;
  std::vector<std::string> keys;

  // A bad format string is logged and rethrown (FormatException).
  virtual void Translate(const std::optional<std::string>& language);
  // Replaces the format string without translating again.
  void SetFormattedString(std::string value) { _formatedString = std::move(value); }
  void UpdateRightToLeft();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::Text> _textMesh;
};

}  // namespace Orvane::Distribution
