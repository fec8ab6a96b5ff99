/*
 * Keeps the running purchases in memory beside a file of their receipts, and the two have to
 * change together. A purchase is registered and its receipt written before its payment moves.
 * Completion takes it out of both lists, archives the receipt, writes the file and only then tells
 * the listeners. The registry is created, and its file loaded, on first use, and Initialize turns
 * the receipts left by an earlier run back into transactions.
 */
#include "game/liveops/commerce/TransactionRegistry.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/liveops/sdk/CacheSystem.h"

namespace TransactionRegistry {
namespace {

struct Registered {
  std::shared_ptr<Transaction> transaction;
  engine::Subscription completed, refused;
};

struct Registry {
  CacheSystem cache{kFileName};
  TransactionReceipts receipts;
  std::vector<Registered> onGoing;
  Transaction::RewardingFunction rewardingFunc;
  engine::Event<const TransactionReceipt&, bool> completed;

  Registry() { Load(); }

  void Load() {
    const std::string text = cache.ReadCache();
    if (text.empty()) return;
    engine::json::TextReader reader(text);
    const engine::json::ReadResult result = engine::json::Populate(reader, receipts);
    if (result.ok()) return;
    // Discards whatever was read before the error, so a half-read list is never used.
    receipts = {};
    // Kept aside, not overwritten by the next write: it may hold paid store receipts.
    const std::string aside = cache.FilePath() + ".corrupt";
    std::error_code ec;
    std::filesystem::rename(cache.FilePath(), aside, ec);
    engine::Log::Error("Error deserializing transaction receipts: " + result.errors.front() + " (the file is kept as " +
                       aside + ")");
  }

  void Write() {
    engine::json::WriteOptions options;
    options.omitNulls = false;
    cache.UpdateCacheIfNeeded(engine::json::ToCompactText(receipts, options));
  }

  // The pointer leads into the vector and holds only until the pending list next changes.
  TransactionReceipt* Pending(const std::string& uuid) {
    auto it = std::find_if(receipts.pendingTransactions.begin(), receipts.pendingTransactions.end(),
                           [&](const TransactionReceipt& r) { return r.uuid == uuid; });
    return it == receipts.pendingTransactions.end() ? nullptr : &*it;
  }

  bool IsRegistered(const std::string& uuid) const {
    return std::any_of(onGoing.begin(), onGoing.end(),
                       [&](const Registered& r) { return r.transaction->Receipt().uuid == uuid; });
  }

  void OnCompleted(Transaction& transaction, bool success) {
    // Copied first: the archive and the listeners use it after the registry has let go of the
    // transaction.
    const TransactionReceipt receipt = transaction.Receipt();
    std::erase_if(onGoing, [&](const Registered& r) { return r.transaction.get() == &transaction; });
    std::erase_if(receipts.pendingTransactions, [&](const TransactionReceipt& r) { return r.uuid == receipt.uuid; });
    auto& archive = receipts.archivedTransactions;
    archive.push_back(receipt);
    // Drops from the front, where the oldest are: with 501 receipts, the range up to end - 500 is
    // just the first one.
    if (archive.size() > kArchiveKept) archive.erase(archive.begin(), archive.end() - kArchiveKept);
    Write();
    completed.Invoke(receipt, success);
  }

  // `record` is false for a relaunched receipt: it is already in the pending list and would
  // otherwise be listed twice.
  void AddPending(const std::shared_ptr<Transaction>& transaction, bool record) {
    // Looks up the registry's function when the grant is asked for, not now, so one set by a later
    // Initialize also serves transactions registered earlier. While none is set, the grant is
    // refused.
    transaction->rewardingFunc.push_back([this](Transaction& t) { return rewardingFunc && rewardingFunc(t); });
    Registered entry{transaction, {}, {}};
    entry.completed =
        transaction->transactionCompleted.Subscribe([this](Transaction& t, bool success) { OnCompleted(t, success); });
    // The transaction owns the event that holds this handler, so a shared pointer captured here
    // would form a cycle and keep it alive.
    std::weak_ptr<Transaction> weak = transaction;
    entry.refused = transaction->rewardingRefused.Subscribe([this, weak] {
      auto t = weak.lock();
      if (!t) return;
      engine::Log::Error("OrvaneLive: the rewards of " + t->Receipt().ToString() +
                         " were not granted; the purchase stays pending and is granted at the next start.");
      // The transaction has marked only its own copy of the receipt; the copy that goes to the
      // file is found by uuid and marked here.
      if (TransactionReceipt* receipt = Pending(t->Receipt().uuid)) receipt->paid = true;
      Write();
    });
    onGoing.push_back(std::move(entry));
    if (record) {
      receipts.pendingTransactions.push_back(transaction->Receipt());
      Write();
    }
  }
};

std::optional<Registry>& Instance() {
  static std::optional<Registry> registry;
  return registry;
}

Registry& Get() {
  if (!Instance()) Instance().emplace();
  return *Instance();
}

[[maybe_unused]] const bool hooked = [] {
  // Destroys the registry and its subscriptions; the next Get() builds a new one from the file.
  engine::AddResetHook([] { Instance().reset(); });
  return true;
}();

}  // namespace

void Initialize(Transaction::RewardingFunction rewardingFunc) {
  Registry& registry = Get();
  registry.rewardingFunc = std::move(rewardingFunc);
  // A copy, because RetryRewards and Fail can complete a transaction inside the loop, and
  // OnCompleted then erases from the registry's own list.
  const std::vector<TransactionReceipt> pending = registry.receipts.pendingTransactions;
  for (const TransactionReceipt& receipt : pending) {
    if (registry.IsRegistered(receipt.uuid)) continue;  // linked again: its transaction still waits
    std::shared_ptr<Transaction> transaction;
    try {
      transaction = std::make_shared<Transaction>(receipt);
    } catch (const std::exception& e) {
      engine::Log::Error("OrvaneLive: the pending receipt " + receipt.ToString() + " cannot be relaunched: " + e.what());
      // The receipt stays in the pending list, so the next Initialize tries it again.
      continue;
    }
    registry.AddPending(transaction, false);
    if (receipt.paid) transaction->RetryRewards();
    else if (!std::dynamic_pointer_cast<RealCurrencyPrice>(receipt.price)) {
      engine::Log::Warning("OrvaneLive: the unfinished purchase " + receipt.ToString() +
                           " was not a store purchase; it is failed.");
      transaction->Fail();
    }
  }
}

void Start(const std::shared_ptr<Transaction>& transaction) {
  // Registered before the payment starts, so a payment that finishes at once still finds its
  // completion handler and its pending receipt.
  Get().AddPending(transaction, true);
  transaction->Start();
}

void Restore(const std::shared_ptr<Transaction>& transaction) {
  Get().AddPending(transaction, true);
  transaction->ValidatePayment();
}

std::shared_ptr<Transaction> GetTransactionByPurchaseId(std::string_view purchaseId) {
  for (const Registered& r : Get().onGoing)
    if (r.transaction->Receipt().purchaseId == purchaseId) return r.transaction;
  return nullptr;
}

std::shared_ptr<Transaction> GetTransactionBySKU(std::string_view productId) {
  // Without this, an empty id would match a store price whose productId is empty.
  if (productId.empty()) return nullptr;
  for (const Registered& r : Get().onGoing) {
    auto store = std::dynamic_pointer_cast<RealCurrencyPrice>(r.transaction->Receipt().price);
    if (store && store->productId == productId) return r.transaction;
  }
  return nullptr;
}

// The reference is into the registry and ends with it when the reset hook runs; ask again after a
// reset.
engine::Event<const TransactionReceipt&, bool>& transactionCompleted() { return Get().completed; }

const TransactionReceipts& Receipts() { return Get().receipts; }

}  // namespace TransactionRegistry
