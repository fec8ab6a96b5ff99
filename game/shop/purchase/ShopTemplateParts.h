#pragma once
// The parts the shop screen's templates and its sections' (the daily deals,
// the freebies, the live-ops offers) share: the buy button and the row of
// products.
class PurchaseButton;
namespace engine {
class GameObject;
class HorizontalLayoutGroup;
}

namespace ShopTemplates {

// Makes `go` a buy button with its price, states, header, icon and amount.
PurchaseButton* AddPurchaseButton(engine::GameObject& go);
// Lays the buttons under `row` out side by side, centred, each at its own size.
engine::HorizontalLayoutGroup* ProductRow(engine::GameObject& row);

}  // namespace ShopTemplates
