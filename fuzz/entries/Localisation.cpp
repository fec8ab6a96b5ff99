#include <string>

#include "fuzz/entries/EntryList.h"
#include "game/core/localization/LocalizationData.h"
#include "game/core/localization/LocalizationSet.h"

namespace fuzz {

using Orvane::Distribution::LocalizationData;

// The input: the "LocData" asset's text. A well-formed selected sheet gives
// one registry per language column, each with a text for every key.
void Localisation(std::string_view input) {
  LocalizationData data;
  if (!engine::json::PopulateFromText(input, data)) return;
  const auto* sheet = data.SelectedSheet();
  std::string problem;
  if (!sheet || !sheet->IsWellFormed(problem)) return;
  auto set = sheet->GetLocalizationSet();
  if (!set || set->languages.size() != sheet->languageCodes.size()) Fail("a registry missing for a language column");
  for (const auto& [code, registry] : set->languages)
    if (registry.translations.size() != sheet->translationRows.size()) Fail("a key missing from language " + code);
  set->Dispose();
}

}  // namespace fuzz
