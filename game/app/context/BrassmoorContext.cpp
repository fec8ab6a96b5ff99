/*
 * Assembles the game from its services and takes it from the first scene to the main menu. The
 * stages build on each other: the first creates the cancellation source and input token handler,
 * the second readies the scene's UI and save components and registers every service, the third
 * connects rewards, patches the records, starts store and live-ops and then enters the menu mode.
 * RestartAsync swaps the main scene while the services stay. Input blocking combines a token
 * handler with locks on the board's pegs, paired by token.
 */
#include "game/app/context/BrassmoorContext.h"

#include "engine/async/Waits.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/time/Time.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/app/boot/GameSaveHelperService.h"
#include "game/app/boot/UpdateChecker.h"
#include "game/app/modes/GameModeService.h"
#include "game/app/modes/MainMenuGameMode.h"
#include "game/meta/menu/MainMenuService.h"
#include "game/battle/flow/end/ReviveMechanicService.h"
#include "game/app/scenes/SceneLoaderService.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/core/debug/DebugHooks.h"
#include "game/core/sequences/SequenceService.h"
#include "game/ui/views/UIService.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/flow/FightGeneratorService.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileService.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/boss/BossGameplayImplementation.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/LocalizationService.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/SaveGameService.h"
#include "game/meta/patches/PatchService.h"
#include "game/items/ItemService.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/balancing/StaticDataTables.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/getmore/GetMoreService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/rewards/RewardDropService.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/profile/PlayerProfileService.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/StoreTransactionPlatform.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/items/rewarded/RewardedGrantLedger.h"
#include "game/shop/freebies/FreebieBadge.h"
#include "game/sdk/ads/FullScreenInterstitialService.h"
#include "game/sdk/analytics/GameAnalyticsService.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/game/OrvaneLivePurchaseManager.h"
#include "game/liveops/game/OrvaneLiveService.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailydeals/DailyDealsService.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/shop/purchase/PurchaseService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {
// Used by the restart, which unloads and loads by name; the first entry uses build index 1, the
// same scene.
const std::string kMainScene = "MainScene";
}  // namespace

BrassmoorContext::BrassmoorContext() = default;
BrassmoorContext::~BrassmoorContext() = default;

// The qualified call reaches the base accessor; unqualified, this method would call itself. A
// missing asset and one of the wrong type throw different exceptions, which tells them apart in
// the start-up log.
BrassmoorContextSettings& BrassmoorContext::Settings() const {
  BaseContextSettings* settings = BaseGameContext::Settings();
  if (!settings) throw engine::NullReference("The context has no settings asset.");
  auto* game = dynamic_cast<BrassmoorContextSettings*>(settings);
  if (!game) throw engine::InvalidCast();
  return *game;
}

engine::Task<> BrassmoorContext::PreInitializeAsync() {
  if (_gameVersionText) _gameVersionText->SetText(engine::Application::version());
  engine::Time::SetTargetFrameRate(60);
  engine::Application::SetSleepTimeout(-1);  // never dim or sleep while the game runs
  for (const engine::Prefab& prefab : Settings().LoadObjectsOnInitialization) engine::Instantiate(prefab);
  // Must exist before RegisterServices, which dereferences it for ContextVariables.
  _contextCancellationTokenSource.emplace();
  _inputTokenHandler = std::make_unique<TokenHandler>("InputTokenHandler");
  co_return;
}

// Finds the two components that live in the scene, initializes them first and only then builds the
// registry. A missing one throws, which ends the start-up in RunStages, so the post-initialization
// never runs.
engine::Task<> BrassmoorContext::InitializeAsync() {
  Settings();  // a settings asset of another type ends the start-up here
  auto* ui = engine::Object::FindObjectOfType<UIService>(true);
  if (!ui) throw engine::NullReference("No UIService in the first scene.");
  co_await ui->InitializeAsync(nullptr);
  auto* cairn = engine::Object::FindObjectOfType<CairnManager>(true);
  if (!cairn) throw engine::NullReference("No CairnManager in the first scene.");
  // Awaited before the registration because the timer service takes its store from this manager as
  // a constructor argument.
  co_await cairn->InitializeAsync(nullptr);
  RegisterServices(*cairn, *ui);
  Logger().Log(std::to_string(Registry().Count()) + " services registered", "BrassmoorContext");
  // Starts only when the registry is complete, so a service can find any other during its own
  // initialization, whatever the order of registration.
  co_await Registry().InitializeAsync(nullptr);
}

// The two scene components are added by reference, the others as unique pointers whose ownership
// moves to the registry. A new service belongs in this chain, before the registry is initialized.
void BrassmoorContext::RegisterServices(CairnManager& cairn, UIService& ui) {
  ItemCatalogueSetup::Register();
  // Built ahead of the chain because the gear data and the shop settings need the item service.
  // Moving the pointers into the registry later does not move the objects, so references taken
  // here stay valid.
  auto items = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
  auto gears = std::make_unique<GearService>(GearSystemSO::Load(*items));
  Settings().Shop.LoadShipped(*items);
  Registry()
      .Add(cairn)
      .Add(ui)
      .Add(std::make_unique<SceneLoaderService>())
      .Add(std::make_unique<SequenceService>())
      .Add(std::make_unique<RemoteConfigService>())
      .Add(std::make_unique<DataProvider>())
      .Add(std::make_unique<NotificationService>())
      .Add(std::make_unique<TimerManager>(cairn.TimerSaveStore()))
      .Add(std::make_unique<PlayerLoadoutService>())
      .Add(std::make_unique<GameModeService>())
      .Add(std::make_unique<Orvane::Distribution::LocalizationService>(&Settings().LocalizationParameterSettings))
      .Add(std::make_unique<GameplayService>([] {
        // Passed as a factory: the settings asset is loaded when the gameplay service calls it,
        // and each call gives a new instance.
        return std::make_unique<BossGameplayImplementation>(BossGameplayImplementationSettings::LoadAsset());
      }))
      .Add(std::make_unique<GameSaveHelperService>())
      .Add(std::make_unique<RewardDropService>())
      .Add(std::make_unique<OfferPackConfigService>())
      .Add(std::make_unique<SaveGameService>())
      .Add(PatchService::WithGamePatches(engine::Resources::ReadText(Settings().ConversionCSV).value_or("")))
      .Add(std::move(items))
      .Add(std::make_unique<Items::CurrencyService>())
      .Add(std::move(gears))
      .Add(std::make_unique<DailyChestService>())
      .Add(std::make_unique<SingleLoad::CurrencyService>(ScriptableSkill::DefaultSkills()))
      .Add(std::make_unique<GameAnalyticsService>())
      .Add(std::make_unique<ContextVariables>(*_contextCancellationTokenSource))
      .Add(std::make_unique<BossModeService>())
      .Add(std::make_unique<MainMenuService>())
      .Add(std::make_unique<ReviveMechanicService>())
      .Add(std::make_unique<DifficultyService>())
      .Add(std::make_unique<FightGeneratorService>())
      .Add(std::make_unique<FeatureUnlockerService>())
      .Add(std::make_unique<RvPlacementService>())
      .Add(std::make_unique<FullScreenInterstitialService>())
      .Add(std::make_unique<ProjectileService>())
      .Add(std::make_unique<ProgressContextService>(Settings()))
      .Add(std::make_unique<DailyDealsService>())
      .Add(std::make_unique<PurchaseService>(PurchaseConfigSO::LoadAsset()))
      .Add(std::make_unique<PlayerProfileService>(PlayerProfileConfigSO::LoadAsset()))
      .Add(std::make_unique<FlyingCurrencyService>())
      .Add(std::make_unique<GetMoreService>());
}

// The order here is the contract: data singletons and claim processors, then patches, then store
// and live-ops, then the update check, and the menu last. Each step may use what the earlier ones
// set up, so move one only after checking what it reads.
engine::Task<> BrassmoorContext::PostInitializeAsync() {
  Settings();
  StaticTroopDataProvider::CreateSingleton(StaticTroopDataProvider::LoadAsset());
  StaticLevelDataProvider::CreateSingleton(StaticLevelDataProvider::LoadAsset());
  // Every grant from here on goes through these processors.
  GetService<ItemService>()->Reward().RegisterClaimProcessor(*GetService<Items::CurrencyService>());
  // All three processors have to be in place before StartStore, whose re-delivered transactions
  // already hand out rewards.
  GetService<ItemService>()->Reward().RegisterClaimProcessor(*GetService<GearService>());
  GetService<ItemService>()->Reward().RegisterClaimProcessor(*GetService<DailyChestService>());
  co_await BaseGameContext::PostInitializeAsync();
  // Debug hooks are optional; an empty one is skipped, here and for the console below.
  if (auto addOptions = DebugHooks::Installed().AddConsoleOptions) addOptions();
  // Patched before the store starts: the transactions it re-delivers grant
  // into records that are already brought up to date.
  GetService<PatchService>()->Patch();
  StartStore();
  StartLiveOps();
  _freebieBadge = std::make_unique<FreebieBadge>();
  Logger().Log("PostInitializeAsync", "BrassmoorContext");
  TransitionManager* transitions = TransitionManager::Instance();
  // By now the store and live-ops are running. Throwing here leaves them so, but the player never
  // reaches the menu.
  if (!transitions) throw engine::NullReference("No TransitionManager in the first scene.");
  transitions->FadeAway();
  GetService<NotificationService>()->Notify(NotificationMeta::AppLaunched);
  auto* gameModeService = GetService<GameModeService>();
  CairnManager* cairn = CairnManager::Instance();
  // The build the player first played, kept for good; saved with the record's next change.
  if (auto* variables = cairn ? cairn->GetData<GameVariables>() : nullptr; variables && variables->FirstBuild.empty())
    variables->FirstBuild = engine::Application::version();
  UpdateCheckerBootStep updateCheck(Settings().AppUpdatePopupTemplate, _appUpdatePopupContainer.Get());
  // Holds the start-up while the prompt is open: the menu mode starts only after the check ends,
  // and after OK on the prompt it does not start in this run.
  co_await updateCheck.CheckForUpdateRoutine();
  for (const engine::Prefab& prefab : Settings().LoadObjectsOnPostInitialization) engine::Instantiate(prefab);
  // A missing save manager gives an empty id and so counts as playing offline, the same as a
  // player who has no id yet.
  const std::string userId = cairn ? cairn->UserId() : std::string();
  if (userId.empty())
    engine::Log::Info("Playing offline: the records stay on this device and are sent once the game server is reached.");
  else
    engine::Log::Info("UserID = " + userId);
  if (auto startConsole = DebugHooks::Installed().StartConsole) startConsole();
  // The menu mode is started and awaited before the main scene is requested, so the scene comes up
  // with a mode already in place.
  co_await gameModeService->Start(std::make_shared<MainMenuGameMode>(nullptr));
  OrvanePimentra::OnGameInteractable();
  // The main scene comes in next to this one while the full-screen image covers the screen.
  engine::Ref<BrassmoorContext> self = this;
  // The callback can run after the context is gone, so it holds a checked reference and not a bare
  // this. The image is hidden from there because hiding it here would uncover the screen too
  // early.
  transitions->TransitionScene(
      1, 0.0f, engine::LoadSceneMode::Additive,
      [self] {
        if (self) self->SetFullscreenImageVisible(false);
      },
      false, nullptr);
}

// Swaps the main scene without rebuilding the context: the image covers the screen, the scene is
// unloaded, each scene-aware service is told, and the scene is loaded again. Services keep their
// state unless they clear it in those two hooks.
engine::Task<> BrassmoorContext::RestartAsync() {
  auto* sceneLoader = GetService<SceneLoaderService>();
  std::vector<ISceneAwareService*> sceneAware = Registry().GetServicesOfType<ISceneAwareService>();
  SetFullscreenImageVisible(true);
  co_await sceneLoader->UnloadSceneAsync(kMainScene);
  // Services are awaited one by one. If a service's first hook throws, its second is skipped, but
  // the loop carries on with the next service, so one failure does not stop the restart.
  for (ISceneAwareService* service : sceneAware) {
    try {
      co_await service->OnSceneUnloadedAsync(kMainScene);
      co_await service->OnBeforeSceneLoadAsync(kMainScene);
    } catch (const std::exception& e) {
      // The message stands in for the stack trace this runtime does not keep.
      Logger().Log(e.what(), "");
      Logger().LogException(e);
    }
  }
  co_await engine::Delay(500);
  SetFullscreenImageVisible(false);
  co_await sceneLoader->LoadSceneAsync(kMainScene, nullptr, engine::LoadSceneMode::Additive);
  // The reload may have brought another account's records: patch them too.
  GetService<PatchService>()->Patch();
}

// Connects everything a purchase needs and calls Start last. The patched records and the claim
// processors must be ready before this method is called.
void BrassmoorContext::StartStore() {
  // The store-result channel first, then the store: its start re-delivers
  // the transactions a crash left unfinished, and the records are loaded.
  _storePlatform = std::make_unique<StoreTransactionPlatform>();
  // Installs a plain pointer while the context keeps ownership; OnDestroy takes it out again so
  // that nobody is left with a dangling one.
  TransactionPlatform::Install(_storePlatform.get());
  auto* purchases = GetService<PurchaseService>();
  _purchaseHandler = std::make_unique<IAPPurchaseHandler>(*_storePlatform, *purchases);
  // The grant below captures this reference, which belongs to a registered service, so it must not
  // be called once that service is destroyed.
  IOfferService& offers = GetService<OfferPackConfigService>()->Offers();
  purchases->SetOfferGrant(
      [&offers](const PurchaseDefinition& definition, RewardRandom&) { return offers.GrantPurchase(definition); });
  // Chained offers' store steps are settled at the start too, before any popup shows them.
  _chainedOfferPurchases = std::make_unique<ChainedOfferPurchases>(&CairnManager::LiveData);
  // Their video-paid steps as well: the videos earned before a kill waited for this grant.
  if (auto* videos = Registry().FindService<RvPlacementService>())
    videos->Rewarded().SetPlacementGrant(ChainedOfferPurchases::kVideoPlacement,
                                         [steps = _chainedOfferPurchases.get()](const RewardedIntent& intent,
                                                                                RewardSystem& rewards) {
                                           return steps->GrantVideoStep(intent, rewards);
                                         });
  // Takes the chained offers, the purchase service and the platform by reference, so it can only
  // be built after them.
  _liveOpsPurchases = std::make_unique<OrvaneLivePurchaseManager>(*_chainedOfferPurchases, *purchases, *_storePlatform);
  // The resolver, like the offer grant above, is set before Start, because a re-delivered
  // transaction may need either one at once.
  purchases->SetProductResolver(_liveOpsPurchases.get());
  StoreTransactionPlatform::ConfigureStore();
  purchases->Start(*_storePlatform);
}

// Call it after StartStore: the two purchase objects handed over here are created there and would
// still be null. The component gets plain pointers, and the context remains their owner.
void BrassmoorContext::StartLiveOps() {
  // Its own object, kept across loads: it starts the live-ops client once and
  // keeps the chained offers' views in step with it.
  auto* liveOps = engine::GameObject::Create("OrvaneLiveService")->AddComponent<OrvaneLiveService>();
  liveOps->SetPurchases(_chainedOfferPurchases.get(), _liveOpsPurchases.get());
}

void BrassmoorContext::SetFullscreenImageVisible(bool visible) {
  if (_fullscreenImageCanvas) _fullscreenImageCanvas->SetActive(visible);
}

// Undoes the links that reach outside the context and would otherwise point at members about to be
// destroyed, then cancels the context's token source.
void BrassmoorContext::OnDestroy() {
  // Uninstalls only its own platform. If another context has installed one in the meantime, the
  // pointers differ and the newer platform stays.
  if (TransactionPlatform::Current() == _storePlatform.get()) TransactionPlatform::Install(nullptr);
  // The installed grant holds a plain pointer to the chained offer purchases, which die with this
  // context; an empty function replaces it.
  if (auto* videos = Registry().FindService<RvPlacementService>())
    videos->Rewarded().SetPlacementGrant(ChainedOfferPurchases::kVideoPlacement, {});
  if (_contextCancellationTokenSource) _contextCancellationTokenSource->Cancel();
}

// The token handler decides first. If it does not exist yet or refuses the token, the board is
// left alone and the result is false, so peg locks are added only for a token that was accepted.
bool BrassmoorContext::BlockAllInputs(const std::string& token) {
  if (!_inputTokenHandler || !_inputTokenHandler->DisableWithToken(token)) return false;
  BlockInputOnGrid(token);
  return true;
}

// Mirrors BlockAllInputs and needs the same token string. A refused token leaves the locks as they
// are, so other tokens keep their hold on the board.
bool BrassmoorContext::UnblockAllInputs(const std::string& token) {
  if (!_inputTokenHandler || !_inputTokenHandler->EnableWithToken(token)) return false;
  UnblockInputOnGrid(token);
  return true;
}

// Gives each token text one lasting address, since pegs tell their locks apart by owner pointer.
// Blocking with "Popup" creates the owner; unblocking with "Popup" finds the same one and so
// removes exactly that lock. Entries are kept after use, and being heap objects they do not move
// when the table grows.
const BrassmoorContext::TokenOwner* BrassmoorContext::OwnerOf(const std::string& token) {
  auto& owner = _tokenOwners[token];
  if (!owner) owner = std::make_unique<TokenOwner>();
  return owner.get();
}

// Locks the pegs that are on the board at this moment, then blocks the input controller under the
// same token. Either one may be absent, as outside a fight, and is then skipped.
void BrassmoorContext::BlockInputOnGrid(const std::string& token) {
  if (GearGridController* board = GearGridController::Instance()) {
    std::vector<GearPeg*> pegs;
    board->GetAllPegs(pegs);
    for (GearPeg* peg : pegs)
      if (peg) peg->AddPegLock(OwnerOf(token));
  }
  if (GearInputController* input = GearInputController::Instance()) input->BlockInput(token);
}

// Collects the pegs afresh instead of remembering the locked ones, so pegs removed since the block
// are never touched; a peg added since is also asked to drop this owner's lock.
void BrassmoorContext::UnblockInputOnGrid(const std::string& token) {
  if (GearGridController* board = GearGridController::Instance()) {
    std::vector<GearPeg*> pegs;
    board->GetAllPegs(pegs);
    for (GearPeg* peg : pegs)
      if (peg) peg->RemovePegLock(OwnerOf(token));
  }
  if (GearInputController* input = GearInputController::Instance()) input->UnblockInput(token);
}
