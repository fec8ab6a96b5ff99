#pragma once
// The tutorials' view of the live offers: the live-ops manager's
// announcement of each opened offer popup, which of them are chained
// offers', and the open chained offer's first step. Installed for as long as its owner (the live-ops service) lives.
#include "game/tutorial/seams/ILiveOpsPort.h"

class LiveOpsManager;

class LiveOpsTutorialPort final : public ILiveOpsPort {
 public:
  explicit LiveOpsTutorialPort(LiveOpsManager& manager) : _manager(manager) {}
  ~LiveOpsTutorialPort() override;
  LiveOpsTutorialPort(const LiveOpsTutorialPort&) = delete;
  LiveOpsTutorialPort& operator=(const LiveOpsTutorialPort&) = delete;

  void Install();
  engine::Event<Popup&>& OnLiveOpsPopupShown() override;
  bool IsChainedOfferPopup(const Popup& popup) const override;
  ChainedOfferFirstStep ActiveChainedOfferFirstButton() const override;

 private:
  LiveOpsManager& _manager;
};
