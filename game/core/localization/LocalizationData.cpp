/*
 * Checks a sheet and turns its rows into one key-to-text table per language. Columns are matched
 * by position: translations[i] belongs to languageCodes[i]. LocalizationIO::SetupSheet runs the
 * check before it builds the set.
 */
#include "game/core/localization/LocalizationData.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "game/core/localization/LocalizationSet.h"

namespace Orvane::Distribution {

namespace {
std::string Upper(std::string text) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}
}  // namespace

bool LocalizationSheet::IsWellFormed(std::string& problem) const {
  std::unordered_set<std::string> codes, keys;
  // Compared in upper case because GetLocalizationSet stores them so: "en" and "EN" would share
  // one registry, the later column replacing the earlier.
  for (const auto& code : languageCodes)
    if (!codes.insert(Upper(code)).second) {
      problem = "language code " + code + " appears twice";
      return false;
    }
  for (const auto& row : translationRows) {
    if (!keys.insert(row.key).second) {
      problem = "key " + row.key + " appears twice";
      return false;
    }
    // Extra texts pass and are never read; 2 texts for 3 languages fail.
    if (row.translations.size() < languageCodes.size()) {
      problem = "key " + row.key + " has " + std::to_string(row.translations.size()) + " texts for " +
                std::to_string(languageCodes.size()) + " languages";
      return false;
    }
  }
  return true;
}

std::unique_ptr<LocalizationSet> LocalizationSheet::GetLocalizationSet() const {
  auto set = std::make_unique<LocalizationSet>();
  for (size_t i = 0; i < languageCodes.size(); ++i) {
    LanguageRegistry registry;
    registry.translations.reserve(translationRows.size());
    for (const auto& row : translationRows)
      registry.translations[row.key] = i < row.translations.size() ? row.translations[i] : std::string();
    set->languages[Upper(languageCodes[i])] = std::move(registry);
  }
  return set;
}

const LocalizationSheet* LocalizationData::SelectedSheet() const {
  if (selectedSheetIndex < 0 || sheetVersions.empty()) return nullptr;
  // With 3 sheets, index 7 becomes min(7, 2) = 2. The empty check must come first, as size() - 1
  // would wrap around.
  size_t index = std::min(static_cast<size_t>(selectedSheetIndex), sheetVersions.size() - 1);
  return &sheetVersions[index];
}

}  // namespace Orvane::Distribution
