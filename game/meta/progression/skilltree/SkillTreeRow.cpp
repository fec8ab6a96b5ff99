/*
 * Fills one reusable row with either its column nodes or its wide step, passes purchases on to the
 * screen and sends reward icons flying. PreInit stores the row's kind, and that kind decides which
 * buttons Setup hands the status function to and which ones Initialize activates and fills.
 * PreInit therefore has to run before the other two. After that, Refresh asks the same buttons for
 * their status again.
 */
#include "game/meta/progression/skilltree/SkillTreeRow.h"

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/ItemSO.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/skilltree/SkillTreeViewController.h"

namespace {

// Throws instead of returning null, so callers can use the reference without a check of their own.
SkillTreeManager& Tree() {
  SkillTreeManager* tree = SkillTreeManager::Instance();
  if (!tree) throw engine::InvalidOperation("The skill tree screen needs the skill tree.");
  return *tree;
}

// The dummy gear's icon is its rarity's drop table's, as the summons show it.
RewardOptionList FlightOptions(const SkillTreeContent& content, ItemNames id) {
  // Empty options leave the flight without an icon of its own; that is also the result when no
  // drop table is found.
  if (id != ItemNames::GearDummy || content.Rarity < 0) return {};
  const SkillTreeManager& tree = Tree();
  const ItemSO* table = tree._dummyDrops ? tree._dummyDrops(content.Rarity) : nullptr;
  return table ? RewardOptionList{RewardOptions::Icon(table->OfferIcon())} : RewardOptionList{};
}

}  // namespace

void SkillTreeRow::PreInit(int32_t index, SkillTreeViewController* screen) {
  _rowIndex = index;
  _skillTreeViewController = screen;
  _rowType = Tree().IsStepRow(index) ? SkillTreeManager::RowType::Step : SkillTreeManager::RowType::Normal;
}

// Goes by the row's kind and not by what is active: a Normal row also returns the buttons of its
// empty cells. This lets Setup run before Initialize has shown or hidden anything.
std::vector<SkillButtonController*> SkillTreeRow::ShownButtons() const {
  std::vector<SkillButtonController*> buttons;
  switch (_rowType) {
    case SkillTreeManager::RowType::Step:
      if (_skillStepButton) buttons.push_back(_skillStepButton.Get());
      return buttons;
    case SkillTreeManager::RowType::Normal:
      for (const auto& button : _skillButtons)
        if (button) buttons.push_back(button.Get());
      return buttons;
  }
  // Reached only when _rowType holds a value outside both cases.
  throw engine::ArgumentException("rowType");
}

void SkillTreeRow::Awake() {
  // Each button's bought event is followed once, however often the row is set up again.
  std::array<SkillButtonController*, SkillTreeManager::NB_LINES + 1> all{};
  for (size_t c = 0; c < SkillTreeManager::NB_LINES; ++c) all[c] = _skillButtons[c].Get();
  // The step takes the last slot, after the columns, and _bought uses the same indexes.
  all[SkillTreeManager::NB_LINES] = _skillStepButton.Get();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i])
      _bought[i] = all[i]->onSkillBought.Subscribe(
          [this](SkillButtonController* button, Coords coords) { onSkillBought.Invoke(button, coords); });
}

void SkillTreeRow::Setup(SkillButtonController::StatusFunction statusFunction) {
  std::vector<SkillButtonController*> buttons = ShownButtons();
  for (SkillButtonController* button : buttons) button->Setup(statusFunction, this);
}

void SkillTreeRow::Initialize(int32_t index) {
  const SkillTreeManager& tree = Tree();
  // Cell ids count from 1 and anything lower marks an empty cell, so id 1 reads SkillEntries[0].
  const std::array<int32_t, SkillTreeManager::NB_LINES> ids = tree.GetIdsOnRow(index);
  auto entry = [&tree](int32_t cell) -> const SkillTreeManager::SkillTreeEntry& {
    return tree.SkillEntries.at(static_cast<size_t>(cell - 1));
  };
  const bool step = _rowType == SkillTreeManager::RowType::Step;
  if (_skillStepButton) _skillStepButton->GetGameObject().SetActive(step);
  for (size_t c = 0; c < SkillTreeManager::NB_LINES; ++c) {
    SkillButtonController* button = _skillButtons[c].Get();
    if (!button) continue;
    const bool shown = !step && ids[c] > 0;
    // Set both ways each time, because a reused row may have shown other cells before.
    button->GetGameObject().SetActive(shown);
    if (shown) button->Initialize(entry(ids[c]), {static_cast<int32_t>(c), index});
  }
  // A step sits in the middle column, so its id is read from ids[1] and its coordinates are {1,
  // index}.
  if (step && _skillStepButton) _skillStepButton->Initialize(entry(ids[1]), {1, index});
}

void SkillTreeRow::Refresh() {
  for (SkillButtonController* button : ShownButtons()) button->RefreshStatus();
  if (_skillTreeViewController) _skillTreeViewController->RefreshSkillTreeLineFill(true);
}

void SkillTreeRow::BurstCurrency(int32_t amount, size_t index, const std::string& itemName) {
  std::optional<ItemNames> id = ItemNamesHelper::TryParseExact<ItemNames>(itemName);
  IFlyingCurrency* flying = ContextLookup::Find<IFlyingCurrency>();
  if (!id || !flying || !_skillStepButton) return;
  flying->BurstCurrency(amount, _skillStepButton->GetRewardIconPositionForStep(index), *id, {});
}

// The entry is taken by value so that it stays alive in the coroutine across the waits. With the
// fallback duration of 0.5 the items leave after 0.25, 0.75 and 1.25 seconds.
engine::Task<> SkillTreeRow::BurstCurrency(SkillTreeManager::SkillTreeEntry entry) {
  const float duration = _skillTreeViewController ? _skillTreeViewController->BurstCurrencyDuration() : 0.5f;
  co_await engine::WaitForSeconds(duration / 2);
  if (!entry.Bundle) co_return;
  for (size_t i = 0; i < entry.Bundle->Contents.size(); ++i) {
    const SkillTreeContent& content = entry.Bundle->Contents[i];
    std::optional<ItemNames> id = ItemNamesHelper::TryParseExact<ItemNames>(content.ItemName);
    IFlyingCurrency* flying = ContextLookup::Find<IFlyingCurrency>();
    if (id && flying && _skillStepButton)
      flying->BurstCurrency(content.Amount, _skillStepButton->GetRewardIconPositionForStep(i), *id,
                            FlightOptions(content, *id));
    // An item that could not fly still takes its turn, which keeps the others on the same beat.
    co_await engine::WaitForSeconds(duration);
  }
}

void SkillTreeRow::RegisterTopSkillRowButton(std::function<void()> action) {
  if (!_topSkillRowButton) return;
  // The template builds this button inactive, so a row that never registers an action keeps it
  // hidden.
  _topSkillRowButton->GetGameObject().SetActive(true);
  _topClick = _topSkillRowButton->onClick.Subscribe(std::move(action));
}
