#pragma once
// Starts the live-ops client once, with the game's bridge and UI factory and
// on the game's trusted clock, and owns the game's layer over it: the
// live-ops manager (polled at start and every 60th frame) and the tutorials'
// port to it. Kept across scene loads; a second copy is not registered.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

class ChainedOfferPurchases;
class LiveOpsManager;
class LiveOpsTutorialPort;
class OrvaneLivePurchaseManager;

class OrvaneLiveService : public engine::Behaviour {
 public:
  OrvaneLiveService();
  ~OrvaneLiveService() override;
  // Null, warned, before the first copy's Awake.
  static OrvaneLiveService* Instance();

  // The grant path of the chained offers' steps (the context's, set before
  // the store starts), used by the popups' buy buttons, and the store results
  // of live-ops, which settle what the store still holds once live-ops started.
  void SetPurchases(ChainedOfferPurchases* purchases, OrvaneLivePurchaseManager* storeResults);
  LiveOpsManager& Manager() const { return *_manager; }
  bool IsInitialized() const { return isInitialized; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OrvaneLiveInitialized();

  std::unique_ptr<LiveOpsManager> _manager;
  std::unique_ptr<LiveOpsTutorialPort> _tutorialPort;
  OrvaneLivePurchaseManager* _storeResults = nullptr;
  engine::Subscription _initialized;
  bool isInitialized = false;
};
