#pragma once
// The small popups of the summons: a GXP card's guaranteed amount, and the
// tutorial's note on duplicates.
#include "engine/core/Object.h"
#include "game/ui/screens/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class RewardSO;

class GxpPopup final : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _info;
  engine::Ref<engine::Image> _bgRarity;

  // A GXP card table: its first drop is the amount it always gives.
  void Initialize(const RewardSO& card);
};

class DuplicateInfoPopup final : public Popup {
 public:
  engine::Ref<engine::Button> _close;  // set by the template

  engine::Button* CloseButton() const { return _close.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _closing;
};
