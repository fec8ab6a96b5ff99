/*
 * Puts the translated string for a key into a text element and sets that element's alignment.
 * Start and OnEnable each check their own flag and then call the virtual Translate without a
 * language. Both writers reach the element through the cached lookup, and do nothing when the
 * object has none.
 */
#include "game/core/localization/Translator.h"

#include "game/core/localization/Localization.h"

namespace Orvane::Distribution {

engine::Text* TextMeshOf(engine::Component& owner, engine::Ref<engine::Text>& cache) {
  // An empty reference triggers the lookup, so a failed search is not remembered and the next call
  // tries again.
  if (!cache) cache = owner.GetComponent<engine::Text>();
  return cache.Get();
}

engine::Text* Translator::TextMesh() { return TextMeshOf(*this, _textMesh); }

void Translator::Translate(const std::optional<std::string>& language) {
  if (engine::Text* text = TextMesh()) text->SetText(Localization::GetTranslation(key, language, _optionalParameter, false));
}

void Translator::UpdateRightToLeft() {
  if (engine::Text* text = TextMesh())
    text->alignment = Localization::IsRightToLeftLanguage() ? engine::Text::Alignment::Right : engine::Text::Alignment::Left;
}

void Translator::Start() {
  if (_atStart) Translate(std::nullopt);
}

void Translator::OnEnable() {
  if (_onEnable) Translate(std::nullopt);
}

}  // namespace Orvane::Distribution
