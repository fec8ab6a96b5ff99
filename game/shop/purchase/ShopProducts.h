#pragma once
// The shop's products, authored in "Shop/ShopProducts.json":
//   {"Sections": [{"Name": "Gems", "Products": [<TransactionSO>, ...]}, ...]}
// A product may name a rewarded-video placement ("RvPlacement") under which
// its pack is also given for a video.
// The "Gems" section's packs are the gem packs that the get-more-gems popup
// offers. A product that does not read is logged and left out.
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/shop/purchase/TransactionSO.h"

class ShopProducts final : public Interfaces::IService {
 public:
  static constexpr const char* kResourcePath = "Shop/ShopProducts.json";
  static constexpr const char* kGemsSection = "Gems";

  struct Section {
    std::string Name;
    std::vector<std::shared_ptr<TransactionSO>> Products;
    std::vector<std::string> RvPlacements;  // one per product; empty: none
  };

  // Without a text the shipped asset is read at initialisation.
  explicit ShopProducts(std::optional<std::string> text = std::nullopt) : _text(std::move(text)) {}

  std::string Name() const override { return "ShopProducts"; }
  bool IsInitialized() const override { return _initialized; }
  // Reads the products with the context's item catalogue.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  void Load(const std::string& text, const ItemService& items);

  const std::vector<Section>& Sections() const { return _sections; }
  // Empty for a name no section carries.
  std::vector<std::shared_ptr<TransactionSO>> SectionProducts(const std::string& name) const;
  // Among the gem packs whose result is a claim, the one with the smallest
  // amount that is at least `amount`; null when none covers it.
  std::shared_ptr<TransactionSO> GetClosestUpperGemPackProduct(double amount) const;

 private:
  std::optional<std::string> _text;
  std::vector<Section> _sections;
  bool _initialized = false;
};
