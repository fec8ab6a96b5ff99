/*
 * Keeps one process-wide Facade, built on first use, which owns the objects of the current start
 * and the host's links to them. FirstStart runs the shop and the offers as the settings allow,
 * links the bridge, then the UI factory, and last raises onInitialized. Reload drops the objects,
 * builds new ones and goes through FirstStart again; Initialize does the same once start-up has
 * finished. Completed transactions come back through OnTransactionComplete, which makes the
 * feature client check validity again.
 */
#include "game/liveops/sdk/OrvaneLive.h"

#include <optional>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/liveops/analytics/OfferAnalytics.h"
#include "game/liveops/commerce/NonConsumablesHelper.h"
#include "game/liveops/commerce/Payments.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureQueue.h"
#include "game/liveops/sdk/ShopManager.h"

namespace OrvaneLive {
namespace {

// Members are destroyed from the bottom up, so the queue and the tracker, which are handed the
// client's features, go before the client itself.
struct Objects {
  const OrvaneLiveSettings& settings = OrvaneLiveSettings::Load();
  ::FeatureClient featureClient;
  FeatureQueue featureQueue;
  FeatureTracker featureTracker;
  ::ShopManager shopManager;
};

struct Facade {
  std::optional<Objects> objects;
  bool isInitialized = false;
  std::shared_ptr<IOrvaneLiveBridge> bridge;
  std::shared_ptr<IUIFactory> uiFactory;
  engine::Event<> onInitialized;
  engine::Subscription transactionCompleted;

  Objects& Get() {
    if (!objects) objects.emplace();
    return *objects;
  }
  // Lets go of the old objects: the queue first, then every feature says it
  // is gone to whoever still hears it.
  void Drop() {
    if (!objects) return;
    objects->featureQueue.Dispose();
    objects->featureTracker.Dispose();
    // A copy, so that the loop keeps its list even if invalidating a feature changes the client's
    // active one.
    const std::vector<IFeature*> active = objects->featureClient.GetActiveFeatures();
    for (IFeature* feature : active) feature->InvalidateFeature();
    objects.reset();
  }
};

std::optional<Facade>& Instance() {
  static std::optional<Facade> facade;
  return facade;
}

Facade& Get() {
  if (!Instance()) Instance().emplace();
  return *Instance();
}

[[maybe_unused]] const bool hooked = [] {
  // The next Get() after a reset builds an empty Facade: no links, no subscribers, not
  // initialized.
  engine::AddResetHook([] { Instance().reset(); });
  return true;
}();

void OnTransactionComplete(const TransactionReceipt&, bool isSuccess) {
  if (!isSuccess) return;
  Facade& facade = Get();
  // Looks at objects directly, since facade.Get() would build a client that was never started.
  if (!facade.objects) {
    engine::Log::Error("OrvaneLive: FeatureClient is not initialized");
    return;
  }
  facade.objects->featureClient.RefreshValidity();
}

engine::Task<void> FirstStart(std::shared_ptr<IOrvaneLiveBridge> bridge, std::shared_ptr<IUIFactory> uiFactory,
                              std::shared_ptr<IDateTimeProvider> dateTimeProvider) {
  if (dateTimeProvider) TimeProvider::SetCurrent(std::move(dateTimeProvider));
  Objects& objects = Get().Get();
  if (objects.settings.isShopEnabled) co_await objects.shopManager.Init();
  if (objects.settings.isOfferEnabled) {
    co_await objects.featureClient.Initialize();
    objects.featureTracker.Initialize(objects.featureClient.GetActiveFeatures());
  }
  // The links come after the offers because both work on the active features: the bridge attaches
  // transactions and refreshes validity, and the queue then starts from that result.
  if (bridge) LinkBridge(std::move(bridge));
  if (uiFactory) LinkUIFactory(std::move(uiFactory));
  Facade& facade = Get();
  // Set before the event, so a subscriber that asks IsInitialized() gets true.
  facade.isInitialized = true;
  facade.onInitialized.Invoke();
}

}  // namespace

engine::Task<void> Initialize(std::shared_ptr<IOrvaneLiveBridge> bridge, std::shared_ptr<IUIFactory> uiFactory,
                              std::shared_ptr<IDateTimeProvider> dateTimeProvider) {
  Facade& facade = Get();
  if (!facade.isInitialized) {
    co_await FirstStart(std::move(bridge), std::move(uiFactory), std::move(dateTimeProvider));
    co_return;
  }
  // Only stored here, null included; Reload takes them out and has them linked.
  facade.bridge = std::move(bridge);
  facade.uiFactory = std::move(uiFactory);
  // The game's clock is trusted; the device's is never put in its place.
  if (dateTimeProvider) TimeProvider::SetCurrent(std::move(dateTimeProvider));
  facade.onInitialized.Clear();
  co_await Reload();
}

engine::Task<void> Reload() {
  Facade& facade = Get();
  // Whoever subscribes during the reload is then called by the event alone, not at once as well.
  facade.isInitialized = false;
  facade.transactionCompleted.Reset();
  facade.Drop();
  facade.Get();
  // The members must be empty before FirstStart: LinkBridge and LinkUIFactory return early when
  // theirs is set, and the new objects would stay unlinked.
  std::shared_ptr<IOrvaneLiveBridge> bridge = std::move(facade.bridge);
  std::shared_ptr<IUIFactory> uiFactory = std::move(facade.uiFactory);
  facade.bridge.reset();
  facade.uiFactory.reset();
  co_await FirstStart(std::move(bridge), std::move(uiFactory), nullptr);
}

void LinkBridge(std::shared_ptr<IOrvaneLiveBridge> bridge) {
  Facade& facade = Get();
  if (facade.bridge || !bridge) return;
  facade.bridge = bridge;
  IOrvaneLiveBridge* linked = bridge.get();
  PurchaseFactory::currencyAvailability = [linked](const std::string& c, int32_t a) { return linked->HasItemQuantity(c, a); };
  PurchaseFactory::currencyDebit = [linked](const std::string& c, int32_t a) { linked->CurrencyDebit(c, a); };
  PurchaseFactory::purchaseIAP = [linked](const std::string& productId) { linked->PurchaseIAP(productId); };
  // RetrieveTransaction below asks the registry for transactions, so the registry is initialized
  // first.
  TransactionRegistry::Initialize([linked](Transaction& t) { return linked->RewardingMethod(&t); });
  facade.transactionCompleted = TransactionRegistry::transactionCompleted().Subscribe(OnTransactionComplete);
  RetrieveTransaction();
  ::FeatureClient& client = facade.Get().featureClient;
  // Installed before RefreshValidity, so that pass can already ask the host about features
  // activated without it.
  client.customFeatureValidation = [linked](IFeature& f) { return linked->ValidateFeature(f); };
  NonConsumablesHelper::Initialize([linked](const std::string& item, int32_t a) { return linked->HasItemQuantity(item, a); });
  client.RefreshValidity();
}

void LinkUIFactory(std::shared_ptr<IUIFactory> uiFactory) {
  Facade& facade = Get();
  if (facade.uiFactory || !uiFactory) return;
  facade.uiFactory = uiFactory;
  IUIFactory* linked = uiFactory.get();
  Objects& objects = facade.Get();
  objects.featureQueue.Initialize(objects.featureClient.GetActiveFeatures(),
                                  [linked](IFeature& feature) { linked->ShowFeature(feature); });
}

void RetrieveTransaction() {
  for (IFeature* feature : Get().Get().featureClient.GetActiveFeatures())
    if (auto transaction = TransactionRegistry::GetTransactionByPurchaseId(feature->id))
      feature->LinkTransaction(transaction);
}

engine::Subscription SubscribeOnInitFinishedEvent(std::function<void()> onInitFinished) {
  Facade& facade = Get();
  engine::Subscription subscription = facade.onInitialized.Subscribe(onInitFinished);
  // The callback was passed above without a move, so it is still callable here. Subscribed after
  // start-up, it runs now and again when a reload finishes.
  if (facade.isInitialized) onInitFinished();
  return subscription;
}

::FeatureClient& FeatureClient() { return Get().Get().featureClient; }
::ShopManager& ShopManager() { return Get().Get().shopManager; }
const OrvaneLiveSettings& Settings() { return Get().Get().settings; }
bool IsInitialized() { return Get().isInitialized; }

}  // namespace OrvaneLive
