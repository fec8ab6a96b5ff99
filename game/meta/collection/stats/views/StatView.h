#pragma once
// The text of one display stat: its name (or acronym) and icon from the stat
// format asset, its value, and an optional coloured gain beside it. A
// percentage stat shows its values times 100.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/stats/Stat.h"
#include "game/ui/text/FormattedText.h"

namespace Gameplay::Stats::Views {

// The stat's key in the stat format asset.
const char* StatKey(StatNames stat);
// A value as a stat shows it: times 100 for a percentage, rounded half to
// even when the format asks, with one decimal.
std::string FormatStatValue(const FormatSettings& format, double value);

class StatView final : public FormattedText {
 public:
  // Authored settings.
  engine::Ref<engine::RectTransform> Root;  // scaled by the cards' pop-in
  bool _useAcronym = false;
  bool _formatValue = true;  // through NumberExtension::Format with one decimal, else the template's own
  engine::Ref<engine::Text> _name;  // optional
  engine::Ref<engine::Image> _icon;  // optional

  StatNames Stat() const { return _stat; }

  // Binds the view to a stat of the stat format asset (FormattedText::StatFormat);
  // KeyNotFound when the asset lacks it, InvalidOperation without the asset.
  void Initialize(StatNames stat);
  void SetValue(double value);
  // Shown only when not 0: a gain with a plus in the upgrade colour, a loss
  // with its minus in the downgrade colour.
  void SetModifier(const StatModifier& modifier);
  // The value and a flat gain.
  void SetValues(double value, double gain);

 private:
  StatNames _stat = StatNames::POWER;
  FormatSettings _formatSettings;
  const FormatSO* _formatSO = nullptr;
};

}  // namespace Gameplay::Stats::Views
