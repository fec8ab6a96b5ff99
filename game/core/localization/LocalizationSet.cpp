/*
 * Empties the language tables once: `_disposed` turns repeated calls into no-ops, and the set
 * disposes its registries before dropping them.
 */
#include "game/core/localization/LocalizationSet.h"

namespace Orvane::Distribution {

void LanguageRegistry::Dispose() {
  if (_disposed) return;
  _disposed = true;
  translations.clear();
}

void LocalizationSet::Dispose() {
  if (_disposed) return;
  _disposed = true;
  for (auto it = languages.begin(); it != languages.end(); ++it) it.value().Dispose();
  languages.clear();
}

}  // namespace Orvane::Distribution
