/*
 * Looks up a stat's display settings by key and picks the name to show for it.
 */
#include "game/ui/text/FormatSO.h"

#include "engine/core/Exceptions.h"
#include "game/core/localization/Localization.h"

std::string FormatSettings::GetName(bool useAcronym) const {
  if (useAcronym) return Acronym;
  if (LocalizedLongName.empty()) return LongName;
  return Orvane::Distribution::Localization::GetTranslation(LocalizedLongName);
}

const FormatSettings& FormatSO::operator[](const std::string& key) const {
  auto it = Formats.find(key);
  // Throws instead of inserting a blank entry, so a mistyped key shows up at once.
  if (it == Formats.end()) throw engine::KeyNotFound("The given key '" + key + "' was not present in the dictionary.");
  return it->second;
}
