#pragma once
// Local stand-in for the app store behind the publisher's SDK. It sells the
// configured products and behaves as real stores do towards the app:
// - every paid purchase is a transaction with its own id, kept in a durable
//   state file until the app finishes it;
// - a transaction the app has not finished is delivered again at the next
//   initialisation (and `UnfinishedTransactions` lists it meanwhile), so an
//   app killed mid-grant gets it back;
// - `RestorePurchases` delivers the owned non-consumables again.
//
// Each purchase follows a script, the next queued for its product (or the
// default script): complete after N frames, fail with a reason, never answer,
// deliver twice, deliver after S real seconds, or take the payment and deliver
// only at the next start. Deliveries arrive on the main thread, from the frame
// loop's update step, through the one delivery callback.
//
// State file (JSON, replaced atomically on every change):
//   {"NextId": 3, "Transactions": [{"Id": "T1", "ProductId": "gems_100",
//    "State": "Delivered"}, ...]}
// A missing file is an empty store; a malformed one is logged, kept aside as
// "<file>.corrupt" and the store starts empty.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The store's reasons for a failed purchase; the names are the game's texts.
enum class StoreFailureReason : int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  IAPValidationFailed = 7,
  NotInitialized = 8,
  Unknown = 9,
};
const char* ToString(StoreFailureReason reason);

// One delivery: a paid transaction (`Success`) or a failed purchase (no id).
struct StoreReceipt {
  std::string TransactionId;
  std::string ProductId;
  bool Success = false;
  StoreFailureReason Reason = StoreFailureReason::Unknown;
};

struct StoreProduct {
  std::string Id;
  std::string PriceText;  // the localised price, "$0.99"
  bool Consumable = true;
};

namespace Store {

struct Script {
  enum class Kind { Complete, Fail, NeverAnswer, DeliverTwice, DeliverAfterSeconds, DeliverAtNextStart };
  Kind kind = Kind::Complete;
  int32_t frames = 1;    // Complete and DeliverTwice: frames until the (first) delivery
  double seconds = 0;    // DeliverAfterSeconds: real seconds until the delivery
  StoreFailureReason reason = StoreFailureReason::PaymentDeclined;  // Fail
};

struct Settings {
  std::vector<StoreProduct> products;
  // Empty: nothing is kept between starts.
  std::string statePath;
  // Frames until the store reports its start; 0 at once (inside Configure).
  int32_t initFrames = 1;
  bool initSucceeds = true;
  Script defaultScript;
};

using DeliveryCallback = std::function<void(const StoreReceipt&)>;
using InitCallback = std::function<void(bool ready)>;

// Restarts the store with these settings: reads the state file and starts the
// initialisation, at whose end the unfinished transactions are delivered.
// The callbacks stay. An engine reset restores an empty, unconfigured store.
void Configure(Settings settings);
void SetDeliveryCallback(DeliveryCallback callback);
void SetInitCallback(InitCallback callback);
bool IsInitialized();

// Queues the script of the next purchase of that product.
void QueueScript(const std::string& productId, Script script);

// Starts a purchase; its result comes through the delivery callback (a
// failure too, on the next frame).
void Purchase(const std::string& productId);
// The paid transactions not finished yet, in purchase order, as receipts.
std::vector<StoreReceipt> UnfinishedTransactions();
// Marks the transaction finished; an unknown id is ignored. As at a real
// store, the finish is confirmed later (its file is written in the
// background): a finish lost with the process delivers the transaction again
// at the next start.
void FinishTransaction(const std::string& transactionId);
// Blocks until the state file holds every change so far (the game's side of
// the store goes away: on a device the store's process would write it anyway).
void Flush();
// Delivers every owned non-consumable again, then calls `done`.
void RestorePurchases(std::function<void()> done);
// The product's price text; empty for an unknown product and, as with a real
// store whose product list comes with its start, until the store has started.
std::string GetLocalizedPrice(const std::string& productId);
const StoreProduct* FindProduct(const std::string& productId);

// Every transaction ever paid (finished or not), for checks of totals.
struct Transaction {
  std::string Id;
  std::string ProductId;
  enum class State { Pending, Delivered, Finished } state = State::Pending;
};
std::vector<Transaction> Transactions();

}  // namespace Store
}  // namespace engine
