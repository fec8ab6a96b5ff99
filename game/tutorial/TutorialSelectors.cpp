#include "game/tutorial/TutorialSelectors.h"

#include <algorithm>
#include <map>

#include "game/items/ItemNames.h"
#include "game/items/Rarity.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/tutorial/TutorialTargetRegistry.h"

namespace {

engine::SeededRandom* generator_ = nullptr;

std::vector<IDeckCurator::GearPtr> InventoryGears() {
  auto* gears = BaseGameContext::Get<GearService>();
  if (!gears) throw engine::InvalidOperation("The deck curators need the gear service");
  return {gears->Inventory().begin(), gears->Inventory().end()};
}

int32_t RarityOrder(const Gear& gear) { return gear.Rarity() ? gear.Rarity()->Order() : -1; }

}  // namespace

engine::Transform* GetFromTutorialTarget::GetTransform() const {
  auto* registry = TutorialTargetRegistry::Instance();
  engine::GameObject* object = registry ? registry->GetTarget(_targetID) : nullptr;
  if (!object) throw engine::InvalidOperation("No tutorial target is registered under '" + _targetID + "'");
  return &object->GetTransform();
}

void RandomDeckCurator::SetGenerator(engine::SeededRandom* generator) { generator_ = generator; }

std::vector<IDeckCurator::GearPtr> RandomDeckCurator::GetGears(int32_t count) const {
  std::vector<GearPtr> inventory = InventoryGears();
  engine::SeededRandom& random = generator_ ? *generator_ : engine::Random::Shared();
  std::vector<GearPtr> drawn;
  std::vector<bool> taken(inventory.size(), false);
  const size_t wanted = std::min(inventory.size(), static_cast<size_t>(std::max(count, 0)));
  while (drawn.size() < wanted) {
    auto index = static_cast<size_t>(random.Range(0, static_cast<int32_t>(inventory.size())));
    if (taken[index]) continue;
    taken[index] = true;
    drawn.push_back(inventory[index]);
  }
  return drawn;
}

std::vector<IDeckCurator::GearPtr> MigrationDeckCurator::GetGears(int32_t count) const {
  std::vector<GearPtr> candidates;
  for (const auto& gear : InventoryGears())
    if (gear && !gear->IsDummy()) candidates.push_back(gear);
  std::vector<GearPtr> selection;
  for (ItemNames starter : {ItemNames::GearCaveman, ItemNames::GearTribe, ItemNames::GearChompy}) {
    auto found = std::find_if(candidates.begin(), candidates.end(), [&](const GearPtr& g) { return g->Id() == starter; });
    if (found == candidates.end()) continue;
    selection.push_back(*found);
    candidates.erase(found);
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const GearPtr& a, const GearPtr& b) {
    if (RarityOrder(*a) != RarityOrder(*b)) return RarityOrder(*a) > RarityOrder(*b);
    return engine::json::EnumToString(a->Id()) < engine::json::EnumToString(b->Id());
  });
  auto selected = [&](const GearPtr& gear) { return std::find(selection.begin(), selection.end(), gear) != selection.end(); };
  std::vector<ItemNames> kinds;
  std::vector<GearPtr> onePerKind;
  for (const auto& gear : candidates)
    if (std::find(kinds.begin(), kinds.end(), gear->Id()) == kinds.end()) {
      kinds.push_back(gear->Id());
      onePerKind.push_back(gear);
    }
  const auto wanted = static_cast<size_t>(std::max(count, 0));
  for (const auto& gear : onePerKind) {
    if (selection.size() >= wanted) break;
    selection.push_back(gear);
  }
  for (const auto& gear : candidates) {
    if (selection.size() >= wanted) break;
    if (!selected(gear)) selection.push_back(gear);
  }
  return selection;
}

namespace TutorialSelectors {

void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ITransformSelector>::Register<GetFromTutorialTarget>("GetFromTutorialTarget");
  Polymorphic<IDeckCurator>::Register<RandomDeckCurator>("RandomDeckCurator");
  Polymorphic<IDeckCurator>::Register<MigrationDeckCurator>("MigrationDeckCurator");
}

}  // namespace TutorialSelectors
