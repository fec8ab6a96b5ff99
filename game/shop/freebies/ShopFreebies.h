#pragma once
// The shop screen's freebies as the tutorials see them, from the screen's
// first showing on: each gift with its value and whether it is ready (no
// saved countdown of its own runs), and the scroll to one of them.
#include <vector>

#include "game/shop/freebies/CurrencyFreebieController.h"
#include "game/shop/freebies/IShopPort.h"

class ShopFreebies final : public engine::Behaviour, public IShopPort {
 public:
  // In hierarchy order; set by the template.
  std::vector<engine::Ref<CurrencyFreebieController>> _freebies;

  std::vector<TutorialFreebie> Freebies() const override;
  bool DoesHaveFreebie() const override;
  bool MoveToPosition(engine::Transform& target, std::function<void()> onComplete) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static bool IsReady(const CurrencyFreebieController& freebie);
};
