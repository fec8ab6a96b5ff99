#pragma once
// A section of a shop screen: its title and the places its product views go.
// The game's shop screen makes one per section of its content, found again
// by `SectionName` and scrolled to by its first product container; the
// live-ops sample shop's sections derive from it with their product views.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class ShopSectionUI : public engine::Behaviour {
 public:
  std::string SectionName;  // the section's key for whoever looks sections up by name
  // Set by the template.
  engine::Ref<engine::Text> _sectionTitleTxt;
  std::vector<engine::Ref<engine::Transform>> ProductContainers;  // at least one

  engine::Transform* GetFirstProductContainer() const;
};
