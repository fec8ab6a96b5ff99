/*
 * Looks up display names by localization key on each call, without caching them, and wraps text in
 * colour tags.
 */
#include "game/items/Rarity.h"

#include "game/core/localization/Localization.h"

std::string RaritySO::LocalizedName() const {
  return Orvane::Distribution::Localization::GetTranslation(LocalizationKey);
}

// Uses RarityTextColor, whereas ColorString called with a rarity uses TextColor, so the two can
// show different colours for one rarity.
std::string RaritySO::ColoredLocalizedName() const {
  return RarityExtension::ColorString(Colors.RarityTextColor, LocalizedName());
}

std::string ClassSO::Name() const { return Orvane::Distribution::Localization::GetTranslation(_locaKey); }
std::string FactionSO::Name() const { return Orvane::Distribution::Localization::GetTranslation(_locaKey); }

namespace RarityExtension {

std::string ColorString(const RaritySO& rarity, const std::string& value) {
  return ColorString(rarity.Colors.TextColor, value);
}

std::string ColorString(engine::Color color, const std::string& value) {
  return "<color=#" + ColorText::ToHex(color, false) + ">" + value + "</color>";
}

}  // namespace RarityExtension
