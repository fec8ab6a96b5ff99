#pragma once
// The game's application context: fills the three start-up stages with the
// game's boot (services registered and initialised in one fixed order, the
// boot steps, the main-menu game mode, the main scene loaded next to the
// first), reloads the main scene on request and blocks input by named tokens.
#include <map>
#include <memory>
#include <optional>

#include "engine/async/Cancellation.h"
#include "engine/ui/Text.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/IInputBlocker.h"
#include "game/app/context/BrassmoorContextSettings.h"
#include "game/kernel/TokenHandler.h"

class CairnManager;
class ChainedOfferPurchases;
class OrvaneLivePurchaseManager;
class FreebieBadge;
class IAPPurchaseHandler;
class StoreTransactionPlatform;
class UIService;

class BrassmoorContext : public BaseGameContext, public IInputBlocker {
 public:
  BrassmoorContext();
  ~BrassmoorContext() override;

  // The settings asset as the game's; InvalidCast when it is of another type.
  BrassmoorContextSettings& Settings() const;

  // Blocks under the token: every peg of the board locked by it, and the
  // board's input; false (and nothing else) when the token is empty or
  // already held.
  bool BlockAllInputs(const std::string& token) override;
  // Releases the token's locks; false (and nothing else) when it was not held.
  bool UnblockAllInputs(const std::string& token) override;
  // The same locks of the board, without holding the token.
  void BlockInputOnGrid(const std::string& token);
  void UnblockInputOnGrid(const std::string& token);

  // Unloads "MainScene", lets the scene-aware services prepare in registration
  // order, and loads it again half a second after the last of them.
  engine::Task<> RestartAsync() override;

  // Scene links, set by the first scene's builder.
  void SetFullscreenImageCanvas(engine::GameObject* canvas) { _fullscreenImageCanvas = canvas; }
  void SetAppUpdatePopupContainer(engine::Transform* container) { _appUpdatePopupContainer = container; }
  void SetGameVersionText(engine::Text* text) { _gameVersionText = text; }

 protected:
  engine::Task<> PreInitializeAsync() override;
  engine::Task<> InitializeAsync() override;
  engine::Task<> PostInitializeAsync() override;
  void OnDestroy() override;
  // The one registration table: its order is the order of every fan-out.
  virtual void RegisterServices(CairnManager& cairn, UIService& ui);

 private:
  void SetFullscreenImageVisible(bool visible);
  // The store platform, its result channel and the grant path's start.
  void StartStore();
  // The live-ops client and the game's layer over it, after the store.
  void StartLiveOps();

  std::optional<engine::CancellationTokenSource> _contextCancellationTokenSource;
  std::unique_ptr<TokenHandler> _inputTokenHandler;
  // A peg keys its locks by owner address: one owner per token text, kept for
  // the context's life, so a release finds the lock its block added.
  struct TokenOwner {};
  const TokenOwner* OwnerOf(const std::string& token);
  std::map<std::string, std::unique_ptr<TokenOwner>> _tokenOwners;
  engine::Ref<engine::Transform> _appUpdatePopupContainer;
  engine::Ref<engine::GameObject> _fullscreenImageCanvas;
  engine::Ref<engine::Text> _gameVersionText;
  std::unique_ptr<StoreTransactionPlatform> _storePlatform;
  std::unique_ptr<IAPPurchaseHandler> _purchaseHandler;
  std::unique_ptr<ChainedOfferPurchases> _chainedOfferPurchases;
  std::unique_ptr<OrvaneLivePurchaseManager> _liveOpsPurchases;
  std::unique_ptr<FreebieBadge> _freebieBadge;
};
