/*
 * Answers the tutorials by passing on the manager's event and by asking the popup system what is
 * open, keeping no state beyond the manager reference.
 */
#include "game/liveops/game/LiveOpsTutorialPort.h"

#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"

LiveOpsTutorialPort::~LiveOpsTutorialPort() { TutorialPort<ILiveOpsPort>::Uninstall(this); }

void LiveOpsTutorialPort::Install() { TutorialPort<ILiveOpsPort>::Install(this); }

engine::Event<Popup&>& LiveOpsTutorialPort::OnLiveOpsPopupShown() { return _manager.OnLiveOpsPopupShown; }

bool LiveOpsTutorialPort::IsChainedOfferPopup(const Popup& popup) const {
  return dynamic_cast<const ChainedOfferPopup*>(&popup) != nullptr;
}

ChainedOfferFirstStep LiveOpsTutorialPort::ActiveChainedOfferFirstButton() const {
  ChainedOfferPopup* popup = nullptr;
  ChainedOfferButton* first = Popup::TryGetActive(popup) ? popup->GetFirstButton() : nullptr;
  // The step is empty both when no chained-offer popup is active and when the active one has no
  // first button.
  if (!first) return {};
  return {first, first->PurchaseButtonComponent()};
}
