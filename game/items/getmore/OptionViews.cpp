/*
 * Wires the get-more cells to their buttons and hides or removes a cell whose way is closed. The
 * base hooks up the close action and then the cell's own action, which goes out through the
 * current navigation. The convert cell skips that wiring and pays through its conversion. Unlocks
 * are read only during Initialize, so a later unlock needs another call.
 */
#include "game/items/getmore/OptionViews.h"

#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/items/getmore/GetMoreService.h"

void ItemOptionView::Initialize(const ItemSO&, double, std::function<void()> closeAction) {
  // Dropping the earlier subscriptions lets a cell be initialized again without one press acting
  // twice; the close handler is then added ahead of the action.
  _close.Reset();
  _action.Reset();
  if (!_actionButton) return;
  _close = _actionButton->onClick.Subscribe([close = std::move(closeAction)] {
    if (close) close();
  });
  _action = _actionButton->onClick.Subscribe([this] { OnAction(); });
}

void CompleteLevelOptionView::OnAction() { IGetMoreNavigation::Current().OpenRootTab(); }

void QuestOptionView::Initialize(const ItemSO& item, double needed, std::function<void()> closeAction) {
  ItemOptionView::Initialize(item, needed, std::move(closeAction));
  GetGameObject().SetActive(IGetMoreNavigation::Current().IsUnlocked(UnlockID));
}

void QuestOptionView::OnAction() { IGetMoreNavigation::Current().OpenQuests(); }

void ShopItemOptionView::Initialize(const ItemSO& item, double needed, std::function<void()> closeAction) {
  ItemOptionView::Initialize(item, needed, std::move(closeAction));
  // Kept as a bare pointer for a later press, so the item must outlive the cell's use.
  _item = &item;
  GetGameObject().SetActive(IGetMoreNavigation::Current().IsUnlocked(GetMoreService::ShopUnlockID));
}

void ShopItemOptionView::OnAction() {
  IGetMoreNavigation& navigation = IGetMoreNavigation::Current();
  if (_item && navigation.IsMainMenuCurrent()) navigation.OpenShopSection(_item->Id);
}

void ConvertOptionView::Initialize(const ItemSO& item, double needed, std::function<void()> closeAction) {
  _closeAction = std::move(closeAction);
  _purchase.Reset();
  const auto* currency = dynamic_cast<const CurrencySO*>(&item);
  if (!currency || !_conversion.Bind(*currency, needed)) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  if (_text)
    _text->SetText(engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("l_convert"),
                                           _conversion.PriceText()));
  if (_purchaseButton)
    _purchase = _purchaseButton->onClick.Subscribe([this] { _conversion.Pay(_closeAction); });
}
