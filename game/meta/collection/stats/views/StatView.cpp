/*
 * Turns a stat's number into the text of its row. Initialize has to come first, because SetValue
 * and SetModifier read the format settings it loads. Both scale and round the number themselves,
 * then pass it on to the FormattedText base as a string or as a plain number.
 */
#include "game/meta/collection/stats/views/StatView.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "game/items/NumberExtension.h"

namespace Gameplay::Stats::Views {

const char* StatKey(StatNames stat) {
  switch (stat) {
    case StatNames::POWER: return "POWER";
    case StatNames::DAMAGE: return "DAMAGE";
    case StatNames::HEALING: return "HEALING";
    case StatNames::HEALTH: return "HEALTH";
    case StatNames::CRIT_CHANCE: return "CRIT_CHANCE";
    case StatNames::CRIT_MULTIPLIER: return "CRIT_MULTIPLIER";
    case StatNames::SPAWN_RATE: return "SPAWN_RATE";
    case StatNames::COOLDOWN: return "COOLDOWN";
    case StatNames::SPEED: return "SPEED";
  }
  return "";
}

namespace {

// Scaling comes before rounding: 0.125 on a rounded percentage stat becomes 12.5 and then 12,
// while rounding first would leave 0.
double Shown(const FormatSettings& format, double value) {
  const double shown = format.IsPercentage ? value * 100 : value;
  return format.RoundValue ? engine::Mathf::RoundHalfEven(shown) : shown;
}

}  // namespace

std::string FormatStatValue(const FormatSettings& format, double value) {
  return NumberExtension::Format(Shown(format, value), 1);
}

void StatView::Initialize(StatNames stat) {
  _formatSO = FormattedText::StatFormat();
  // Tested before the asset is dereferenced below; on failure the stat and its settings keep their
  // earlier values.
  if (!_formatSO) throw engine::InvalidOperation("StatView: no stat format asset is set.");
  _stat = stat;
  _formatSettings = (*_formatSO)[StatKey(stat)];
  if (_name) _name->SetText(_formatSettings.GetName(_useAcronym));
  if (_icon) _icon->sprite = _formatSettings.Icon;
  SetTemplates(_formatSettings.ValueFormat, false, _formatSettings.ValueFormat);
}

void StatView::SetValue(double value) {
  if (_formatValue) SetMainValue(FormatStatValue(_formatSettings, value));
  else SetMainValue(Shown(_formatSettings, value));
}

void StatView::SetModifier(const StatModifier& modifier) {
  const bool flat = modifier.Type == StatModType::Flat;
  // A modifier that is not flat is a fraction, so 0.15 on a plain stat reads as 15 in the percent
  // template. A flat 0.15 reads as 15 only on a percentage stat.
  double shown = _formatSettings.IsPercentage || !flat ? modifier.Value * 100 : modifier.Value;
  if (_formatSettings.RoundValue) shown = engine::Mathf::RoundHalfEven(shown);
  // A percent gain on a plain stat reads as one; the template stays for later gains.
  if (!flat && !_formatSettings.IsPercentage) SetModifierTemplate("{0}%");
  // Colour, visibility and sign are judged on the rounded number: with RoundValue a flat gain of
  // 0.4 on a plain stat becomes 0, sets no colour and stays hidden.
  if (_formatSO && shown > 0) Formatter().SetColor(_formatSO->UpgradeColor);
  if (_formatSO && shown < 0) Formatter().SetColor(_formatSO->DowngradeColor);
  // A loss carries its own minus: a plus before it would read "+-2".
  const bool visible = shown != 0;
  const OperatorSign sign = shown < 0 ? OperatorSign::None : OperatorSign::Plus;
  if (_formatValue) SetModifierValue(NumberExtension::Format(shown, 1), visible, sign);
  else SetModifierValue(shown, visible, sign);
}

// The gain is in the stat's own unit, so 0.05 on a percentage stat shows as 5.
void StatView::SetValues(double value, double gain) {
  SetValue(value);
  SetModifier(StatModifier(gain, StatModType::Flat));
}

}  // namespace Gameplay::Stats::Views
