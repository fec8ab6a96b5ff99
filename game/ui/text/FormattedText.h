#pragma once
// A stat text: a main value and, beside it, an optional modifier (a coloured
// "+20" in brackets), in one label or in two.
//
// The main value's text is inserted as text: braces in it are never read as
// format items by the second formatting that adds the modifier.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationParameter.h"
#include "game/ui/text/FormatSO.h"
#include "game/ui/text/TextFormatter.h"

class FormattedText : public engine::Behaviour {
 public:
  // Authored settings.
  std::string _baseTemplate = "{0}";
  bool _isLocalizedKey = false;
  bool _hasModifier = false;
  std::string _modifierBaseTemplate = "{0}";
  float _textSize = 100;
  bool _useBrackets = false;
  engine::Ref<engine::Text> _valueTxt;
  engine::Ref<engine::Text> _modifierTxt;  // optional
  const Orvane::Distribution::LocalizationParameter* _localizationParameter = nullptr;  // an asset, outlives this

  // The stat format asset whose upgrade colour every modifier takes; held by
  // the battle statistics. Without one the modifier has no colour tag.
  static void SetStatFormat(const FormatSO* format);
  static const FormatSO* StatFormat();

  // An empty template keeps the old one (and its key flag); the modifier template is always replaced.
  void SetTemplates(const std::string& newTemplate, bool isLocalizedKey, const std::string& modifierTemplate);
  // Stores both; nothing is redrawn.
  void SetBaseTemplate(const std::string& newTemplate, bool isLocalizedKey);
  void SetModifierTemplate(const std::string& modifierTemplate);
  // Redraws unless the value is unchanged.
  void SetMainValue(const engine::Value& newValue);
  void SetModifierValue(const engine::Value& modifierValue, bool hasModifier, OperatorSign modifierSign);
  void UpdateTextDisplay();
  TextFormatter& Formatter() { return _textFormatter; }

 protected:
  void Awake() override;

 private:
  void InitializeFormatter();

  engine::Value _modifier;
  engine::Value _value;
  bool _hasValue = false;
  std::string _mainValueFormatted;
  TextFormatter _textFormatter;
  bool _isInitialized = false;
};
