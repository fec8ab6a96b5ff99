/*
 * Runs at most one flight per item. BurstCurrency picks the holder and either joins the running
 * flight or creates one, whose icons are emitted after kEmitDelay. Update ticks the flights; when
 * one reports its end, OnFlightEnded marks it landed, tells the holder, queues its removal and
 * runs the callbacks. A burst that arrives between landing and removal is queued behind that
 * removal. Holders are raw pointers, so they have to unregister before they are destroyed.
 */
#include "game/meta/menu/flying/FlyingCurrencyService.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/menu/flying/SideInventory.h"

// The forced side panel wins over registered holders. The result is null when the panel is needed
// but not set, so callers test it.
IAttractorHolder* FlyingCurrencyService::HolderFor(ItemNames id) const {
  if (_forceSideInventory) return _sideInventory;
  auto it = _attractorsByItem.find(id);
  return it == _attractorsByItem.end() || it->second.empty() ? _sideInventory : it->second.back();
}

void FlyingCurrencyService::PrepareBurst(ItemNames id) {
  if (IAttractorHolder* holder = HolderFor(id)) holder->PrepareBurst();
}

void FlyingCurrencyService::RegisterHolder(ItemNames id, IAttractorHolder& holder) {
  std::vector<IAttractorHolder*>& holders = _attractorsByItem[id];
  // Registering again moves the holder to the end, making it the newest, and never lists it twice.
  std::erase(holders, &holder);
  holders.push_back(&holder);
}

void FlyingCurrencyService::UnregisterHolder(ItemNames id, IAttractorHolder& holder) {
  auto it = _attractorsByItem.find(id);
  if (it == _attractorsByItem.end()) return;
  std::erase(it->second, &holder);
  if (it->second.empty()) _attractorsByItem.erase(it);
  // The flight goes on without a holder, so its end does not call an object that may be gone. If A
  // and then B were registered and B leaves, new bursts go to A.
  if (auto flight = _particleAnimations.find(id); flight != _particleAnimations.end() && flight->second.holder == &holder)
    flight.value().holder = nullptr;
}

void FlyingCurrencyService::UnregisterHolder(IAttractorHolder& holder) {
  // The ids are collected first because the per-item call can erase entries from the map being
  // walked.
  std::vector<ItemNames> items;
  for (const auto& [id, holders] : _attractorsByItem)
    if (std::find(holders.begin(), holders.end(), &holder) != holders.end()) items.push_back(id);
  for (ItemNames id : items) UnregisterHolder(id, holder);
  // Catches flights that point to this holder although it is not registered for their item.
  for (auto it = _particleAnimations.begin(); it != _particleAnimations.end(); ++it)
    if (it->second.holder == &holder) it.value().holder = nullptr;
}

UIParticle* FlyingCurrencyService::ParticleFor(ItemNames id) {
  engine::Ref<UIParticle>& pooled = _particlePool[id];
  // True for the first burst of an item and also after the pooled object was destroyed, in which
  // case it is built anew.
  if (!pooled) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(
        "FlyingParticles_" + std::string(engine::json::EnumToString(id)), _particlesRoot.Get());
    auto* system = engine::GameObject::Create("Icons", &go->GetTransform())->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
    // Unscaled time keeps the icons moving while the game time is slowed or stopped.
    system->useUnscaledTime = true;
    system->startLifetime = 0.8f;
    // Awake finds the systems below it, so it comes last.
    pooled = go->AddComponent<UIParticle>();
  }
  pooled->GetGameObject().SetActive(true);
  return pooled.Get();
}

// The object stays in _particlePool; ParticleFor switches it on again for the next flight.
void FlyingCurrencyService::ReturnParticle(UIParticle& particle) { particle.GetGameObject().SetActive(false); }

void FlyingCurrencyService::BurstCurrency(int32_t amount, engine::Vector2 screenPosition, ItemNames id,
                                          const RewardOptionList& options, std::function<void()> onEnd) {
  // However large (or negative) the amount, a burst shows 0 to 25 icons.
  const int32_t icons = std::clamp(amount, 0, _maxBurstAccount);
  IAttractorHolder* holder = HolderFor(id);
  if (holder && holder == _sideInventory) _sideInventory->ShowItem(id, options);
  if (auto it = _particleAnimations.find(id); it != _particleAnimations.end()) {
    // Values are const through a tsl::ordered_map iterator's `->`; value() gives the writable
    // flight.
    Flight& flight = it.value();
    if (flight.landed) {
      // A flight that has landed runs its callbacks no more and hands its
      // icons back: the burst starts a flight of its own once it is dropped.
      _pendingParticleActions.push_back([this, amount, screenPosition, id, options, onEnd = std::move(onEnd)] {
        BurstCurrency(amount, screenPosition, id, options, onEnd);
      });
      return;
    }
    ParticleItemAnimation* animation = flight.animation.get();
    // A joining burst emits at once, from its own position, and the flight reports its end to the
    // holder chosen now.
    if (holder) holder->OnBurstStarted([animation] { return animation->Progress(); });
    flight.holder = holder;
    animation->Animate(icons, screenPosition);
    // Every joiner's callback runs when the flight ends, not only the first burst's.
    if (onEnd) flight.onEnd.push_back(std::move(onEnd));
    return;
  }
  UIParticleAttractor* attractor = holder ? holder->GetAttractor() : nullptr;
  if (!attractor) {
    // Nothing on screen counts the item and there is no side panel: nothing flies.
    if (onEnd) onEnd();
    return;
  }
  Flight flight;
  flight.animation = std::make_unique<ParticleItemAnimation>(*ParticleFor(id), *attractor, id);
  flight.holder = holder;
  if (onEnd) flight.onEnd.push_back(std::move(onEnd));
  // Taken before the flight moves into the map; moving the unique_ptr leaves the animation at the
  // same address.
  ParticleItemAnimation* animation = flight.animation.get();
  flight.ended = animation->OnBurstEnded.Subscribe([this, animation](ItemNames item) { OnFlightEnded(item, animation); });
  _particleAnimations.emplace(id, std::move(flight));
  holder->OnBurstStarted([animation] { return animation->Progress(); });
  std::weak_ptr<FlyingCurrencyService*> self = _self;
  engine::Tweens::DelayedCall(kEmitDelay, [self, id, animation, icons, screenPosition] {
    auto service = self.lock();
    if (!service) return;
    auto& flights = (*service)->_particleAnimations;
    auto it = flights.find(id);
    // Within the delay the flight may have been cancelled and another started for the same item.
    // The address is compared before use, so an old call does not emit for a flight that is gone.
    if (it != flights.end() && it->second.animation.get() == animation) animation->Animate(icons, screenPosition);
  });
}

void FlyingCurrencyService::OnFlightEnded(ItemNames id, const ParticleItemAnimation* animation) {
  auto it = _particleAnimations.find(id);
  if (it == _particleAnimations.end() || it->second.animation.get() != animation) return;
  it.value().landed = true;
  if (it->second.holder) it->second.holder->OnBurstEnded();
  // Moved out because a callback may start new bursts and so change the map. The removal is queued
  // before they run, which puts a new burst of the same item behind it.
  std::vector<std::function<void()>> callbacks = std::move(it.value().onEnd);
  // The flight reports its end from inside its own check: it is dropped next frame.
  _pendingParticleActions.push_back([this, id, animation] {
    auto pending = _particleAnimations.find(id);
    if (pending != _particleAnimations.end() && pending->second.animation.get() == animation)
      _particleAnimations.erase(pending);
  });
  for (auto& callback : callbacks) callback();
}

void FlyingCurrencyService::Update(float) {
  // Each action leaves the queue before it runs, as it may append others; those still run in this
  // same update. With a removal and a burst queued, the burst finds the item free and starts a new
  // flight.
  while (!_pendingParticleActions.empty()) {
    std::function<void()> action = std::move(_pendingParticleActions.front());
    _pendingParticleActions.pop_front();
    action();
  }
  // A tick can end a flight whose callbacks add new ones to the map, so the loop walks a copy of
  // the pointers.
  std::vector<ParticleItemAnimation*> running;
  for (const auto& [id, flight] : _particleAnimations) running.push_back(flight.animation.get());
  for (ParticleItemAnimation* animation : running) animation->Tick();
}

void FlyingCurrencyService::CancelAnimations() {
  std::vector<ParticleItemAnimation*> running;
  for (const auto& [id, flight] : _particleAnimations) running.push_back(flight.animation.get());
  for (ParticleItemAnimation* animation : running) animation->Cancel();
  // A delayed emission still waiting finds no flight of its own afterwards and does nothing.
  _particleAnimations.clear();
}

// Reaches only the flights present at the time of the call.
void FlyingCurrencyService::SetTimeScale(float scale) {
  for (const auto& [id, flight] : _particleAnimations) flight.animation->SetTimeScale(scale);
}
