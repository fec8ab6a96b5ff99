#pragma once
// The pieces the sample offer screens share: the price button, the reward
// cells, and how a reward entry is named and pictured.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/features/TimeConditions.h"

namespace OfferViews {

// The entry's item name: the configuration's item when known, else as written.
std::string ItemName(const ItemToQuantity& entry);
// The configuration's picture of an item name; empty when there is none.
std::string ItemImage(const std::string& itemName);
// The feature's time window, held weakly by the countdowns that show it.
std::weak_ptr<TimeConditions> TimeWindow(const IFeature& feature);

}  // namespace OfferViews

// A price and its one click action: the store's price of a product, an
// amount of currency, a video to watch, or "FREE".
class OfferPurchaseBtnUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Text> _oldPriceText;
  engine::Ref<engine::Text> _currencyAmountText;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _iapObject;
  engine::Ref<engine::GameObject> _virtualCurrencyObject;
  engine::Ref<engine::GameObject> _rewardedVideoObject;

  // `onClick` becomes the button's only listener; a null price changes
  // nothing else.
  void Setup(const std::shared_ptr<IPrice>& price, std::function<void()> onClick);
  void RemoveAllListeners();

 private:
  engine::Subscription _click;
};

// A reward entry of an offer: its picture and its quantity.
class OfferPopupItemUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Image> _icon;

  void Init(const ItemToQuantity& entry);
};

// A plain reward cell: a text and a picture, set as given.
class RewardItemUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Image> _icon;

  void Setup(const std::string& amountText, const std::string& icon);
};
