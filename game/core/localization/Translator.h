#pragma once
// Fills the text element on its object with the translation of `key`, when
// it starts (by default) and when it is enabled (when asked), and again on
// every Localization::TranslateAll.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationParameter.h"

namespace Orvane::Distribution {

class Translator : public engine::Behaviour {
 public:
  bool _atStart = true;
  bool _onEnable = false;
  std::string key;
  const LocalizationParameter* _optionalParameter = nullptr;  // an authored asset, outlives the component

  virtual void Translate(const std::optional<std::string>& language);
  // Right-aligned for right-to-left languages, else left-aligned.
  void UpdateRightToLeft();

 protected:
  void Start() override;
  void OnEnable() override;
  engine::Text* TextMesh();

 private:
  engine::Ref<engine::Text> _textMesh;
};

// The text element of `owner`, looked up once and cached in `cache`.
engine::Text* TextMeshOf(engine::Component& owner, engine::Ref<engine::Text>& cache);

}  // namespace Orvane::Distribution
