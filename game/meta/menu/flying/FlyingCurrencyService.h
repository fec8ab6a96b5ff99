#pragma once
// Bursts of earned items flying from where they were earned to what counts
// them: the newest registered holder of the item (a currency counter, a tab
// of the bottom bar), else the side panel that slides in for the occasion.
// One particle object per item is pooled; one burst shows at most 25 icons;
// a second burst of an item still flying joins the running one.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "game/items/IFlyingCurrency.h"
#include "game/items/views/ParticleItemAnimation.h"
#include "game/kernel/Interfaces.h"

class SideInventory;

class FlyingCurrencyService final : public Interfaces::IService,
                                    public IUpdate,
                                    public ISceneAwareService,
                                    public IFlyingCurrency {
 public:
  static constexpr int32_t _maxBurstAccount = 25;
  static constexpr float kEmitDelay = 0.1f;  // real seconds from a new burst's start to its emission

  std::string Name() const override { return "FlyingCurrencyService"; }
  bool IsInitialized() const override { return _isInitialized; }
  engine::Task<> InitializeAsync(IInitializeData*) override {
    _isInitialized = true;
    co_return;
  }

  // Where the particle objects are created (the UI root), and the panel that
  // receives what no holder counts. Both are optional.
  void SetParticlesRoot(engine::Transform* root) { _particlesRoot = root; }
  void SetSideInventory(SideInventory* sideInventory) { _sideInventory = sideInventory; }

  void PrepareBurst(ItemNames id) override;
  void BurstCurrency(int32_t amount, engine::Vector2 screenPosition, ItemNames id,
                     const RewardOptionList& options) override {
    BurstCurrency(amount, screenPosition, id, options, nullptr);
  }
  // `onEnd` runs when the flight of this item ends, also when this burst joined a running one.
  void BurstCurrency(int32_t amount, engine::Vector2 screenPosition, ItemNames id, const RewardOptionList& options,
                     std::function<void()> onEnd);
  void SetForceSideInventory(bool force) override { _forceSideInventory = force; }
  bool ForceSideInventory() const { return _forceSideInventory; }
  void RegisterHolder(ItemNames id, IAttractorHolder& holder) override;
  void UnregisterHolder(IAttractorHolder& holder) override;
  void UnregisterHolder(ItemNames id, IAttractorHolder& holder);
  void ReturnParticle(UIParticle& particle) override;
  bool HasActiveAnimations() const override { return !_particleAnimations.empty(); }
  void CancelAnimations();
  void SetTimeScale(float scale);

  // The queued actions, then each running flight's completion check.
  void Update(float deltaTime) override;
  engine::Task<> OnSceneUnloadedAsync(std::string) override {
    CancelAnimations();
    co_return;
  }
  engine::Task<> OnBeforeSceneLoadAsync(std::string) override { co_return; }

 private:
  struct Flight {
    std::unique_ptr<ParticleItemAnimation> animation;
    IAttractorHolder* holder = nullptr;
    std::vector<std::function<void()>> onEnd;
    engine::Subscription ended;
    // Landed, and dropped at the next update.
    bool landed = false;
  };

  IAttractorHolder* HolderFor(ItemNames id) const;
  UIParticle* ParticleFor(ItemNames id);
  void OnFlightEnded(ItemNames id, const ParticleItemAnimation* animation);

  bool _isInitialized = false;
  bool _forceSideInventory = false;
  engine::Ref<engine::Transform> _particlesRoot;
  SideInventory* _sideInventory = nullptr;
  std::map<ItemNames, engine::Ref<UIParticle>> _particlePool;
  // Holders by item, the newest last. Holders unregister before they go.
  std::map<ItemNames, std::vector<IAttractorHolder*>> _attractorsByItem;
  tsl::ordered_map<ItemNames, Flight> _particleAnimations;
  std::deque<std::function<void()>> _pendingParticleActions;
  // Delayed emissions hold it weakly: none runs after the service is gone.
  std::shared_ptr<FlyingCurrencyService*> _self = std::make_shared<FlyingCurrencyService*>(this);
};
