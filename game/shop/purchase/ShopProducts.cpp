/*
 * Turns the shop's JSON into sections of products and answers lookups over them. `LoadShipped`
 * reads the asset and hands its text to `Load`, which replaces all sections; before a successful
 * load, lookups find nothing. The gem pack search builds on `SectionProducts`.
 */
#include "game/shop/purchase/ShopProducts.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/shop/purchase/GemPackChoice.h"
#include "game/items/ItemService.h"

const ShopProducts* ShopProducts::OfContext() {
  BaseGameContext* context = BaseGameContext::Instance();
  auto* settings = context ? dynamic_cast<ShopContextSettings*>(context->Settings()) : nullptr;
  return settings ? &settings->Shop : nullptr;
}

void ShopProducts::LoadShipped(const ItemService& items) {
  std::optional<std::string> text = engine::Resources::ReadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("The shop's products cannot be read: ") + kResourcePath);
    _sections.clear();
    return;
  }
  Load(*text, items);
}

void ShopProducts::Load(const std::string& text, const ItemService& items) {
  // Cleared before parsing, so text that fails to parse leaves an empty shop rather than the
  // previous products.
  _sections.clear();
  std::string error;
  std::optional<engine::json::Json> parsed = engine::json::Parse(text, &error);
  if (!parsed || !parsed->is_object() || !(*parsed)["Sections"].is_array()) {
    engine::Log::Error("The shop's products are malformed; the shop is empty. " + error);
    return;
  }
  for (const engine::json::Json& section : (*parsed)["Sections"]) {
    // A section without a string name is skipped without a log; one without a product array is
    // kept, empty.
    if (!section.is_object() || !section.contains("Name") || !section["Name"].is_string()) continue;
    Section read{section["Name"].get<std::string>(), {}};
    if (section.contains("Products") && section["Products"].is_array())
      for (const engine::json::Json& product : section["Products"])
        if (auto made = TransactionSO::FromJson(product, items)) {
          read.Products.push_back(std::move(made));
          // Pushed in step with `Products`, so index i means the same product in both lists: a
          // product that does not read adds to neither, and one without a placement adds an empty
          // string.
          const auto placement = product.find("RvPlacement");
          read.RvPlacements.push_back(placement != product.end() && placement->is_string() ? placement->get<std::string>()
                                                                                             : std::string());
        }
    _sections.push_back(std::move(read));
  }
}

std::vector<std::shared_ptr<TransactionSO>> ShopProducts::SectionProducts(const std::string& name) const {
  // The first section wins when two share a name.
  for (const Section& section : _sections)
    if (section.Name == name) return section.Products;
  return {};
}

std::shared_ptr<TransactionSO> ShopProducts::GetClosestUpperGemPackProduct(double amount) const {
  // This copy of the shared pointers keeps the packs alive while `candidates` holds bare ones.
  std::vector<std::shared_ptr<TransactionSO>> packs = SectionProducts(kGemsSection);
  std::vector<const TransactionSO*> candidates;
  for (const auto& pack : packs) candidates.push_back(pack.get());
  const TransactionSO* chosen =
      GemPackChoice::ClosestUpper(candidates, amount, [](const TransactionSO& pack) -> std::optional<int32_t> {
        if (auto* claim = dynamic_cast<const ClaimReward*>(pack.Result.get())) return claim->Amount();
        return std::nullopt;
      });
  // Finds the shared pointer that owns the chosen pack; when none was chosen no pack matches, as
  // `Load` stores no null products.
  for (const auto& pack : packs)
    if (pack.get() == chosen) return pack;
  return nullptr;
}
