/*
 * Builds the daily-deals section in code: the panel, a row of four buy buttons and the icon table
 * the panel picks from. AddSection creates the objects and hands them to the panel's fields,
 * AddDeal makes one button with its claimed look, and GemProduct makes the product behind its
 * price. The get-all button starts out like the other three and then has its single icon and
 * amount replaced by three slots.
 */
#include "game/shop/dailydeals/DailyDealsTemplates.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailydeals/DailyDealButton.h"
#include "game/shop/dailydeals/DailyDealsOverlay.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/shop/purchase/ShopTemplateParts.h"
#include "game/core/localization/Translator.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using TemplateParts::Child;
using TemplateParts::TextChild;

// The gem price of each pack; the get-all deal costs less than the three together.
constexpr double kPack50Price = 50, kPack100Price = 100, kPack200Price = 200, kPack250Price = 250;

// The product returned is never null. Without the item catalogue it simply carries no Transaction,
// so the section can still be built.
std::shared_ptr<TransactionSO> GemProduct(double price) {
  auto product = std::make_shared<TransactionSO>();
  const ItemService* items = ContextLookup::Find<ItemService>();
  if (!items) {
    engine::Log::Error("No item catalogue: the daily deals have no price and cannot be bought.");
    return product;
  }
  product->Transaction = std::make_shared<CurrencyTransaction>(items->Get<CurrencySO>(ItemNames::Diamonds), price);
  return product;
}

// The buy button with the claimed look and its countdown.
template <class Deal>
Deal* AddDeal(GameObject& section, const char* name, const char* header, double price) {
  GameObject* go = Child(section, name, {240, 380});
  // The deal component sits on the same object as the shared purchase button and borrows its
  // amount text, icon and price text, so the button has to exist first.
  PurchaseButton* button = ShopTemplates::AddPurchaseButton(*go);
  auto* deal = go->AddComponent<Deal>();
  deal->_purchaseButton = button;
  deal->_transactionSo = GemProduct(price);
  deal->_header = header;
  deal->_amountTexts.push_back(button->_amountText);
  deal->_icons.push_back(button->_icon);
  // The price text and the claimed mark go into opposite lists, because the mark lies over the
  // price and only one of them is meant to be seen.
  deal->_disableOnClaim.push_back(&button->_priceText->GetGameObject());
  // Over the price once bought: the bought mark and the time to the next deal.
  GameObject* claimed = TemplateParts::At(*go, "Claimed", {0, -130}, {240, 120});
  claimed->AddComponent<engine::Image>()->sprite = "deal_claimed";
  TemplateParts::TextIn(*claimed, "Bought", {0, 28}, {220, 50}, 30)
      ->GetGameObject()
      .AddComponent<Orvane::Distribution::Translator>()
      ->key = "l_collected";
  deal->_claimedTimerText = TemplateParts::TextIn(*claimed, "Countdown", {0, -28}, {220, 50}, 30);
  deal->_enableOnClaim.push_back(claimed);
  return deal;
}

}  // namespace

namespace DailyDealsTemplates {

void AddSection(GameObject& content) {
  GameObject* section = Child(content, "DailyDeals", {1080, 460});
  // Indices start at 0, so this is the second place among the content's children, right behind the
  // freebies.
  section->GetTransform().SetSiblingIndex(1);
  section->AddComponent<engine::CanvasGroup>();
  section->AddComponent<engine::AudioSource>();
  auto* panel = section->AddComponent<DailyDealsOverlay>();
  // Finds the source added two lines up; the panel keeps a reference to it.
  panel->_transactionCompletedAudioSource = section->GetComponent<engine::AudioSource>();
  panel->_timerText = TemplateParts::TextIn(*section, "Countdown", {0, 205}, {900, 50}, TemplateParts::kSmallFont);
  GameObject* row = TemplateParts::At(*section, "Deals", {0, -25}, {1080, 400});
  ShopTemplates::ProductRow(*row);
  panel->_purchaseButtonPack50 = AddDeal<DailyDealButton>(*row, "Pack50", "Daily deal", kPack50Price);
  panel->_purchaseButtonPack100 = AddDeal<DailyDealButton>(*row, "Pack100", "Daily deal", kPack100Price);
  panel->_purchaseButtonPack200 = AddDeal<DailyDealButton>(*row, "Pack200", "Daily deal", kPack200Price);
  // The three single deals cost 50 + 100 + 200 = 350 gems, so the get-all price of 250 saves 100.
  auto* all = AddDeal<GetAllDailyDealButton>(*row, "Pack250", "All daily deals", kPack250Price);
  // It shows the day's items, each on its own frame, in place of one icon.
  all->_icons.front()->GetGameObject().SetActive(false);
  // Cleared only after the front icon was hidden through this list. Emptying both lists lets the
  // slots below start at index 0.
  all->_icons.clear();
  all->_amountTexts.clear();
  for (const char* slot : {"Item0", "Item1", "Item2"}) {
    // Counts the slots made so far, so it must be worked out before this slot's frame is pushed:
    // sizes 0, 1 and 2 give x = -75, 0 and 75. Slots 70 wide then stand 5 apart.
    const float x = -75.0f + 75.0f * static_cast<float>(all->_iconBackgrounds.size());
    GameObject* item = TemplateParts::At(all->GetGameObject(), slot, {x, 30}, {70, 120});
    // A plain frame until an item with a rarity puts its card behind the icon.
    all->_iconBackgrounds.push_back(TemplateParts::Fill(*item, {1, 1, 1, 1}));
    all->_iconBackgrounds.back()->sprite = "Sprites/Rewards/Frame_common";
    all->_icons.push_back(TemplateParts::At(*item, "Icon", {0, 25}, {60, 60})->AddComponent<engine::Image>());
    // Frames, icons and amounts grow together, so one index means the same slot in all three
    // lists.
    all->_amountTexts.push_back(TemplateParts::TextIn(*item, "Amount", {0, -35}, {70, 40}, 24));
  }
  panel->_purchaseButtonPack250 = all;
  // GetSpriteByAmount compares with the small range alone: 40 Diamonds show gems_small, 41 show
  // gems_large, and so does an amount above 200.
  panel->_packVariants = {
      {.itemName = ItemNames::Diamonds, .smallIconRange = 40, .smallIcon = "gems_small", .largeIconRange = 200,
       .largeIcon = "gems_large"},
      {.itemName = ItemNames::BlueCoins, .smallIconRange = 1000, .smallIcon = "coins_small", .largeIconRange = 5000,
       .largeIcon = "coins_large"},
      // A dummy gear shows its table's offer icon whatever the amount.
      {.itemName = ItemNames::GearDummy, .smallIconRange = 0, .smallIcon = "", .largeIconRange = 0, .largeIcon = ""},
  };
}

}  // namespace DailyDealsTemplates
