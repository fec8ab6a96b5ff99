#pragma once
// The interstitial service's views: the pre-ad popup ("Views/PopUps/<Name>"),
// which asks the player to go on to the ad or to buy the removal of ads; the
// ad-break popup, which only covers the screen while the ad is requested; and
// the remove-ads overlay placed on a screen, whose tags say that the screen
// may show ads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "game/ui/views/BaseView.h"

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

class RemoveAdsOverlay final : public BaseOverlay {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _purchaseNoAdsButton;
  std::vector<engine::Ref<engine::GameObject>> _noAdsTags;

  std::string Name() const override { return "RemoveAdsOverlay"; }
  // The tags show while interstitials are on and the player has once passed
  // their gate; otherwise they hide.
  void RefreshTags();

 protected:
  void Start() override;
  void OnEnable() override { RefreshTags(); }

 private:
  engine::Subscription _click;
};

namespace AdPopUpTemplates {
// Registers the two popups' templates, the overlay's ("RemoveAdsOverlay")
// and the lost-battle chests' popup.
void RegisterAll();
// The overlay, to place on a screen.
engine::Prefab RemoveAdsOverlayTemplate();
}  // namespace AdPopUpTemplates
