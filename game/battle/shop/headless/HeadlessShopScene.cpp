/*
 * Builds a shop that runs without a display: the loaded catalogue's gear definitions feed the
 * source, the source feeds the loadout, and the finished shop is pointed at the loadout and the
 * gear system. The constructor does it in one pass, and later steps read what earlier ones filled
 * in. The one seed drives both the engine's global random state and the generators handed to the
 * loadout.
 */
#include "game/battle/shop/headless/HeadlessShopScene.h"

#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearSellingController.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/shop/ShopTemplate.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

std::vector<const ScriptableGear*> Definitions(ItemServiceSO& catalogue) {
  // Rarity orders are the rarities' positions, as the item service numbers them.
  for (size_t i = 0; i < catalogue.Rarities.size(); ++i) catalogue.Rarities[i]->SetOrder(static_cast<int32_t>(i));
  // These pointers own nothing: the catalogue's items keep the gears alive, so the list is valid
  // only as long as the catalogue.
  std::vector<const ScriptableGear*> gears;
  for (const auto& item : catalogue.Items)
    if (auto* gear = dynamic_cast<const ScriptableGear*>(item.get())) gears.push_back(gear);
  return gears;
}

// Where the sell area stands: to the right of the board (world units).
constexpr engine::Vector2 SellAreaAt{7, 0};
constexpr engine::Vector2 SellAreaSize{2, 2};

ItemServiceSO ShippedShopCatalogue() {
  ItemCatalogueSetup::Register();
  return ItemServiceSO::LoadAsset();
}

}  // namespace

HeadlessShopScene::HeadlessShopScene(std::vector<std::string> deck, uint32_t seed)
    : catalogue(ShippedShopCatalogue()), source(Definitions(catalogue)) {
  // The source was already built in the initialiser list, so ids can be looked up while this
  // loads.
  gearSystem = GearSystemSO::Load([this](const std::string& id) { return source.Find(id); });
  source.deck = std::move(deck);
  source.gearSystem = &gearSystem;
  engine::Random::InitState(seed);
  loadout.SetGearSource(&source);
  // Captures the configured core-gear quantity rates; completes at once.
  engine::Task<> initialized = loadout.InitializeAsync(nullptr);
  // Each generator gets a seed of its own: with seed 41 the first is 42, the second 43. The count
  // lives in the lambda, hence `mutable`.
  loadout.SetGeneratorFactory([seed, offers = 0]() mutable {
    return PlayerLoadoutService::Generator(static_cast<int32_t>(seed) + ++offers);
  });

  stats = engine::GameObject::Create("GameWorldStats")->AddComponent<GameWorldStatsManager>();
  progress = engine::GameObject::Create("GameProgress")->AddComponent<GameProgressManager>();
  input = engine::GameObject::Create("GearInput")->AddComponent<GearInputController>();
  engine::GameObject* sellObject = engine::GameObject::Create("SellCan");
  sellObject->SetLayer(GearController::BoardLayer);
  sellObject->GetTransform().SetPosition({SellAreaAt.x, SellAreaAt.y, 0});
  sellObject->AddComponent<engine::BoxCollider2D>()->SetSize(SellAreaSize);
  sellArea = sellObject->AddComponent<GearSellingController>();

  shop = ShopTemplate::Load("Regular").Build("PurchaseShop");
  shop->SellCan = sellObject;
  shop->loadout = &loadout;
  shop->gearSystem = &gearSystem;
}
