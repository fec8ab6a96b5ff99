/*
 * Passes purchases, receipts and prices through to engine::Store and rewarded videos to
 * OrvanePimentra, and turns their notifications into events that transactions can subscribe to.
 * The constructor gives the store callbacks that capture this object, so the destructor has to
 * take them back. ConfigureStore is static and touches no instance; its work is to read the
 * product list and hand the store its settings.
 */
#include "game/sdk/StoreTransactionPlatform.h"

#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/items/transactions/Transactions.h"
#include "game/sdk/OrvanePimentra.h"

void StoreTransactionPlatform::ConfigureStore() {
  engine::Store::Settings settings;
  settings.statePath = engine::File::Combine(engine::Application::persistentDataPath(), kStateFile);
  std::optional<std::string> text = engine::Resources::ReadText(kProductsPath);
  std::optional<engine::json::Json> list = text ? engine::json::Parse(*text) : std::nullopt;
  // The tests run left to right, so "Products" is looked up only in text that was read, parsed and
  // found to be an object.
  if (!list || !list->is_object() || !(*list)["Products"].is_array()) {
    engine::Log::Error(std::string("The store's product list is missing or malformed: ") + kProductsPath);
  } else {
    for (const engine::json::Json& product : (*list)["Products"]) {
      // The try is inside the loop, so a bad entry costs only itself and the rest are still sold.
      // Only Id is required: {"Id": "gems"} becomes a consumable with an empty price text.
      try {
        settings.products.push_back({product.at("Id").get<std::string>(),
                                     product.value("PriceText", std::string()), product.value("Consumable", true)});
      } catch (const std::exception& e) {
        engine::Log::Error("A store product is malformed and not sold: " + engine::json::ShortText(product));
      }
    }
  }
  // Reached after a bad list too, then with no products but with the state path set.
  engine::Store::Configure(std::move(settings));
}

StoreTransactionPlatform::StoreTransactionPlatform() {
  engine::Store::SetInitCallback([this](bool ready) { _storeStatusChanged.Invoke(ready); });
  engine::Store::SetDeliveryCallback([this](const engine::StoreReceipt& receipt) { _delivered.Invoke(receipt); });
  // _videoLoaded is declared after _videoChanged and so is destroyed before it: the subscription
  // goes before the event it invokes.
  _videoLoaded = engine::PublisherSdk::RewardedVideoAvailabilityChanged().Subscribe(
      [this](bool loaded) { _videoChanged.Invoke(loaded); });
}

bool StoreTransactionPlatform::IsRewardedVideoAvailable() { return OrvanePimentra::IsRewardedVideoAvailable(); }

void StoreTransactionPlatform::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement) {
  OrvanePimentra::ShowRewardedVideo(std::move(onComplete), placement);
}

void StoreTransactionPlatform::OnRewardedVideoButtonShown(const std::string& placement) {
  OrvanePimentra::OnRewardedVideoButtonShown(placement);
}

StoreTransactionPlatform::~StoreTransactionPlatform() {
  // Both callbacks go before the flush, so nothing it sets off can reach an object that is being
  // destroyed.
  engine::Store::SetInitCallback({});
  engine::Store::SetDeliveryCallback({});
  engine::Store::Flush();
  ProcessingPopup::Cancel(_processing);
}

bool StoreTransactionPlatform::IsStoreInitialized() { return engine::Store::IsInitialized(); }
void StoreTransactionPlatform::Purchase(const std::string& productId) { engine::Store::Purchase(productId); }
std::vector<engine::StoreReceipt> StoreTransactionPlatform::UnfinishedTransactions() {
  return engine::Store::UnfinishedTransactions();
}
void StoreTransactionPlatform::FinishTransaction(const std::string& transactionId) {
  engine::Store::FinishTransaction(transactionId);
}
void StoreTransactionPlatform::RestorePurchases(std::function<void()> done) {
  engine::Store::RestorePurchases(std::move(done));
}
std::string StoreTransactionPlatform::GetLocalizedProductPrice(const std::string& productId) {
  return engine::Store::GetLocalizedPrice(productId);
}

void StoreTransactionPlatform::ShowProcessing(bool visible) {
  // Cancelling first lets a repeated call with true replace the earlier request instead of losing
  // hold of it.
  ProcessingPopup::Cancel(_processing);
  if (visible) _processing = ProcessingPopup::Request(static_cast<float>(IAPTransaction::kTimeoutSeconds));
}
