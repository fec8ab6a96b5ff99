#include "game/shop/purchase/IAPProcessingPopup.h"

#include "game/shop/purchase/IAPPurchaseHandler.h"

void IAPProcessingPopup::Start() {
  if (!IAPPurchaseHandler::IsInitialized()) {
    Close();
    return;
  }
  _concluded = IAPPurchaseHandler::OnPurchaseConcluded().Subscribe([this](PurchaseConclusion&) {
    _concluded.Reset();
    if (anim) anim->SetBool(engine::Animator::StringToHash("Active"), false);
    // The outro has no closing event here: left open, the popup would hold
    // back every priority popup after it.
    Close();
  });
}

void IAPProcessingPopup::OnDestroy() {
  _concluded.Reset();
  Popup::OnDestroy();
}
