/*
 * Reads shop products from JSON and carries out what they grant. `FromJson` builds the transaction
 * first and gives up without one, then adds the optional result; the transaction and result
 * readers log what they reject and return null. The result objects keep plain pointers to
 * catalogue items, so the catalogue must outlive the products. Grants go through the reward
 * system, looked up anew at each completed purchase.
 */
#include "game/shop/purchase/TransactionSO.h"

#include "engine/log/Log.h"
#include "game/core/localization/Localization.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/ContextLookup.h"

namespace {

// A missing key and a value of another type both give an empty string, so callers handle the two
// alike.
std::string Text(const engine::json::Json& in, const char* key) {
  auto it = in.find(key);
  return it != in.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double Number(const engine::json::Json& in, const char* key, double fallback) {
  auto it = in.find(key);
  return it != in.end() && it->is_number() ? it->get<double>() : fallback;
}

// The catalogue's item named by `key`; null (logged) when there is none.
const ItemSO* Item(const engine::json::Json& in, const char* key, const ItemService& items) {
  std::optional<ItemNames> id = engine::json::EnumFromString<ItemNames>(Text(in, key));
  if (id && items.Contains(*id)) return &items.Get(*id);
  engine::Log::Error("A shop product names an unknown item: " + engine::json::ShortText(in));
  return nullptr;
}

std::shared_ptr<ITransaction> ReadTransaction(const engine::json::Json& in, const ItemService& items) {
  std::string type = Text(in, "$type");
  if (type == "FreeTransaction") return std::make_shared<FreeTransaction>();
  if (type == "IAPTransaction") {
    std::string product = Text(in, "ProductId");
    if (!product.empty()) return std::make_shared<IAPTransaction>(product, OfferType::None, false);
  } else if (type == "CurrencyTransaction") {
    const ItemSO* item = Item(in, "Currency", items);
    if (auto* currency = dynamic_cast<const CurrencySO*>(item))
      return std::make_shared<CurrencyTransaction>(*currency, Number(in, "Amount", 0));
  }
  // Reached by an unknown type, an empty product id, and a currency that is missing or not a
  // `CurrencySO`; a missing one has by then been logged by `Item` too.
  engine::Log::Error("A shop product has no transaction it can run: " + engine::json::ShortText(in));
  return nullptr;
}

std::unique_ptr<ITransactionResult> ReadResult(const engine::json::Json& in, const ItemService& items) {
  std::string type = Text(in, "$type");
  const ItemSO* item = nullptr;
  // The item is looked up only once the type matches, since `&&` stops at the first false. A
  // missing amount counts as 0 here but as 1 for a reward table, and fractions are cut: 2.9
  // becomes 2.
  if (type == "ClaimReward" && (item = Item(in, "Reward", items)))
    return std::make_unique<ClaimReward>(*item, static_cast<int32_t>(Number(in, "Amount", 0)));
  if (type == "RewardTransactionResult" && (item = Item(in, "Rewards", items)))
    if (auto* table = dynamic_cast<const RewardSO*>(item))
      return std::make_unique<RewardTransactionResult>(*table, static_cast<int32_t>(Number(in, "Amount", 1)));
  engine::Log::Error("A shop product's result is unreadable; it grants nothing: " + engine::json::ShortText(in));
  return nullptr;
}

}  // namespace

std::vector<std::unique_ptr<ItemDrop>> ClaimReward::GetDrops() const {
  auto drop = std::make_unique<SimpleDrop>();
  drop->Item = _reward;
  drop->Amount = _amount;
  drop->Options = _options;
  // A claim is certain, so its one drop is shown at 100 percent.
  drop->Percentage = 100;
  std::vector<std::unique_ptr<ItemDrop>> drops;
  drops.push_back(std::move(drop));
  return drops;
}

void ClaimReward::OnTransactionCompleted(engine::Vector2 position, TransactionLocation location) {
  RewardSystem* rewards = ItemService::FindReward();
  if (!rewards) {
    engine::Log::Error("No reward system: the product's reward is not granted.");
    return;
  }
  // The grant is made by `Claim`; the loop only animates the entries it returns and passes over
  // those without an item.
  for (const RewardData& granted : rewards->Claim(*_reward, _amount, location, _options))
    if (granted.Item) granted.Item->Animate(Items::WholeAmount(granted.Amount), position, granted.Options);
}

std::vector<std::unique_ptr<ItemDrop>> RewardTransactionResult::GetDrops() const {
  return _rewards->GetPossibleRewards(_amount, 100);
}

void RewardTransactionResult::OnTransactionCompleted(engine::Vector2, TransactionLocation location) {
  if (RewardSystem* rewards = ItemService::FindReward()) rewards->Claim(*_rewards, _amount, location);
}

std::string TransactionSO::GetFailedPurchaseLocalizedText() const {
  if (_failedPurchaseLocKey.empty()) return "";
  return Orvane::Distribution::Localization::GetTranslation(_failedPurchaseLocKey);
}

std::unique_ptr<TransactionSO> TransactionSO::FromJson(const engine::json::Json& in, const ItemService& items) {
  if (!in.is_object() || !in.contains("Transaction")) {
    engine::Log::Error("A shop product has no transaction: " + engine::json::ShortText(in));
    return nullptr;
  }
  auto product = std::make_unique<TransactionSO>();
  product->Transaction = ReadTransaction(in["Transaction"], items);
  if (!product->Transaction) return nullptr;
  product->_shopIcon = Text(in, "ShopIcon");
  product->_failedPurchaseLocKey = Text(in, "FailedPurchaseLocKey");
  // A product without a result is accepted silently, one with an unreadable result is logged;
  // either way `Result` is null, so users of the product must test it.
  if (in.contains("Result")) product->Result = ReadResult(in["Result"], items);
  return product;
}
