/*
 * Turns catalogue text into a GameShop ready for look-ups. Read parses the JSON into DTOs,
 * rewrites the reward item names in them, then has SetupSections build each section's products and
 * gather them in ShopProducts. The names must be rewritten before that step, because products are
 * copies of the DTOs and would keep the old names. ShopProducts holds copies too, so a change to a
 * section's product reaches it only when SetupSections runs again.
 */
#include "game/liveops/sdk/ShopCatalogue.h"

#include "engine/loop/Application.h"

namespace Shop::Data {

const std::string& Price::GetProductIAPId() const {
  return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? appleProductId
                                                                                                 : androidProductId;
}

std::string RewardItem::ItemName(std::string_view name) {
  constexpr std::string_view kPrefix = "OCI.";
  if (!name.starts_with(kPrefix)) return std::string(name);
  // For "OCI.Gems.Big" the next dot is at 8 and the prefix is 4 long, so 4 characters, "Gems", are
  // kept. Without a second dot find gives npos, and the huge count left makes substr take the
  // rest.
  std::string item(name.substr(kPrefix.size(), name.find('.', kPrefix.size()) - kPrefix.size()));
  for (char& c : item)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return item;
}

}  // namespace Shop::Data

void Product::SetSize() {
  // Counts the entries, not their quantities: a single entry of 500 gems is still SMALL.
  switch (reward.items.size()) {
    case 1: size = Size::SMALL; break;
    case 2: size = Size::MEDIUM; break;
    case 3: size = Size::LARGE; break;
    default: size = Size::EXTRA_LARGE; break;
  }
}

Product ProductDTO::ToValidProduct(int32_t index) const {
  Product product;
  product.id = id;
  product.name = name;
  product.reward = reward;
  product.price = price;
  product.tags = tags;
  product.productIndex = index;
  // Must follow the copy of reward, whose items it counts.
  product.SetSize();
  product.conditions = conditions;
  return product;
}

void ShopSections::SetupProducts() {
  products.clear();
  for (size_t j = 0; j < purchasable.size(); ++j) products.push_back(purchasable[j].ToValidProduct(static_cast<int32_t>(j)));
}

std::optional<GameShop> GameShop::Read(std::string_view text, std::string* error) {
  engine::json::ReadOptions options;
  options.caseInsensitive = true;
  GameShop shop;
  engine::json::ReadResult result = engine::json::PopulateFromText(text, shop, options);
  if (!result.ok()) {
    if (error) *error = result.errors.front();
    return std::nullopt;
  }
  for (ShopSections& section : shop.sections)
    for (ProductDTO& product : section.purchasable)
      for (Shop::Data::RewardItem& item : product.reward.items) item.name = Shop::Data::RewardItem::ItemName(item.name);
  shop.SetupSections();
  return shop;
}

void GameShop::SetupSections() {
  ShopProducts.clear();
  for (size_t i = 0; i < sections.size(); ++i) {
    ShopSections& section = sections[i];
    section.sectionIndex = static_cast<int32_t>(i);
    section.SetupProducts();
    ShopProducts.insert(ShopProducts.end(), section.products.begin(), section.products.end());
  }
}

void GameShop::SetSource(std::string id, std::string name) {
  sourceId = std::move(id);
  sourceName = std::move(name);
}

// The result points into sections, so it holds only while that vector and this shop stay
// unchanged.
const ShopSections* GameShop::GetSectionByProductId(std::string_view productId) const {
  for (const ShopSections& section : sections)
    for (const Product& product : section.products)
      if (product.id == productId) return &section;
  return nullptr;
}
