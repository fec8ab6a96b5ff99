/*
 * Fills the views of a sample shop and counts which products the player has seen. A product view's
 * Init copies the product, links its conditions, passes the price to its button and subscribes to
 * the scroll view; the bundle and single views then add their rewards. The price type decides
 * which block the button shows and what a click does. Checks at the end of the frame, on enabling
 * and on scrolling share one visible flag, so a product counts once until its view is disabled.
 * The section, when enabled, has its product views check their conditions again.
 */
#include "game/liveops/sample/ShopSectionUI.h"

#include <utility>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/ui/ScrollRect.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/liveops/analytics/ShopAnalytics.h"
#include "game/liveops/sample/ViewParts.h"

namespace {

// An absent dictionary and an item without a sprite both give an empty string, so callers need no
// null check.
std::string Sprite(const SpriteDictionarySO* sprites, const std::string& itemName) {
  return sprites ? sprites->GetSpriteById(itemName).value_or("") : std::string();
}

}  // namespace

// --- ButtonProductUI ---

void ButtonProductUI::Init(const Product& product, ShowLoadingAction showLoading, GameShop* gameShop) {
  // All three price blocks are hidden and the old click dropped first, so a repeated Init leaves
  // nothing of the earlier price. A product with no price, or with a type not handled below, stays
  // like this.
  ViewParts::Show(_iapGO, false);
  ViewParts::Show(_adsGO, false);
  ViewParts::Show(_softGO, false);
  _click.Reset();
  // Only the address is kept, so the product must outlive its use by this button. ProductUI passes
  // its own stored copy for that reason.
  _product = &product;
  _gameShop = gameShop;
  if (!product.price) return;
  const std::string& type = product.price->type;
  if (engine::Strings::EqualsIgnoreCase(type, "ads")) {
    ViewParts::Show(_adsGO, true);
    ViewParts::SetText(_adsTxt, "Watch Ad");
    if (_button) _click = _button->onClick.Subscribe([this] { PurchaseRV(); });
  } else if (engine::Strings::EqualsIgnoreCase(type, "iap")) {
    ViewParts::Show(_iapGO, true);
    const std::string productId = product.price->GetProductIAPId();
    ITransactionPlatform* platform = TransactionPlatform::Current();
    ViewParts::SetText(_iapTxt, platform ? platform->GetLocalizedProductPrice(productId) : std::string());
    // The handler holds its own copy of the id and the loading callback, because both locals are
    // gone by the time of the click.
    if (_button)
      _click = _button->onClick.Subscribe(
          [this, productId, showLoading = std::move(showLoading)] { PurchaseIAP(productId, showLoading); });
  } else if (engine::Strings::EqualsIgnoreCase(type, "soft")) {
    ViewParts::Show(_softGO, true);
    ViewParts::SetText(_softTxt, "SOFT");
    if (_button) _click = _button->onClick.Subscribe([this] { PurchaseSoftCurrency(); });
  }
}

// The click is tracked before the store is looked up, so it counts even when no store is
// installed. The store is fetched again here instead of being kept from Init, so the one current
// at the click makes the sale.
void ButtonProductUI::PurchaseIAP(const std::string& productId, const ShowLoadingAction& showLoading) {
  AnalyticsTracker::TrackShopProductClicked(_gameShop, _product);
  if (showLoading) showLoading();
  ITransactionPlatform* platform = TransactionPlatform::Current();
  if (!platform) {
    engine::Log::Error("The shop cannot sell " + productId + ": no store is installed.");
    return;
  }
  platform->Purchase(productId);
}

// --- ProductRewardUI ---

void ProductRewardUI::Init(const std::string& itemName, int32_t quantity, const SpriteDictionarySO* sprites) {
  ViewParts::SetText(amountTxt, engine::Strings::Format("x{0}", quantity));
  if (icon) {
    icon->sprite = Sprite(sprites, itemName);
    icon->preserveAspect = true;
  }
}

// --- ProductUI ---

void ProductUI::Init(const Product& product, GameShop* gameShop, ShowLoadingAction showLoading,
                     engine::RectTransform* scrollViewRect, const SpriteDictionarySO*) {
  _gameShop = gameShop;
  _product = product;
  _scrollViewRect = scrollViewRect;
  // Cleared even when the new product has no conditions; otherwise those of an earlier product
  // would still decide whether this view shows.
  _conditions.conditions.clear();
  if (product.conditions) {
    _conditions.ToConditions(*product.conditions, EntityType::ShopEntry);
    for (const auto& condition : _conditions.conditions) condition->LinkToId(product.id);
  }
  ViewParts::SetText(productNameTxt, product.name);
  if (buttonProductUI) buttonProductUI->Init(*_product, std::move(showLoading), gameShop);
  if (badgeTxt) {
    // Only the first tag matters: {"NEW", "HOT"} shows NEW, while no tags or an empty first tag
    // hides the whole badge object, not just its text.
    engine::Transform* badge = badgeTxt->GetTransform().Parent();
    const bool tagged = !product.tags.empty() && !product.tags.front().empty();
    if (tagged) badgeTxt->SetText(product.tags.front());
    if (badge) badge->GetGameObject().SetActive(tagged);
  }
  // Reset on its own because the new rectangle may be null or have no ScrollRect, and the old
  // subscription would then live on.
  _scroll.Reset();
  if (auto* scroll = scrollViewRect ? scrollViewRect->GetGameObject().GetComponent<engine::ScrollRect>() : nullptr)
    _scroll = scroll->onValueChanged.Subscribe([this](engine::Vector2 position) { OnScroll(position); });
  // An inactive view starts no coroutine; OnEnable makes the check later, as the scroll rectangle
  // is already set.
  if (IsActiveAndEnabled()) StartCoroutine(TrackAtEndOfFrame());
}

// Waiting lets the derived Init, which runs on after the base one, add its rewards before the
// position is measured.
engine::Task<> ProductUI::TrackAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  TryToTrackProductShown();
}

void ProductUI::OnScroll(engine::Vector2) {
  if (!_isVisible) TryToTrackProductShown();
}

void ProductUI::TryToTrackProductShown() {
  // Counted once from the first check that finds it in view until it is
  // disabled, whichever check (end of frame, enabling, scrolling) finds it.
  if (_isVisible) return;
  _isVisible = IsVisible();
  if (!_isVisible || !_product) return;
  AnalyticsTracker::TrackShopProductShown(_gameShop, &*_product);
  productShown.Invoke(*_product);
}

// Compares opposite corners, which suits rectangles that are not rotated. With a view from y 0 to
// 100, a product from 100 to 150 only touches the edge and is not visible; one from 99 to 149 is.
bool ProductUI::IsVisible() const {
  if (!_scrollViewRect || !rectTransform) return false;
  const auto view = _scrollViewRect->GetWorldCorners();
  const auto product = rectTransform->GetWorldCorners();
  // Corners: bottom-left, top-left, top-right, bottom-right.
  return product[1].y > view[0].y && product[0].y < view[1].y && product[2].x > view[0].x && product[0].x < view[2].x;
}

void ProductUI::RefreshStatus() { GetGameObject().SetActive(_product && _conditions.CanUse()); }

// Before Init there is no scroll rectangle, so enabling a freshly created view counts nothing.
void ProductUI::OnEnable() {
  if (_scrollViewRect) TryToTrackProductShown();
}

void ProductUI::OnDisable() { _isVisible = false; }

void ProductBundleUI::Init(const Product& product, GameShop* gameShop, ShowLoadingAction showLoading,
                           engine::RectTransform* scrollViewRect, const SpriteDictionarySO* sprites) {
  ProductUI::Init(product, gameShop, std::move(showLoading), scrollViewRect, sprites);
  if (!_productRewardUIPrefab || !rewardsContainer) return;
  for (const Shop::Data::RewardItem& item : product.reward.items)
    if (auto* view = engine::Instantiate<ProductRewardUI>(_productRewardUIPrefab, rewardsContainer.Get()))
      view->Init(item.name, item.quantity, sprites);
}

void ProductSingleUI::Init(const Product& product, GameShop* gameShop, ShowLoadingAction showLoading,
                           engine::RectTransform* scrollViewRect, const SpriteDictionarySO* sprites) {
  ProductUI::Init(product, gameShop, std::move(showLoading), scrollViewRect, sprites);
  // A product without rewards keeps the picture and texts of the template.
  if (product.reward.items.empty()) return;
  const Shop::Data::RewardItem& item = product.reward.items.front();
  if (rewardImg) rewardImg->sprite = Sprite(sprites, item.name);
  ViewParts::SetText(rewardNameTxt, item.name);
  ViewParts::SetText(rewardAmountTxt, engine::Strings::Format("x{0}", item.quantity));
}

// --- CatalogueSectionUI ---

void CatalogueSectionUI::Init(const ShopSections& section, ShowLoadingAction, GameShop*, engine::RectTransform*,
                         const SpriteDictionarySO*) {
  ViewParts::SetText(_sectionTitleTxt, section.name);
}

// Hidden product views are refreshed from here because nothing in the views themselves would bring
// them back once their conditions allow it.
void CatalogueSectionUI::OnEnable() {
  for (const auto& product : _products)
    if (product) product->RefreshStatus();
}
