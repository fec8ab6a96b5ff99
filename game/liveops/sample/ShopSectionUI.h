#pragma once
// The sample shop's section of the live-ops catalogue and the product views it
// holds. Product views show a product's rewards and its price button, and
// count the product as shown once per enabled period from the first check
// that finds it in the scroll view.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/liveops/features/Conditionnal.h"
#include "game/liveops/sdk/ShopCatalogue.h"
#include "game/liveops/sdk/SpriteDictionarySO.h"
#include "game/shop/purchase/ShopSectionUI.h"

using ShowLoadingAction = std::function<void()>;

// A store product's price: the store's price and a purchase, a video (not
// sold here) or soft currency (not sold here), by the price's type whatever its case.
class ButtonProductUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _iapGO, _adsGO, _softGO;
  engine::Ref<engine::Text> _iapTxt, _adsTxt, _softTxt;

  void Init(const Product& product, ShowLoadingAction showLoading, GameShop* gameShop);
  // Starts the store purchase; its result goes to the store's grant path, not to this screen.
  void PurchaseIAP(const std::string& productId, const ShowLoadingAction& showLoading);
  void PurchaseRV() {}
  void PurchaseSoftCurrency() {}

 private:
  const Product* _product = nullptr;
  GameShop* _gameShop = nullptr;
  engine::Subscription _click;
};

class ProductRewardUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> amountTxt;
  engine::Ref<engine::Image> icon;

  void Init(const std::string& itemName, int32_t quantity, const SpriteDictionarySO* sprites);
};

class ProductUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> productNameTxt;
  engine::Ref<ButtonProductUI> buttonProductUI;
  engine::Ref<engine::Text> badgeTxt;  // its parent object is the badge
  engine::Ref<engine::RectTransform> rectTransform;

  // Raised when the product is counted as shown.
  engine::Event<const Product&> productShown;

  virtual void Init(const Product& product, GameShop* gameShop, ShowLoadingAction showLoading,
                    engine::RectTransform* scrollViewRect, const SpriteDictionarySO* sprites);
  void OnScroll(engine::Vector2 position);
  // Nothing once counted as shown in this enabled period.
  void TryToTrackProductShown();
  // Both rectangles overlap strictly, in world space.
  bool IsVisible() const;
  // Shown while the product's conditions allow it.
  void RefreshStatus();
  bool IsCountedVisible() const { return _isVisible; }

 protected:
  ProductUI() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> TrackAtEndOfFrame();

  GameShop* _gameShop = nullptr;
  engine::Ref<engine::RectTransform> _scrollViewRect;
  std::optional<Product> _product;
  Conditionnal _conditions;
  bool _isVisible = false;
  engine::Subscription _scroll;
};

// Every reward item of the product.
class ProductBundleUI : public ProductUI {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> rewardsContainer;
  engine::Prefab _productRewardUIPrefab;

  void Init(const Product& product, GameShop* gameShop, ShowLoadingAction showLoading,
            engine::RectTransform* scrollViewRect, const SpriteDictionarySO* sprites) override;
};

// The product's first reward item.
class ProductSingleUI : public ProductUI {
 public:
  // Set by the template.
  engine::Ref<engine::Text> rewardNameTxt;
  engine::Ref<engine::Text> rewardAmountTxt;
  engine::Ref<engine::Image> rewardImg;

  void Init(const Product& product, GameShop* gameShop, ShowLoadingAction showLoading,
            engine::RectTransform* scrollViewRect, const SpriteDictionarySO* sprites) override;
};

// A section of the catalogue: a shop section titled with the catalogue's
// name. Whoever shows products creates their views in its places.
class CatalogueSectionUI final : public ShopSectionUI {
 public:
  std::vector<engine::Ref<ProductUI>> _products;

  void Init(const ShopSections& section, ShowLoadingAction showLoading, GameShop* gameShop,
            engine::RectTransform* scrollViewRect, const SpriteDictionarySO* sprites);

 protected:
  void OnEnable() override;
};
