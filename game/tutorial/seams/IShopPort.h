#pragma once
// What the tutorials ask of the shop screen: its currency gifts in hierarchy
// order, whether one is ready, and the scroll to an entry.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/data/records/ItemNames.h"

// One currency gift of the shop.
struct TutorialFreebie {
  engine::Ref<engine::Button> claim;
  ItemNames item = ItemNames::UNDEFINED;
  std::string rewardValueText;  // the amount as the gift shows it
  bool claimable = false;
  bool random = false;  // also carries a random gift
};

class IShopPort {
 public:
  virtual ~IShopPort() = default;
  virtual std::vector<TutorialFreebie> Freebies() const = 0;
  virtual bool DoesHaveFreebie() const = 0;
  // False when no motion started; `onComplete` runs when it has ended.
  virtual bool MoveToPosition(engine::Transform& target, std::function<void()> onComplete) = 0;
};
