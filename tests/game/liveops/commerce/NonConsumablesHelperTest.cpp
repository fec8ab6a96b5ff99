// Restoring non-consumable store products: one free receipt of the items the
// player does not hold, restorations that come before the host waiting for it
// and restored once, and ownership asked of the host.
#include "game/liveops/commerce/NonConsumablesHelper.h"

#include <filesystem>
#include <map>
#include <set>

#include "game/liveops/commerce/TransactionRegistry.h"
#include "support/EngineTest.h"

namespace {

// The configuration's map: the VIP pack grants two items, the gem pack none.
class Catalogue : public INonConsumableCatalogue {
 public:
  // Null means an unknown product and an empty list a known one that grants no items. The helper
  // must cope with both. The pointer leads into the map, so it holds only while the entry stays.
  const std::vector<std::string>* GetNonConsumableItemNamesBySku(std::string_view productId) const override {
    auto it = skuToItems.find(std::string(productId));
    return it == skuToItems.end() ? nullptr : &it->second;
  }
  const Offers::Item* GetItemByName(std::string_view name) const override {
    for (const Offers::Item& item : items)
      if (item.name == name) return &item;
    return nullptr;
  }
  // Null is answered with false before the name is read. Gems is the one item here that counts as
  // consumable.
  bool IsItemNonConsumable(const Offers::Item* item) const override { return item && item->name != "Gems"; }
  const IFeature* GetActiveFeature(std::string_view) const override { return nullptr; }

  std::map<std::string, std::vector<std::string>> skuToItems{{"com.brassmoor.vip", {"NoAds", "VipFrame"}},
                                                             {"com.brassmoor.gems", {}}};
  // Each item is an id followed by a name. The catalogue is searched by name while receipts carry
  // the id, so the two are spelled differently to expose a mix-up. Tests also use the positions 1
  // and 2, so the order must stay.
  std::vector<Offers::Item> items{{"no_ads", "NoAds", {}}, {"vip_frame", "VipFrame", {}}, {"gems", "Gems", {}}};
};

class NonConsumablesHelperTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(DataFolder());
    // Only the catalogue and the registry are linked here. The ownership check is left to
    // LinkHost, so that a test can restore before it exists.
    NonConsumablesHelper::LinkCatalogue(&catalogue);
    // The host grants by item id and owns what it granted.
    TransactionRegistry::Initialize([this](Transaction& t) {
      // Names are stored because the ownership check asks by name: a receipt entry no_ads has to
      // be found later as NoAds. The id is the fallback for an entry without its item.
      for (const auto& entry : t.Rewards()) owned.insert(entry.item ? entry.item->name : entry.itemId);
      // Counts granted transactions, not items, so one receipt of two items adds 1.
      ++restorations;
      return true;
    });
  }
  void LinkHost() {
    // The quantity is ignored: holding the item's name is enough to own it.
    NonConsumablesHelper::Initialize([this](const std::string& name, int32_t) { return owned.count(name) > 0; });
  }

  Catalogue catalogue;
  std::set<std::string> owned;
  int restorations = 0;
};

TEST_F(NonConsumablesHelperTest, AProductOfTwoItemsIsRestoredByOneFreeReceiptOfBoth) {
  LinkHost();
  EXPECT_TRUE(NonConsumablesHelper::TryRestore("com.brassmoor.vip"));
  // A free price completes inside the call, so the receipt is already archived when TryRestore
  // returns. With an empty archive, at(0) throws instead of reading past the end.
  const TransactionReceipt& receipt = TransactionRegistry::Receipts().archivedTransactions.at(0);
  EXPECT_EQ(receipt.purchaseId, "restore_com.brassmoor.vip");
  EXPECT_EQ(receipt.price->type, "FREE");
  ASSERT_EQ(receipt.rewards.size(), 2u);
  EXPECT_EQ(receipt.rewards[0].itemId, "no_ads");
  EXPECT_EQ(receipt.rewards[0].quantity, 1);
  EXPECT_EQ(receipt.rewards[1].itemId, "vip_frame");
  EXPECT_EQ(owned, (std::set<std::string>{"NoAds", "VipFrame"}));

  // True here means that the product is in order, not that something was granted, so the count
  // below tells the two apart.
  EXPECT_TRUE(NonConsumablesHelper::TryRestore("com.brassmoor.vip")) << "owned: nothing left to restore";
  EXPECT_EQ(restorations, 1) << "a second restoration grants nothing twice";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "are owned already; nothing is restored."));
}

TEST_F(NonConsumablesHelperTest, ARestorationBeforeTheHostWaitsAndIsRestoredOnceWhenItIsLinked) {
  // False because nothing was granted yet, but the product is remembered for the moment a check is
  // linked.
  EXPECT_FALSE(NonConsumablesHelper::TryRestore("com.brassmoor.vip"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "NonConsumablesHelper is not initialized yet. SKU will be restored later."));
  EXPECT_EQ(restorations, 0);
  // A null check must not use up the queue, or the real link that follows would have nothing to
  // restore.
  NonConsumablesHelper::Initialize(nullptr);
  EXPECT_EQ(restorations, 0) << "no host check, still waiting";
  LinkHost();
  EXPECT_EQ(restorations, 1);
  // With the items still owned, the ownership check would stop a second grant and hide a queue
  // that was not emptied.
  owned.clear();  // even were the items gone again, a later link restores nothing queued
  LinkHost();
  EXPECT_EQ(restorations, 1);
}

TEST_F(NonConsumablesHelperTest, WhatCannotBeRestoredIsRefusedWithItsReason) {
  LinkHost();
  // The last two rows reach the same message by different ways: an empty item list and no list at
  // all.
  const struct {
    const char* productId;
    engine::LogLevel level;
    const char* message;
  } cases[] = {
      {"", engine::LogLevel::Error, "SKU is null or empty and can't, therefore, be restored."},
      {"com.brassmoor.gems", engine::LogLevel::Warning, "No items found for SKU: com.brassmoor.gems"},
      {"com.brassmoor.unknown", engine::LogLevel::Warning, "No items found for SKU: com.brassmoor.unknown"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(NonConsumablesHelper::TryRestore(c.productId)) << c.productId;
    EXPECT_TRUE(log.Contains(c.level, c.message)) << c.productId;
  }
  // The host is linked but the catalogue is gone, so the items of a product that was restorable
  // before can no longer be found.
  NonConsumablesHelper::LinkCatalogue(nullptr);
  EXPECT_FALSE(NonConsumablesHelper::TryRestore("com.brassmoor.vip")) << "no live-ops client yet";
  EXPECT_EQ(restorations, 0);
}

TEST_F(NonConsumablesHelperTest, OwnershipIsAskedOfTheHostEntryByEntry) {
  // The consumable entry comes first, so an answer taken from the first entry alone would be wrong
  // in the last step.
  const std::vector<ItemToQuantity> vip{{"gems", 10, "Gems", catalogue.items[2]},
                                        {"vip_frame", 1, "VipFrame", catalogue.items[1]}};
  EXPECT_FALSE(NonConsumablesHelper::HasItemPurchased(&vip));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "NonConsumablesHelper is not initialized yet. Cannot check if item is purchased."));
  LinkHost();
  EXPECT_FALSE(NonConsumablesHelper::HasItemPurchased(&vip));
  EXPECT_FALSE(NonConsumablesHelper::HasItemPurchased(nullptr));
  // One owned entry is enough here: Gems is still not owned, yet the answer turns to true.
  owned.insert("VipFrame");
  EXPECT_TRUE(NonConsumablesHelper::HasItemPurchased(&vip));
  EXPECT_TRUE(NonConsumablesHelper::IsItemNonConsumable(&catalogue.items[1]));
  EXPECT_FALSE(NonConsumablesHelper::IsItemNonConsumable(nullptr));
}

}  // namespace
