/*
 * Imitates an app store with scripted purchases and a state file that outlives the process.
 * Purchase saves a paid transaction and schedules its receipt; Tick, hooked into the frame update,
 * hands due receipts to Deliver, which marks the transaction Delivered and calls the game.
 * FinishTransaction ends the cycle. Transactions not yet finished are delivered when the store
 * next initializes, so the delivery callback must cope with seeing one more than once. Configure
 * comes first, since it loads the state the rest works on.
 */
#include "engine/platform/Store.h"

#include <deque>
#include <filesystem>
#include <map>

#include "engine/io/BackgroundWriter.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"

namespace engine::json {
// The state file holds these names, so they must stay as they are for older files to load.
template <>
struct EnumNames<Store::Transaction::State> {
  static constexpr std::array<std::pair<Store::Transaction::State, std::string_view>, 3> values{
      {{Store::Transaction::State::Pending, "Pending"},
       {Store::Transaction::State::Delivered, "Delivered"},
       {Store::Transaction::State::Finished, "Finished"}}};
};
}  // namespace engine::json

namespace engine {
namespace {

struct StoredTransaction {
  std::string Id;
  std::string ProductId;
  Store::Transaction::State State = Store::Transaction::State::Pending;
  bool operator==(const StoredTransaction&) const = default;
  static constexpr auto Fields() {
    using json::Field;
    return std::tuple{Field("Id", &StoredTransaction::Id), Field("ProductId", &StoredTransaction::ProductId),
                      Field("State", &StoredTransaction::State)};
  }
};

struct StoredState {
  // Saved along with the transactions so that ids are not handed out again after a restart.
  int64_t NextId = 1;
  std::vector<StoredTransaction> Transactions;
  static constexpr auto Fields() {
    using json::Field;
    return std::tuple{Field("NextId", &StoredState::NextId), Field("Transactions", &StoredState::Transactions)};
  }
};

// A delivery waiting for its frame or its time.
struct Scheduled {
  StoreReceipt receipt;
  int32_t framesLeft = 0;
  std::optional<double> dueAt;  // real seconds since start
};

struct State {
  Store::Settings settings;
  StoredState stored;
  std::map<std::string, std::deque<Store::Script>> scripts;
  std::vector<Scheduled> scheduled;
  Store::DeliveryCallback onDelivery;
  Store::InitCallback onInit;
  int32_t initFramesLeft = 0;
  bool initialized = false;
};

State& S() {
  static State state;
  return state;
}

StoredTransaction* FindTransaction(const std::string& id) {
  for (StoredTransaction& transaction : S().stored.Transactions)
    if (transaction.Id == id) return &transaction;
  return nullptr;
}

// The store's file has a writer of its own: on a device the store is another
// process, and its waits on the disk are none of the game's frames.
BackgroundWriter& Writer() {
  static BackgroundWriter writer;
  return writer;
}

// `wait`: the state is on disk before the store goes on (a payment taken).
// Otherwise it lands shortly after, in order; a change lost with the process
// only delivers a transaction once more at the next start.
void Persist(bool wait) {
  const std::string& path = S().settings.statePath;
  if (path.empty()) return;
  // The text is built now, in the capture, so the file gets the state as of this call even if a
  // transaction changes before the writer runs.
  Writer().Write(
      path, [text = json::ToCompactText(S().stored)] { return std::optional<std::string>(text); },
      File::Access::Shared, [path](bool written) {
        if (!written) Log::Error("The store could not write its state file " + path);
      });
  if (wait) Writer().WaitIdle();
}

void Load() {
  State& s = S();
  // Earlier writes may still be queued; without this wait the read could miss them.
  Writer().WaitIdle();
  s.stored = {};
  const std::string& path = s.settings.statePath;
  if (path.empty()) return;
  std::optional<std::string> text = File::ReadAllText(path);
  if (!text) return;
  std::string error;
  std::optional<json::Json> parsed = json::Parse(*text, &error);
  json::ReadResult result;
  if (parsed && parsed->is_object()) result = json::Populate(*parsed, s.stored);
  if (!parsed || !parsed->is_object() || !result.ok()) {
    Log::Error("The store's state file is malformed; it starts empty: " + path + " " + error);
    std::error_code ignored;
    // Moves the bad file aside so that the next Persist does not overwrite it; a failed rename is
    // ignored.
    std::filesystem::rename(path, path + ".corrupt", ignored);
    s.stored = {};
  }
}

// The first delivery moves Pending to Delivered and saves; repeats of the receipt still reach the
// callback but change nothing. Failed receipts skip the bookkeeping.
void Deliver(const StoreReceipt& receipt) {
  if (receipt.Success) {
    StoredTransaction* transaction = FindTransaction(receipt.TransactionId);
    if (transaction && transaction->State == Store::Transaction::State::Pending) {
      transaction->State = Store::Transaction::State::Delivered;
      Persist(false);
    }
  }
  if (S().onDelivery) S().onDelivery(receipt);
}

StoreReceipt ReceiptOf(const StoredTransaction& transaction) {
  return {transaction.Id, transaction.ProductId, true, StoreFailureReason::Unknown};
}

void FinishInitialization() {
  State& s = S();
  // Set before onInit so that purchases made in that callback are accepted. After a failed start
  // it is true as well, and IsInitialized tells the two apart through initSucceeds.
  s.initialized = true;
  if (s.onInit) s.onInit(s.settings.initSucceeds);
  if (!s.settings.initSucceeds) return;
  // Every paid transaction the app has not finished comes back, as at a real
  // store's start; a delivery may finish others, so walk a copy.
  std::vector<StoreReceipt> due;
  for (const StoredTransaction& transaction : s.stored.Transactions)
    if (transaction.State != Store::Transaction::State::Finished) due.push_back(ReceiptOf(transaction));
  for (const StoreReceipt& receipt : due) Deliver(receipt);
}

void Tick() {
  State& s = S();
  // The countdown reaches 0 once: with initFrames 3 the store initializes on the third Tick.
  if (!s.initialized && s.initFramesLeft > 0 && --s.initFramesLeft == 0) FinishInitialization();
  // Deliveries may start purchases: take the due ones out first.
  std::vector<StoreReceipt> due;
  double now = Time::realtimeSinceStartup();
  for (auto it = s.scheduled.begin(); it != s.scheduled.end();) {
    // Timed entries wait for the clock. The others lose one frame per Tick, so framesLeft 0 and 1
    // both come due at the next pass.
    bool ready = it->dueAt ? now >= *it->dueAt : --it->framesLeft <= 0;
    if (ready) {
      due.push_back(it->receipt);
      it = s.scheduled.erase(it);
    } else {
      ++it;
    }
  }
  for (const StoreReceipt& receipt : due) Deliver(receipt);
}

[[maybe_unused]] const bool hooked = [] {
  Player::AddStepHook(FrameStep::Update, Tick);
  AddResetHook([] {
    Writer().WaitIdle(false);
    State& s = S();
    // Callbacks and settings go too, so Tick has nothing to do until the next Configure.
    s = State{};
  });
  return true;
}();

}  // namespace

const char* ToString(StoreFailureReason reason) {
  // Without a default label, compilers can warn about a new reason that lacks a case.
  switch (reason) {
    case StoreFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case StoreFailureReason::ProductUnavailable: return "ProductUnavailable";
    case StoreFailureReason::SignatureInvalid: return "SignatureInvalid";
    case StoreFailureReason::UserCancelled: return "UserCancelled";
    case StoreFailureReason::PaymentDeclined: return "PaymentDeclined";
    case StoreFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case StoreFailureReason::IAPValidationFailed: return "IAPValidationFailed";
    case StoreFailureReason::NotInitialized: return "NotInitialized";
    case StoreFailureReason::Unknown: break;
  }
  return "Unknown";
}

namespace Store {

// Callbacks are kept. Scheduled receipts are dropped, but a paid transaction in the state file
// comes back through FinishInitialization.
void Configure(Settings settings) {
  State& s = S();
  s.settings = std::move(settings);
  s.scripts.clear();
  s.scheduled.clear();
  s.initialized = false;
  Load();
  s.initFramesLeft = s.settings.initFrames;
  // With no frames to wait, onInit and the redeliveries run inside this call, so callbacks must be
  // set before it.
  if (s.initFramesLeft <= 0) FinishInitialization();
}

void SetDeliveryCallback(DeliveryCallback callback) { S().onDelivery = std::move(callback); }
void SetInitCallback(InitCallback callback) { S().onInit = std::move(callback); }
bool IsInitialized() { return S().initialized && S().settings.initSucceeds; }

void QueueScript(const std::string& productId, Script script) { S().scripts[productId].push_back(script); }

// Null for an unknown id. The pointer leads into the settings, so do not keep it across a
// Configure.
const StoreProduct* FindProduct(const std::string& productId) {
  for (const StoreProduct& product : S().settings.products)
    if (product.Id == productId) return &product;
  return nullptr;
}

void Purchase(const std::string& productId) {
  State& s = S();
  auto fail = [&](StoreFailureReason reason) {
    // Even an immediate refusal goes through the schedule with one frame left, so the callback is
    // not run from inside Purchase. No transaction is recorded for it.
    s.scheduled.push_back({{std::string(), productId, false, reason}, 1, std::nullopt});
  };
  if (!IsInitialized()) return fail(StoreFailureReason::NotInitialized);
  if (!FindProduct(productId)) return fail(StoreFailureReason::ProductUnavailable);
  Script script = s.settings.defaultScript;
  // Looked up after both checks have passed, so a refused purchase leaves the queued scripts for
  // later.
  if (auto it = s.scripts.find(productId); it != s.scripts.end() && !it->second.empty()) {
    script = it->second.front();
    it->second.pop_front();
  }
  if (script.kind == Script::Kind::Fail) return fail(script.reason);
  if (script.kind == Script::Kind::NeverAnswer) return;
  // The payment is taken: the transaction exists from here on, durably.
  StoredTransaction transaction{"T" + std::to_string(s.stored.NextId++), productId,
                                Transaction::State::Pending};
  s.stored.Transactions.push_back(transaction);
  // Waits for the write before scheduling, so a receipt does not go out while its transaction is
  // still queued for the disk.
  Persist(true);
  StoreReceipt receipt = ReceiptOf(transaction);
  switch (script.kind) {
    case Script::Kind::Complete:
      s.scheduled.push_back({receipt, script.frames, std::nullopt});
      break;
    case Script::Kind::DeliverTwice:
      s.scheduled.push_back({receipt, script.frames, std::nullopt});
      s.scheduled.push_back({receipt, script.frames, std::nullopt});
      break;
    case Script::Kind::DeliverAfterSeconds:
      s.scheduled.push_back({receipt, 0, Time::realtimeSinceStartup() + script.seconds});
      break;
    // Nothing is scheduled: the saved Pending transaction is delivered by the next
    // FinishInitialization. The two kinds below returned earlier and are listed to keep the switch
    // complete.
    case Script::Kind::DeliverAtNextStart:
    case Script::Kind::Fail:
    case Script::Kind::NeverAnswer:
      break;
  }
}

// Pending transactions are left out because the game has not been handed them yet.
std::vector<StoreReceipt> UnfinishedTransactions() {
  std::vector<StoreReceipt> receipts;
  for (const StoredTransaction& transaction : S().stored.Transactions)
    if (transaction.State == Transaction::State::Delivered) receipts.push_back(ReceiptOf(transaction));
  return receipts;
}

// Unknown ids and repeats do nothing. The entry stays in the list as Finished, which lets
// RestorePurchases find it later.
void FinishTransaction(const std::string& transactionId) {
  StoredTransaction* transaction = FindTransaction(transactionId);
  if (!transaction || transaction->State == Transaction::State::Finished) return;
  transaction->State = Transaction::State::Finished;
  Persist(false);
}

void Flush() { Writer().WaitIdle(); }

void RestorePurchases(std::function<void()> done) {
  // Receipts are collected first because a delivery may start a purchase and grow the vector.
  // Finished transactions count too, but products missing from the settings are skipped.
  std::vector<StoreReceipt> owned;
  for (const StoredTransaction& transaction : S().stored.Transactions) {
    const StoreProduct* product = FindProduct(transaction.ProductId);
    if (product && !product->Consumable) owned.push_back(ReceiptOf(transaction));
  }
  for (const StoreReceipt& receipt : owned) Deliver(receipt);
  if (done) done();
}

std::string GetLocalizedPrice(const std::string& productId) {
  if (!IsInitialized()) return {};
  const StoreProduct* product = FindProduct(productId);
  return product ? product->PriceText : std::string();
}

std::vector<Transaction> Transactions() {
  std::vector<Transaction> all;
  for (const StoredTransaction& transaction : S().stored.Transactions)
    all.push_back({transaction.Id, transaction.ProductId, transaction.State});
  return all;
}

}  // namespace Store
}  // namespace engine
