#pragma once
// The first-purchase bonus views: a decoration and a bonus amount on a store
// pack's buy button while its product has never been bought, and a banner
// while a shown pack still offers its bonus. The bonus itself is part of the
// store grant (it is paid whichever button, or none, bought the product);
// these views only follow the record of paid bonuses, `FirstTopOpOfferSave`.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Text.h"

class PurchaseButton;

class IFirstOpUpObservable {
 public:
  virtual ~IFirstOpUpObservable() = default;
  virtual void OnFirstPurchaseCompleted(bool success, const std::string& productId) = 0;
};

// The enabled bonus views; empty at every start.
namespace FirstOpUpObserver {
void AddObserver(IFirstOpUpObservable* observer);
void RemoveObserver(IFirstOpUpObservable* observer);
// Tells every listed view that the product's bonus was paid.
void Raise(const std::string& productId);
// No listed controller shows an unpaid bonus.
bool AllFirstOpClaimed();
void OnLoad();
}  // namespace FirstOpUpObserver

class FirstOpUpController final : public engine::Behaviour, public IFirstOpUpObservable {
 public:
  // Authored; `_purchaseButton` is taken from the same object when not set.
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<engine::GameObject> _firstOpUpCosmetics;
  engine::Ref<engine::Text> _bonusText;

  bool IsAvailable() const { return _isAvailable; }
  std::string GetBonusText() const { return _bonusText ? _bonusText->GetText() : std::string(); }
  const std::string& ProductId() const { return _productId; }
  // After a successful purchase of this button's product: hides the bonus here
  // and in every other view of the product.
  void OnPurchaseCompleted(bool success);
  void OnFirstPurchaseCompleted(bool success, const std::string& productId) override;
  // Reads the product and the paid bonuses and shows or hides the decoration.
  void UpdatePurchaseButton();
  // The product has a store transaction whose bonus is unpaid.
  bool OffersBonus() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool TryGetProductId(std::string& productId) const;
  void RefreshBonusText();

  std::string _productId;
  bool _isRegistered = false;
  engine::Subscription _completion;
  bool _isAvailable = false;
  bool _started = false;
};

class FirstOpUpBanner final : public engine::Behaviour, public IFirstOpUpObservable {
 public:
  engine::Ref<engine::GameObject> _banner;
  void OnFirstPurchaseCompleted(bool success, const std::string& productId) override;

 protected:
  void Start() override { Refresh(); }
  void OnEnable() override { FirstOpUpObserver::AddObserver(this); }
  void OnDisable() override { FirstOpUpObserver::RemoveObserver(this); }

 private:
  void Refresh();
};
