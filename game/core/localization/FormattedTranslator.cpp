/*
 * Looks up one translation per key, puts them into the format string by position and hands the
 * result to the text element. Start and OnEnable pass no language, so the lookup uses the current
 * one; Localization::TranslateAll calls Translate again later. Alignment changes only through
 * UpdateRightToLeft, which Translate does not call.
 */
#include "game/core/localization/FormattedTranslator.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"

namespace Orvane::Distribution {

void FormattedTranslator::Translate(const std::optional<std::string>& language) {
  std::vector<engine::Value> translations;
  translations.reserve(keys.size());
  for (const auto& k : keys) translations.emplace_back(Localization::GetTranslation(k, language, nullptr, false));
  std::string text;
  try {
    text = engine::Strings::Format(_formatedString, translations);
  } catch (const engine::FormatException& e) {
    engine::Log::Exception(e);
    // SetText is not reached, so the element keeps its previous text.
    throw;
  }
  if (engine::Text* mesh = TextMeshOf(*this, _textMesh)) mesh->SetText(std::move(text));
}

void FormattedTranslator::UpdateRightToLeft() {
  if (engine::Text* text = TextMeshOf(*this, _textMesh))
    text->alignment = Localization::IsRightToLeftLanguage() ? engine::Text::Alignment::Right : engine::Text::Alignment::Left;
}

void FormattedTranslator::Start() {
  if (_atStart) Translate(std::nullopt);
}

void FormattedTranslator::OnEnable() {
  if (_onEnable) Translate(std::nullopt);
}

}  // namespace Orvane::Distribution
