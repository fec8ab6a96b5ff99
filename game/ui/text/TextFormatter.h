#pragma once
// Wraps a value template in sprite, colour and size tags, brackets and an
// operator sign ("<color=#00FF00FF><size=100%>(+{0})</size></color>"),
// and caches the decorated template until a setter changes something.
// A value type: setters change it in place and return a copy for chaining.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

enum class OperatorSign : int32_t { None = 0, Plus = 1, Minus = 2, Multiply = 3, Divide = 4 };
enum class SpriteOption : int32_t { None = 0, Suffix = 1, Prefix = 2 };

// "+", "-", "x", "/"; nothing for None and any other value.
std::string SignText(OperatorSign sign);

class TextFormatter {
 public:
  // The outer template (translated first when it is a localisation key) and the value's own template.
  static TextFormatter New(const std::string& templateText, bool isLocalizedKey, const std::string& valueTemplate);

  TextFormatter SetValueTemplate(const std::string& format);
  // Turns the size tag on.
  TextFormatter SetSize(float size);
  TextFormatter SetBrackets();
  // Colours closer than 1e-10 (sum of squared channel differences) count as equal.
  TextFormatter SetColor(engine::Color color);
  TextFormatter SetSprite(SpriteOption spriteOption, int16_t spriteIndex);
  TextFormatter SetSign(OperatorSign operatorSign);

  OperatorSign Sign() const { return _sign; }
  bool IsDirty() const { return _isDirty; }
  // The cached template (rebuilt when dirty) formatted with the value.
  std::string Build(const engine::Value& value);
  void BuildCachedFormatTemplate();

 private:
  std::string _baseTemplate;
  std::string _valueTemplate = "{0}";
  std::string _cachedFormatTemplate;
  engine::Color _color{0, 0, 0, 0};
  float _size = 0;
  int16_t _spriteIndex = 0;
  OperatorSign _sign = OperatorSign::None;
  SpriteOption _spriteOption = SpriteOption::None;
  bool _isDirty = true;
  bool _hasColor = false;
  bool _hasSize = false;
  bool _brackets = false;
};
