/*
 * Sets the buy button's header at start and shows its product's drops: a single drop fills the
 * view's own cell, several get a new cell each.
 */
#include "game/shop/purchase/PurchaseView.h"

#include "game/core/localization/Localization.h"

void PurchaseView::Start() {
  if (!PurchaseButton) return;
  if (!_headerLoc.empty())
    PurchaseButton->SetHeaderText(Orvane::Distribution::Localization::GetTranslation(_headerLoc));
  const TransactionSO* settings = PurchaseButton->Settings().get();
  // A button without settings or a result keeps its header and shows no drops.
  if (!settings || !settings->Result) return;
  const auto drops = settings->Result->GetDrops();
  if (drops.size() == 1) {
    if (_dropView) _dropView->Initialize(*drops.front());
    return;
  }
  if (!_dropViewPrefab) return;
  for (const auto& drop : drops)
    if (auto* view = engine::Instantiate<DropView>(*_dropViewPrefab, _dropViewParent.Get())) view->Initialize(*drop);
}
