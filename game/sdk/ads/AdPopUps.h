#pragma once
// The interstitial service's popups ("Views/PopUps/<Name>"): the pre-ad
// popup, which asks the player to go on to the ad or to buy the removal of
// ads, and the ad-break popup, which only covers the screen while the ad is
// requested.
#include <functional>
#include <memory>

#include "game/app/views/BaseView.h"

class PreFsPopUp final : public BasePopUp {
 public:
  struct PreFsPopUpViewData final : IViewData {
    std::function<void()> OnContinueWithAdsButtonClicked;
    std::function<void()> OnRemoveAdsButtonClicked;
    // The popup went without either button (its back button, or destroyed
    // with its scene): the caller still waits for an answer.
    std::function<void()> OnDismissed;
  };

  // Set by the template.
  engine::Ref<engine::Button> _continueWithAdsButton;
  engine::Ref<engine::Button> _removeAdsButton;

  std::string Name() const override { return "PreFsPopUp"; }
  void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) override;

 protected:
  void OnDestroy() override;

 private:
  // Hides this popup, then runs the chosen action (at most one action runs).
  void Choose(std::function<void()> PreFsPopUpViewData::*action);

  std::shared_ptr<PreFsPopUpViewData> _data;
  std::vector<engine::Subscription> _clicks;
};

class AdBreakPopUp final : public BasePopUp {
 public:
  std::string Name() const override { return "AdBreakPopUp"; }
};

namespace AdPopUpTemplates {
// Registers these two templates and the lost-battle chests' popup.
void RegisterAll();
}  // namespace AdPopUpTemplates
