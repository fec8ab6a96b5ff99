#pragma once
// The priced action behind every buy button: whether it can be bought now,
// how its price reads, how it is paid, and what to report when it is shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "game/items/transactions/PurchasableChecker.h"
#include "game/data/records/TransactionLocation.h"

class ITransaction {
 public:
  virtual ~ITransaction() = default;
  // Created on first access; the same object until `DisposeChecker`.
  virtual ::PurchasableChecker& PurchasableChecker() = 0;
  virtual std::string GetPriceText(engine::Color purchasableColor, engine::Color notPurchasableColor) = 0;
  // Pays, then calls `onComplete` with the success.
  virtual void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) = 0;
  virtual void TransactionShown(TransactionLocation location) = 0;
  virtual void DisposeChecker() = 0;
};

// What a buy button calls when an unavailable transaction is pressed.
class INotPurchasableCallback {
 public:
  virtual ~INotPurchasableCallback() = default;
  virtual void OnNotPurchasable() = 0;
};

class ITimedFeature {
 public:
  virtual ~ITimedFeature() = default;
  virtual std::optional<engine::TimeSpan> GetTimeLeft() = 0;
};

// A transaction wrapping another.
class TransactionDecorator : public ITransaction {
 public:
  explicit TransactionDecorator(std::shared_ptr<ITransaction> inner) : _inner(std::move(inner)) {}
  ITransaction& Inner() const { return *_inner; }
  std::string GetPriceText(engine::Color purchasableColor, engine::Color notPurchasableColor) override {
    return _inner->GetPriceText(purchasableColor, notPurchasableColor);
  }

 protected:
  std::shared_ptr<ITransaction> _inner;
};

namespace TransactionsExtensions {
// The transaction inside every decorator, as a T; null when it is none.
template <class T>
T* Unwrap(ITransaction* transaction) {
  while (auto* decorator = dynamic_cast<TransactionDecorator*>(transaction)) transaction = &decorator->Inner();
  return dynamic_cast<T*>(transaction);
}
}  // namespace TransactionsExtensions
