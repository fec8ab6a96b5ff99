#pragma once
// One row of the skill tree screen: three node buttons (left, middle, right)
// and one wide step button, of which the row's kind shows either the nodes
// of its non-empty cells or the step. Rows are reused by the virtualised
// list for other tree rows.
#include <array>
#include <functional>

#include "engine/async/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/meta/progression/skilltree/SkillButtonController.h"

class SkillTreeViewController;

class SkillTreeRow final : public engine::Behaviour {
 public:
  using Coords = SkillButtonController::SkillButtonCoords;

  // Set by the template.
  std::array<engine::Ref<SkillButtonController>, SkillTreeManager::NB_LINES> _skillButtons;
  engine::Ref<SkillButtonController> _skillStepButton;
  engine::Ref<engine::Button> _topSkillRowButton;  // shown only on the screen's preview row
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  // Takes the row's index and kind (from the layout) and the screen it is on.
  void PreInit(int32_t index, SkillTreeViewController* screen);
  void Setup(SkillButtonController::StatusFunction statusFunction);
  void Initialize(int32_t index);
  // Asks every shown node its state again, then refreshes the progress lines.
  void Refresh();
  // The replay's flight of one bundle item from the step's i-th item.
  void BurstCurrency(int32_t amount, size_t index, const std::string& itemName);
  // The bought step's items fly home, half a burst duration after the
  // purchase, one item per burst duration, in bundle order.
  engine::Task<> BurstCurrency(SkillTreeManager::SkillTreeEntry entry);
  void RegisterTopSkillRowButton(std::function<void()> action);

  engine::Event<SkillButtonController*, Coords> onSkillBought;

  const std::array<engine::Ref<SkillButtonController>, SkillTreeManager::NB_LINES>& SkillButtons() const {
    return _skillButtons;
  }
  SkillButtonController* StepButton() const { return _skillStepButton.Get(); }
  SkillTreeManager::RowType RowType() const { return _rowType; }
  int32_t RowIndex() const { return _rowIndex; }

 protected:
  void Awake() override;

 private:
  std::vector<SkillButtonController*> ShownButtons() const;

  SkillTreeViewController* _skillTreeViewController = nullptr;
  SkillTreeManager::RowType _rowType = SkillTreeManager::RowType::Normal;
  int32_t _rowIndex = -1;
  std::array<engine::Subscription, SkillTreeManager::NB_LINES + 1> _bought;
  engine::Subscription _topClick;
};
