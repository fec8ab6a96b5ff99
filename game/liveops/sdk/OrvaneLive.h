#pragma once
// The live-ops client's one entry: it owns the feature client, the display
// queue and the shop manager, starts them in order (shop, offers, then the
// host's bridge and UI factory), tells subscribers when start-up finished,
// and can rebuild everything with the same bridge and UI factory (a reload).
//
// A reload first empties the display queue and invalidates every old feature,
// so popups, buttons and listeners that still hear one let it go before it is
// dropped. State is process-wide and cleared by an engine reset.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/event/Event.h"
#include "game/liveops/commerce/Transaction.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/sdk/OrvaneLiveSettings.h"
#include "game/liveops/sdk/TimeProvider.h"

class FeatureClient;
class FeatureQueue;
class ShopManager;

// The host game's callbacks.
class IOrvaneLiveBridge {
 public:
  virtual ~IOrvaneLiveBridge() = default;
  virtual bool HasItemQuantity(const std::string& item, int32_t amount) = 0;
  virtual void CurrencyDebit(const std::string& currency, int32_t amount) = 0;
  virtual void PurchaseIAP(const std::string& productId) = 0;
  // Grants a paid transaction's rewards; false when they were not granted.
  virtual bool RewardingMethod(Transaction* transaction) = 0;
  // False keeps a feature out of the active list.
  virtual bool ValidateFeature(IFeature& feature) = 0;
};

// Shows the screen of a feature the display queue hands over. A feature it
// does not show must be closed at once, or the queue waits for it for good.
class IUIFactory {
 public:
  virtual ~IUIFactory() = default;
  virtual void ShowFeature(IFeature& feature) = 0;
};

namespace OrvaneLive {

// Start-up; each of the three may be empty. Called again after start-up it
// installs the given clock (none: the clock is kept), drops every start-up
// subscriber and reloads.
engine::Task<void> Initialize(std::shared_ptr<IOrvaneLiveBridge> bridge, std::shared_ptr<IUIFactory> uiFactory,
                              std::shared_ptr<IDateTimeProvider> dateTimeProvider = nullptr);
// Rebuilds and restarts everything with the linked bridge and UI factory.
engine::Task<void> Reload();
// Each is linked once; a second is ignored.
void LinkBridge(std::shared_ptr<IOrvaneLiveBridge> bridge);
void LinkUIFactory(std::shared_ptr<IUIFactory> uiFactory);
// Links each active feature to the registry's transaction in progress of its id.
void RetrieveTransaction();

// Called when start-up finishes, at once too when it has; kept across reloads
// until the subscription goes.
[[nodiscard]] engine::Subscription SubscribeOnInitFinishedEvent(std::function<void()> onInitFinished);

::FeatureClient& FeatureClient();
::ShopManager& ShopManager();
const OrvaneLiveSettings& Settings();
bool IsInitialized();

}  // namespace OrvaneLive
