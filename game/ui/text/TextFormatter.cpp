/*
 * Turns a value into display text in two formatting passes. The setters record the look and mark
 * it dirty; BuildCachedFormatTemplate wraps the value template in that look and puts it into the
 * base template, and Build fills the value into the cached result. With base "Gain {0}", value
 * template "{0}", a plus sign and brackets, the cache holds "Gain (+{0})" and Build with 5 gives
 * "Gain (+5)". While no setter changes anything, later builds run the second pass alone.
 */
#include "game/ui/text/TextFormatter.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "game/core/localization/Localization.h"

namespace {

// Scales a 0..1 channel to two hex digits: 0.2 gives 51, so "33". Without the clamp a channel of
// 1.5 would give 382, three digits, and break the eight-digit colour tag.
std::string ChannelHex(float channel) {
  int32_t value = std::clamp(engine::Mathf::RoundToInt(static_cast<double>(channel) * 255.0), 0, 255);
  return engine::Strings::ToString(value, "X2");
}

std::string SpriteTag(int16_t index) { return engine::Strings::Format("<sprite={0}>", static_cast<int32_t>(index)); }

}  // namespace

std::string SignText(OperatorSign sign) {
  switch (sign) {
    case OperatorSign::Plus: return "+";
    case OperatorSign::Minus: return "-";
    case OperatorSign::Multiply: return "x";
    case OperatorSign::Divide: return "/";
    default: return "";
  }
}

TextFormatter TextFormatter::New(const std::string& templateText, bool isLocalizedKey,
                                 const std::string& valueTemplate) {
  TextFormatter formatter;
  // Translated once, here: the formatter keeps the resulting text, not the key.
  formatter._baseTemplate =
      isLocalizedKey ? Orvane::Distribution::Localization::GetTranslation(templateText) : templateText;
  formatter._valueTemplate = valueTemplate;
  return formatter;
}

// The returned copy is separate from this object: in a chain the second call changes the copy, so
// the caller has to keep the chain's result.
TextFormatter TextFormatter::SetValueTemplate(const std::string& format) {
  if (format != _valueTemplate) {
    _valueTemplate = format;
    _isDirty = true;
  }
  return *this;
}

TextFormatter TextFormatter::SetSize(float size) {
  if (size != _size || !_hasSize) {
    _size = size;
    _hasSize = true;
    _isDirty = true;
  }
  return *this;
}

TextFormatter TextFormatter::SetBrackets() {
  if (!_brackets) {
    _brackets = true;
    _isDirty = true;
  }
  return *this;
}

TextFormatter TextFormatter::SetColor(engine::Color color) {
  float dr = color.r - _color.r, dg = color.g - _color.g, db = color.b - _color.b, da = color.a - _color.a;
  if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) {
    _color = color;
    _hasColor = true;
    _isDirty = true;
  }
  return *this;
}

TextFormatter TextFormatter::SetSprite(SpriteOption spriteOption, int16_t spriteIndex) {
  if (spriteOption != _spriteOption || spriteIndex != _spriteIndex) {
    _spriteOption = spriteOption;
    _spriteIndex = spriteIndex;
    _isDirty = true;
  }
  return *this;
}

TextFormatter TextFormatter::SetSign(OperatorSign operatorSign) {
  if (operatorSign != _sign) {
    _sign = operatorSign;
    _isDirty = true;
  }
  return *this;
}

void TextFormatter::BuildCachedFormatTemplate() {
  std::string open, close;
  if (_spriteOption == SpriteOption::Prefix) open += SpriteTag(_spriteIndex);
  if (_hasColor) {
    open += "<color=#" + ChannelHex(_color.r) + ChannelHex(_color.g) + ChannelHex(_color.b) + ChannelHex(_color.a) + ">";
    // Each closing tag goes in front of the earlier ones, so tags close in the reverse of their
    // opening order.
    close = "</color>" + close;
  }
  if (_hasSize) {
    open += engine::Strings::Format("<size={0}%>", _size);
    close = "</size>" + close;
  }
  if (_brackets) {
    open += "(";
    close = ")" + close;
  }
  std::string decorated = open + SignText(_sign) + _valueTemplate + close;
  if (_spriteOption == SpriteOption::Suffix) decorated += SpriteTag(_spriteIndex);
  _cachedFormatTemplate = engine::Strings::Format(_baseTemplate, decorated);  // inserted as text, not parsed
  _isDirty = false;
}

std::string TextFormatter::Build(const engine::Value& value) {
  if (_isDirty) BuildCachedFormatTemplate();
  return engine::Strings::Format(_cachedFormatTemplate, value);
}
