#pragma once
// The popup shown while a store purchase is in progress. Opened before the
// store has started it closes at once; otherwise it ends at the first
// purchase that concludes (granted, failed or cancelled).
#include "engine/anim/Animator.h"
#include "game/ui/screens/Popup.h"

class IAPProcessingPopup final : public Popup {
 public:
  engine::Ref<engine::Animator> anim;  // set by the template; its bool "Active" plays the outro when cleared

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription _concluded;
};
