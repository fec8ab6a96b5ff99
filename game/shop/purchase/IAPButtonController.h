#pragma once
// Store buttons outside the generic buy button: a press opens the processing
// popup and asks the store for the button's product; the conclusion of that
// product closes the popup and, on success, lets the button show what the
// store's grant path granted. The buttons grant nothing themselves.
#include <string>

#include "engine/ui/Text.h"
#include "engine/core/Object.h"
#include "game/data/records/TransactionLocation.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/ui/screens/ProcessingPopup.h"

class IAPButtonController : public engine::Behaviour {
 public:
  // Authored on the template.
  engine::Ref<engine::Text> costDisplayText;
  TransactionLocation transactionLocation = TransactionLocation::IAPStore;
  OfferType _offerType = OfferType::None;
  bool HasBeenPurchased = false;

  // Raised after a successful purchase of this button's product.
  engine::Event<>& OnPurchaseCompleted() { return _onPurchaseCompleted; }

  virtual std::string IAPProductKey() const = 0;
  virtual void OnPressed();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Shows the granted purchase (the grant path has granted it already).
  virtual void PurchaseCompleted(const PurchaseConclusion& conclusion) = 0;
  virtual bool CanBePurchased() const = 0;
  void InitializationCompleted(bool status);

 private:
  void PurchaseConcluded(PurchaseConclusion& conclusion);

  PopupBuilder<ProcessingPopup> _processingPopup;
  engine::Event<> _onPurchaseCompleted;
  engine::Subscription _initialization, _concluded;
};

// A store pack of one currency.
class CurrencyPurchaseIAPButtonController final : public IAPButtonController {
 public:
  enum class CollectionType : int32_t { CurrencyDisplay = 0, SimpleIncrement = 1 };

  CollectionType collectionType = CollectionType::CurrencyDisplay;
  engine::Ref<engine::Transform> spawnTransformForCurrencyBurst;
  int32_t currencyAmount = 0;
  std::string iapProductKey;
  engine::Ref<engine::Text> descriptionText;
  std::string localizationKeyForDescription;

  std::string IAPProductKey() const override { return iapProductKey; }

 protected:
  void Start() override;
  // With CurrencyDisplay the granted amount flies from the burst point.
  void PurchaseCompleted(const PurchaseConclusion& conclusion) override;
  bool CanBePurchased() const override { return true; }
};
