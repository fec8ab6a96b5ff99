/*
 * Ties the live-ops client to the scene lifecycle. The constructor builds the manager and the
 * tutorials' port, Awake claims the single instance, Start begins the client's initialization, and
 * the finished event lets Update poll. SetPurchases has to come before that event, since the
 * store's unfinished results are settled there.
 */
#include "game/liveops/game/OrvaneLiveService.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/data/CairnManager.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/liveops/game/LiveOpsTemplates.h"
#include "game/liveops/game/LiveOpsTutorialPort.h"
#include "game/liveops/game/OrvaneLiveBridge.h"
#include "game/liveops/game/OrvaneLivePurchaseManager.h"
#include "game/liveops/game/UIFactory.h"
#include "game/liveops/sdk/OrvaneLive.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/items/rewarded/RewardedGrantLedger.h"

namespace {

OrvaneLiveService* instance = nullptr;

// Polled on one frame in 60: the manager's poll is one pass over the active list.
constexpr int32_t kRefreshFrames = 60;

}  // namespace

// The manager gets a callback instead of the client, which yields null until the client is
// initialized. The port is built from *_manager, so _manager must stay declared before
// _tutorialPort: members are constructed in declaration order and destroyed in reverse.
OrvaneLiveService::OrvaneLiveService()
    : _manager(std::make_unique<LiveOpsManager>(
          [] { return OrvaneLive::IsInitialized() ? &OrvaneLive::FeatureClient() : nullptr; },
          &CairnManager::LiveData)),
      _tutorialPort(std::make_unique<LiveOpsTutorialPort>(*_manager)) {
  LiveOpsTemplates::AddConfigs(_manager->DataBridge);
}

OrvaneLiveService::~OrvaneLiveService() {
  // A refused second copy must not clear the pointer to the first.
  if (instance == this) instance = nullptr;
}

OrvaneLiveService* OrvaneLiveService::Instance() {
  if (!instance) engine::Log::Warning("Accessing OrvaneLiveService before its Awake phase");
  return instance;
}

void OrvaneLiveService::SetPurchases(ChainedOfferPurchases* purchases, OrvaneLivePurchaseManager* storeResults) {
  _storeResults = storeResults;
  LiveOpsManager::Commerce commerce;
  commerce.purchases = purchases;
  commerce.rewards = &ItemService::FindReward;
  // The services are looked up when the callback runs, so one that is missing now can still be
  // found later.
  commerce.currencies = [] { return ContextLookup::Find<Items::CurrencyService>(); };
  commerce.items = []() -> const ItemService* { return ContextLookup::Find<ItemService>(); };
  commerce.videos = []() -> RewardedGrantLedger* {
    RvPlacementService* placements = RvPlacementServiceExtensions::GetRvPlacementService();
    return placements ? &placements->Rewarded() : nullptr;
  };
  _manager->SetCommerce(std::move(commerce));
}

void OrvaneLiveService::Awake() {
  // The second test also refuses a copy whose manager is not the registered one, even while no
  // instance is set.
  if (instance || LiveOpsManager::Instance() != _manager.get()) {
    engine::Log::Error("Please make sure there is only one OrvaneLiveService in the scene.");
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  _tutorialPort->Install();
}

void OrvaneLiveService::Start() {
  // A copy refused in Awake stops here, so it does not initialize the client a second time.
  if (instance != this) return;
  // Subscribed before Initialize, so a finish raised during that call is not missed.
  _initialized = OrvaneLive::SubscribeOnInitFinishedEvent([this] { OrvaneLiveInitialized(); });
  engine::Forget(OrvaneLive::Initialize(std::make_shared<OrvaneLiveBridge>(), std::make_shared<UIFactory>()));
}

void OrvaneLiveService::OrvaneLiveInitialized() {
  isInitialized = true;
  _manager->CleanupSave();
  _manager->Refresh();
  // Comes after the refresh, because matching a receipt needs the started client's transactions
  // and the offers' current steps.
  if (_storeResults) _storeResults->SettleUnfinished();
}

void OrvaneLiveService::Update() {
  // Frames 120 and 180 poll, 121 to 179 do not; before initialization no frame does.
  if (instance == this && isInitialized && engine::Time::frameCount() % kRefreshFrames == 0) _manager->Refresh();
}

// The callback captures this, so the subscription ends with the object.
void OrvaneLiveService::OnDestroy() { _initialized.Reset(); }
