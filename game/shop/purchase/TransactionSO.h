#pragma once
// A shop product: a priced action paired with what it grants. Authored as
// JSON (see FromJson) and bound to a buy button.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "game/items/RewardOptions.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/transactions/ITransaction.h"

class ItemSO;
class ItemService;

// What a completed purchase grants.
class ITransactionResult {
 public:
  virtual ~ITransactionResult() = default;
  // For display: what the product promises.
  virtual std::vector<std::unique_ptr<ItemDrop>> GetDrops() const = 0;
  // Grants it at `location`; granted items fly from `position` (world x, y).
  virtual void OnTransactionCompleted(engine::Vector2 position, TransactionLocation location) = 0;
};

// One item in one amount, animated from the buy button.
class ClaimReward final : public ITransactionResult {
 public:
  ClaimReward(const ItemSO& reward, int32_t amount, RewardOptionList options = {})
      : _reward(&reward), _amount(amount), _options(std::move(options)) {}
  const ItemSO& Reward() const { return *_reward; }
  int32_t Amount() const { return _amount; }
  std::vector<std::unique_ptr<ItemDrop>> GetDrops() const override;
  void OnTransactionCompleted(engine::Vector2 position, TransactionLocation location) override;

 private:
  const ItemSO* _reward;
  int32_t _amount;
  RewardOptionList _options;
};

// A reward table rolled `_amount` times, without animation.
class RewardTransactionResult final : public ITransactionResult {
 public:
  RewardTransactionResult(const RewardSO& rewards, int32_t amount = 1) : _rewards(&rewards), _amount(amount) {}
  std::vector<std::unique_ptr<ItemDrop>> GetDrops() const override;
  void OnTransactionCompleted(engine::Vector2 position, TransactionLocation location) override;

 private:
  const RewardSO* _rewards;
  int32_t _amount;
};

class TransactionSO {
 public:
  std::string _shopIcon;  // sprite name
  std::shared_ptr<ITransaction> Transaction;
  std::string _failedPurchaseLocKey;
  std::unique_ptr<ITransactionResult> Result;

  const std::string& ShopIcon() const { return _shopIcon; }
  // "" for an empty key, else its translation.
  std::string GetFailedPurchaseLocalizedText() const;

  // Reads the authored form, with items from the catalogue:
  //   {"ShopIcon": "gems_small", "FailedPurchaseLocKey": "",
  //    "Transaction": {"$type": "IAPTransaction", "ProductId": "gems_100"}
  //                 | {"$type": "CurrencyTransaction", "Currency": "Diamonds", "Amount": 50}
  //                 | {"$type": "FreeTransaction"},
  //    "Result": {"$type": "ClaimReward", "Reward": "Diamonds", "Amount": 100}
  //            | {"$type": "RewardTransactionResult", "Rewards": "<a reward table's id>", "Amount": 1}}
  // Null (logged) when the transaction is missing or names what the catalogue
  // lacks; a bad result is logged and left out (the product then grants nothing).
  static std::unique_ptr<TransactionSO> FromJson(const engine::json::Json& in, const ItemService& items);
};
