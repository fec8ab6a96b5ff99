#pragma once
// Swaps images by an A/B test when the component starts: each image gets its
// enabled or disabled sprite. It reads the A/B-test object assigned to it, not
// the registry's record, and evaluates it once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/core/config/IRemoteConfig.h"

class ABTestToggleBehaviour : public engine::Behaviour {
 public:
  struct ImageToggle {
    engine::Ref<engine::Image> Image;
    std::string EnabledSprite;
    std::string DisabledSprite;
  };

  std::shared_ptr<const IABTest> _abTest;
  std::vector<ImageToggle> _imagesToToggle;

 protected:
  void Start() override;
};
