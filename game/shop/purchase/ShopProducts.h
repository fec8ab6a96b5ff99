#pragma once
// The shop's products, authored in "Shop/ShopProducts.json":
//   {"Sections": [{"Name": "Gems", "Products": [<TransactionSO>, ...]}, ...]}
// A product may name a rewarded-video placement ("RvPlacement") under which
// its pack is also given for a video.
// The "Gems" section's packs are the gem packs that the get-more-gems popup
// offers. A product that does not read is logged and left out. The game's
// context settings hold them, read with the item catalogue at registration.
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/BaseGameContext.h"
#include "game/shop/purchase/TransactionSO.h"

class ItemService;

class ShopProducts {
 public:
  static constexpr const char* kResourcePath = "Shop/ShopProducts.json";
  static constexpr const char* kGemsSection = "Gems";

  struct Section {
    std::string Name;
    std::vector<std::shared_ptr<TransactionSO>> Products;
    std::vector<std::string> RvPlacements;  // one per product; empty: none
  };

  // The products of the current context's settings; null without a game context.
  static const ShopProducts* OfContext();

  // Reads the shipped asset; a missing one is logged and leaves the shop empty.
  void LoadShipped(const ItemService& items);
  void Load(const std::string& text, const ItemService& items);

  const std::vector<Section>& Sections() const { return _sections; }
  // Empty for a name no section carries.
  std::vector<std::shared_ptr<TransactionSO>> SectionProducts(const std::string& name) const;
  // Among the gem packs whose result is a claim, the one with the smallest
  // amount that is at least `amount`; null when none covers it.
  std::shared_ptr<TransactionSO> GetClosestUpperGemPackProduct(double amount) const;

 private:
  std::vector<Section> _sections;
};

// Context settings that hold the shop's products: the game's settings derive
// from it, so the shop finds its products without knowing the game's settings.
class ShopContextSettings : public BaseContextSettings {
 public:
  // The shop's sections of products; its "Gems" section holds the gem packs.
  ShopProducts Shop;
};
