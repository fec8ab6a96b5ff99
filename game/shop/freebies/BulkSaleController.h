#pragma once
// The shop's bulk sale: a daily rotation counter with its countdown, and the
// gem-priced offerings of a collection. An offering bought is kept in the
// bulk-offerings record by its position in the collection.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/time/Timer.h"

class TransactionSO;

struct ScriptableBulkSaleCollection {
  std::vector<const TransactionSO*> ShopItemData;
};

class BulkOfferingItem final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> displayImage, displayImageForeground;
  engine::Ref<engine::Text> quantityText, costText, discountText;
  engine::Ref<engine::GameObject> discountRoot, yesAffordRoot, noAffordRoot;
  std::vector<engine::Ref<engine::GameObject>> allClaimedObjects, allNotClaimedObjects;
  int32_t adjustedCost = 0;
  const TransactionSO* shopData = nullptr;
  bool IsPurchased = false;
  int32_t Index = 0;
  engine::Event<BulkOfferingItem&> OnPurchased;

  void SetPuchasedState(bool state);

 protected:
  void Start() override;
  void OnDestroy() override { _gemsChanged.Reset(); }

 private:
  void OnGemsChanged(double balance);
  engine::Subscription _gemsChanged;
};

class BulkSaleController final : public engine::Behaviour {
 public:
  static constexpr const char* kTimerTag = "BulkOfferTimer";
  static constexpr int32_t kRotationSeconds = 86400;

  engine::Prefab bulkOfferingPrefab;
  engine::Ref<engine::Transform> spawnTransform;
  std::vector<ScriptableBulkSaleCollection> allOfferingCollections;
  engine::Ref<engine::Text> timerText;
  std::vector<engine::Ref<BulkOfferingItem>> allOfferings;

  // Replaces the offerings with one per product of the collection.
  void SpawnOffering(const ScriptableBulkSaleCollection& collection);
  // How many of the current offerings are bought.
  int32_t PurchasedCount() const;
  const std::shared_ptr<Timer>& RotationTimer() const { return timer; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();
  void Elapse();
  void OfferPurchased(BulkOfferingItem& item);

  std::shared_ptr<Timer> timer;
  engine::Subscription _updates, _completed;
  std::vector<engine::Subscription> _purchases;
};
