/*
 * Builds a stat text in two formatting steps. SetMainValue formats the value into the template and
 * keeps the result with a trailing "{0}"; UpdateTextDisplay then fills that slot with the
 * modifier, or with nothing when there is none or it has its own label. The modifier's look lives
 * in a TextFormatter, created when a modifier template is first set.
 */
#include "game/ui/text/FormattedText.h"

#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"

namespace {

// One format shared by all stat texts, held as a plain pointer: the asset must outlive its use
// here.
const FormatSO*& StatFormatSlot() {
  static const FormatSO* format = nullptr;
  return format;
}

// Braces of a finished text doubled, so that formatting it again leaves it as it is.
std::string EscapeBraces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '{' || c == '}') out += c;
  }
  return out;
}

}  // namespace

void FormattedText::SetStatFormat(const FormatSO* format) { StatFormatSlot() = format; }
const FormatSO* FormattedText::StatFormat() { return StatFormatSlot(); }

void FormattedText::Awake() { SetTemplates(_baseTemplate, _isLocalizedKey, "{0}"); }

void FormattedText::InitializeFormatter() {
  if (_isInitialized) return;
  _isInitialized = true;
  _textFormatter = TextFormatter::New(_modifierBaseTemplate, false, "{0}");
}

void FormattedText::SetTemplates(const std::string& newTemplate, bool isLocalizedKey,
                                 const std::string& modifierTemplate) {
  if (!newTemplate.empty()) {
    _baseTemplate = newTemplate;
    _isLocalizedKey = isLocalizedKey;
  }
  SetModifierTemplate(modifierTemplate);
}

void FormattedText::SetBaseTemplate(const std::string& newTemplate, bool isLocalizedKey) {
  _baseTemplate = newTemplate;
  _isLocalizedKey = isLocalizedKey;
}

void FormattedText::SetModifierTemplate(const std::string& modifierTemplate) {
  // The formatter must exist before it is configured, and this call may come before Awake.
  InitializeFormatter();
  _textFormatter.SetValueTemplate(modifierTemplate);
  _textFormatter.SetSize(_textSize);
  if (_useBrackets) _textFormatter.SetBrackets();
  // The colour is read now, so a stat format set later reaches this text only at the next modifier
  // template.
  if (const FormatSO* format = StatFormat()) _textFormatter.SetColor(format->UpgradeColor);
}

void FormattedText::SetMainValue(const engine::Value& newValue) {
  // The _hasValue flag lets the first value through even if it equals a default Value. A changed
  // base template shows only once a different value arrives.
  if (_hasValue && newValue == _value) return;
  _value = newValue;
  _hasValue = true;
  const std::string templateText =
      _isLocalizedKey ? Orvane::Distribution::Localization::GetTranslation(_baseTemplate, std::nullopt,
                                                                           _localizationParameter)
                      : _baseTemplate;
  // With the template "{0} HP", 50 is stored as "50 HP{0}", and a modifier "+20" then gives "50
  // HP+20". A brace in the finished text is doubled, so the second formatting turns it back into
  // one.
  _mainValueFormatted = EscapeBraces(engine::Strings::Format(templateText, _value)) + "{0}";
  UpdateTextDisplay();
}

void FormattedText::SetModifierValue(const engine::Value& modifierValue, bool hasModifier,
                                     OperatorSign modifierSign) {
  if (modifierValue == _modifier && hasModifier == _hasModifier) return;
  _modifier = modifierValue;
  _hasModifier = hasModifier;
  if (modifierSign != _textFormatter.Sign()) _textFormatter.SetSign(modifierSign);
  UpdateTextDisplay();
}

void FormattedText::UpdateTextDisplay() {
  if (!_valueTxt) return;
  if (!_modifierTxt) {
    _valueTxt->SetText(engine::Strings::Format(_mainValueFormatted, _hasModifier ? _textFormatter.Build(_modifier) : ""));
    return;
  }
  // Formatting with an empty string is still needed here: it removes the trailing slot and undoes
  // the doubled braces.
  _valueTxt->SetText(engine::Strings::Format(_mainValueFormatted, ""));
  _modifierTxt->SetText(_hasModifier ? _textFormatter.Build(_modifier) : "");
}
