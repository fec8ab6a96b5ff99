#pragma once
// The compensation popup of converted players: it shows the Diamonds due and
// grants them once, from its claim button, with its particles. The main
// menu's entry sequence opens it (behind a backdrop that blocks input) while
// a compensation is due, and waits until it is closed.
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/sequences/SequenceItem.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/PopupTemplate.h"

class CompensationPopup final : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::ParticleSystem> _claimParticles;

  static PopupTemplate Template();
  void Claim();

 protected:
  void OnOpen() override;
  void OnClose() override { _claimClick.Reset(); }
  // The backdrop only blocks: the one way on is the claim.
  void OnBackdropClick() override {}

 private:
  engine::Subscription _claimClick;
};

class CompensationPopUpSequenceItem final : public SequenceItem {
 public:
  explicit CompensationPopUpSequenceItem(std::string name) : SequenceItem(std::move(name)) {}
  // Ends at once when nothing is due, or when no popup can be shown (the
  // compensation then stays due for the next start).
  engine::Task<> StartAsync() override;
};
