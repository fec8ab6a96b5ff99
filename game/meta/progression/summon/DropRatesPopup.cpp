/*
 * Builds the list of a banner's drop rates under one root and reads it back as text. Initialize
 * empties the root, then adds a header and its cells as siblings, category by category, so the
 * order in which they are created is the order Lines returns. The close button is followed from
 * Awake until OnDestroy.
 */
#include "game/meta/progression/summon/DropRatesPopup.h"

#include <cstdio>

#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/views/ItemView.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/meta/progression/summon/BannerSO.h"

void SummonCategoryHeader::Initialize(const std::string& title, float dropRate) {
  // The rate is already a percentage, not a fraction: 65.957 prints as "65.96%".
  if (_titleText) _titleText->SetText(engine::Strings::Format("{0} ({1:0.00}%)", title, dropRate));
}

void SummonCategoryHeader::Initialize(const RaritySO& rarity, float dropRate) {
  Initialize(rarity.LocalizedName(), dropRate);
}

void DropRatesPopup::Awake() {
  if (_closeButton) _close = _closeButton->onClick.Subscribe([this] { Close(); });
}

void DropRatesPopup::OnDestroy() {
  _close.Reset();
  Popup::OnDestroy();
}

void DropRatesPopup::Initialize(const BannerSO& banner) {
  if (!_dropViewRoot) return;
  // The list is copied first, so the loop does not walk the root's own children while destroying
  // them.
  const std::vector<engine::Transform*> old = _dropViewRoot->Children();
  for (engine::Transform* child : old) engine::Object::Destroy(&child->GetGameObject());
  const auto* items = ContextLookup::Find<ItemService>();
  for (const SummonCategory& category : banner.GetDropCategories()) {
    if (category.Percentage <= 0) continue;
    auto* header = engine::Instantiate<SummonCategoryHeader>(_headerPrefab, _dropViewRoot.Get());
    // The fallback category has no rarity, so its title starts out empty.
    std::string title = category.Rarity ? category.Rarity->LocalizedName() : std::string();
    if (category.IsGXP && items && items->Contains(ItemNames::Gxp))
      title = items->Get(ItemNames::Gxp).Name() + " " + title;
    header->Initialize(title, category.Percentage);
    for (const auto& drop : category.Drops) {
      const bool gear = dynamic_cast<const ScriptableGear*>(drop->Item) != nullptr;
      // Past this line the drop has an item, which the dereference below relies on: a null item
      // fails both tests.
      if (!gear && !(drop->Item && ItemNamesHelper::IsGXP(drop->Item->Id))) continue;
      char share[32];
      // Five decimals keep small shares readable: 0.00125 would be 0.00 with the header's two.
      std::snprintf(share, sizeof share, "%.5f%%", category.GetPercentageForDrop(*drop));
      auto* cell = engine::Instantiate<ItemView>(_cellPrefab, _dropViewRoot.Get());
      if (!cell) continue;
      // A gear shows itself; a GXP card shows the category's card table.
      cell->Initialize(gear || !category.Reward ? *drop->Item : *category.Reward);
      cell->SetName(std::vector<std::string>{share});
    }
  }
}

std::vector<std::string> DropRatesPopup::Lines() const {
  std::vector<std::string> lines;
  if (!_dropViewRoot) return lines;
  // Takes the first text found in each child; a child without one adds no line.
  for (engine::Transform* child : _dropViewRoot->Children())
    if (auto* text = child->GetGameObject().GetComponentInChildren<engine::Text>()) lines.push_back(text->GetText());
  return lines;
}
