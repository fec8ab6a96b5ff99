/*
 * Gives tutorials access to the shop's freebies through IShopPort, from Awake until OnDestroy.
 * Readiness is asked of the saved timers and not of a controller's own flag, which is false until
 * that controller has looked up its countdown.
 */
#include "game/shop/freebies/ShopFreebies.h"

#include <algorithm>
#include <memory>

#include "engine/async/Waits.h"
#include "game/shop/freebies/RandomFreebieController.h"
#include "game/shop/purchase/IAPCanvasController.h"
#include "game/ui/tutorial/TutorialPort.h"

void ShopFreebies::Awake() { TutorialPort<IShopPort>::Install(this); }

void ShopFreebies::OnDestroy() { TutorialPort<IShopPort>::Uninstall(this); }

bool ShopFreebies::IsReady(const CurrencyFreebieController& freebie) {
  // The rotating freebie hides itself while its placement offers nothing.
  if (!freebie.GetGameObject().ActiveSelf()) return false;
  // The virtual tag matters: the rotating freebie may hold Diamonds, and TimerTag would then give
  // the gem gift's countdown instead of its own.
  const char* tag = freebie.CountdownTag();
  std::shared_ptr<Timer> running;
  return tag && !Timer::TryGet(tag, running);
}

bool ShopFreebies::DoesHaveFreebie() const {
  return std::any_of(_freebies.begin(), _freebies.end(), [](const auto& freebie) { return freebie && IsReady(*freebie); });
}

std::vector<TutorialFreebie> ShopFreebies::Freebies() const {
  std::vector<TutorialFreebie> freebies;
  for (const auto& freebie : _freebies) {
    if (!freebie) continue;
    freebies.push_back(TutorialFreebie{.claim = freebie->Claim.Get(),
                                       .item = freebie->Item(),
                                       .rewardValueText = freebie->GetRewardValueText(),
                                       .claimable = IsReady(*freebie),
                                       .random = dynamic_cast<const RandomFreebieController*>(freebie.Get()) != nullptr});
  }
  return freebies;
}

bool ShopFreebies::MoveToPosition(engine::Transform& target, std::function<void()> onComplete) {
  auto* shop = GetComponent<IAPCanvasController>();
  // When the result is false, onComplete is not called, so the caller must go on by itself.
  if (!shop) return false;
  engine::Sequence motion = shop->MoveToPosition(target);
  if (!motion.IsActive()) return false;
  // The lambda captures nothing because it is gone once this statement ends, while the coroutine
  // runs on. The sequence and the callback travel as parameters, which live in the coroutine's
  // frame.
  StartCoroutine([](engine::Sequence running, std::function<void()> done) -> engine::Task<> {
    co_await engine::WaitUntil([&] { return !running.IsActive(); });
    if (done) done();
  }(motion, std::move(onComplete)));
  return true;
}
