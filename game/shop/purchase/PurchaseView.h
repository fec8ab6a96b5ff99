#pragma once
// The purchase area of a shop item: its buy button with a translated header,
// and what the product promises shown as drop cells (one cell of its own for
// a single drop, a new cell per drop for several).
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/items/views/RewardCells.h"
#include "game/shop/purchase/PurchaseButton.h"

class PurchaseView : public engine::Behaviour {
 public:
  // Authored on the template.
  std::string _headerLoc;  // a localisation key; empty leaves the button's header
  engine::Ref<::PurchaseButton> PurchaseButton;
  const engine::Prefab* _dropViewPrefab = nullptr;  // a registered template, outlives the view
  engine::Ref<engine::Transform> _dropViewParent;
  engine::Ref<DropView> _dropView;  // the cell of a single drop

 protected:
  void Start() override;
};
