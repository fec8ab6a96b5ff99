#pragma once
// Setting the parts a template may leave out: a missing text or object is skipped.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace ViewParts {

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace ViewParts
