/*
 * Opens the gem-pack popup for each get-more request, from Awake until OnDestroy drops the
 * subscription kept in `_requested`.
 */
#include "game/shop/purchase/BuyGemsCanvasController.h"

#include "game/items/getmore/GetMoreNavigation.h"

void GemPacksRequestListener::Awake() {
  _requested = MenuGetMoreNavigation::Instance().GemPacksRequested.Subscribe(
      [] { Popup::New<BuyGemsCanvasController>().SetBackdrop(BackdropUsage::TriggerEvent); });
}

void GemPacksRequestListener::OnDestroy() { _requested.Reset(); }
