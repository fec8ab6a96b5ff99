#pragma once
// The skill tree's screen in the main menu: a virtualised vertical list with
// one row per tree row, bottom row first. It opens on the first buyable
// node, grows one progress line per column as the columns advance, refreshes
// only the rows a purchase unlocks, previews the next step at the top of the
// view (improved look), replays the flights of the bundles the one-time
// migration granted, and holds the panel of stat displays. While it exists
// the tutorials reach its nodes through it.
#include <array>
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/progression/skilltree/SkillTreeRow.h"
#include "game/meta/progression/skilltree/ISkillTreePort.h"
#include "game/ui/lists/ScrollVerticalLayout.h"
#include "game/ui/screens/Screen.h"

class SkillTreeUpdatePopup;

class SkillTreeViewController final : public UI::Screen, public ISkillTreePort {
 public:
  using Coords = SkillButtonController::SkillButtonCoords;
  using Status = SkillButtonController::Status;
  // The progress lines' offsets of the row template: the node's half height
  // and the gap to the next node.
  static constexpr float kLineOffset = 151;
  static constexpr float kNextLineOffset = 210;
  static constexpr float DURATION_BEFORE_START_RETRIEVE_BUNDLES = 0.5f;

  // Set by the template.
  engine::Prefab _rowPrefab;
  engine::Ref<ScrollVerticalLayout> _scrollVerticalLayout;
  engine::Ref<engine::ScrollRect> scrollRect;
  std::array<engine::Ref<engine::RectTransform>, SkillTreeManager::NB_LINES> _lineNextFills, _lineCurrentFills;
  engine::Prefab _topStepRowPrefab;
  engine::Ref<engine::Transform> _topStepRowParent;
  engine::Ref<engine::RectTransform> _topStepRowSocket, _topSkillRowOverlapRect;
  engine::AnimationCurve _jumpToButtonCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float _jumpToButtonDuration = 0.5f;
  float _burstCurrencyDuration = 0.5f;
  float _delayBeforeJumpToButonInMissingClaimedBundleSequence = 0.5f;
  engine::Ref<engine::GameObject> _defaultTabPanel, _altTabPanel;

  // Indexed by tree row; a slot is empty until its row was first shown.
  const std::vector<engine::Ref<SkillTreeRow>>& Rows() const { return _virtualRows; }
  engine::ScrollRect* ScrollRect() const { return scrollRect.Get(); }
  float BurstCurrencyDuration() const { return _burstCurrencyDuration; }
  // The row object that shows the tree row now; null when none does.
  SkillTreeRow* ShownRow(int32_t row) const;
  SkillTreeRow* TopStepRow() const { return _topStepRowInstance.Get(); }
  SkillTreeUpdatePopup* UpdatePopup() const { return _skillTreeUpdatePopup.Get(); }
  bool IsReplaying() const { return static_cast<bool>(_migrationCoroutine); }

  // The node-state rule on the cached progress (a step is asked at column 1).
  Status StatusOf(const Coords& coords) const;
  void OnSkillBought(SkillButtonController* button, Coords coords);
  void RefreshSkillTreeLineFill(bool animated);
  void JumpToFirstUpgradeableButton(bool animated);
  void JumpToRowIndex(int32_t row);
  engine::Task<> JumpToRowIndexAnimated(int32_t row, float duration);

  // The tutorials' view: the nodes' buttons of the rows shown, row by row.
  std::vector<engine::Button*> SkillButtons() const override;
  bool IsCurrentAndAffordable(const engine::Button& skill) const override;
  std::string SkillId(const engine::Button& skill) const override;
  bool IsScrolling() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  SkillTreeRow* SpawnRowCell(engine::Transform& parent);
  void SetRowCell(SkillTreeRow& row, int32_t index);
  // The row of the column's node with `progress` nodes below it; kNone past the end.
  int32_t GetRowIndex(int32_t column, int32_t progress) const;
  float Position(int32_t row) const;
  void RefreshRow(int32_t row);
  void InstantiateTopStepRow();
  void OnScrolled();
  void SetTopStepRowVisibilityInViewport(bool instant);
  void ShowUpdatePopup();
  engine::Task<> RetrieveBundles(std::vector<SkillTreeBundle> bundles);
  void EndReplay();
  SkillButtonController* NodeOf(const engine::Button& skill) const;

  SkillTreeManager* _skillTreeManager = nullptr;
  std::vector<engine::Ref<SkillTreeRow>> _virtualRows;
  std::vector<engine::Subscription> _rowBought;  // one per row object, by creation
  int32_t _previousNextStepIndexToUnlock = -1;
  engine::Ref<SkillTreeRow> _topStepRowInstance;
  engine::Tween _topStepRowTween;
  std::array<engine::Tween, SkillTreeManager::NB_LINES * 2> _lineTweens;
  engine::Ref<SkillTreeUpdatePopup> _skillTreeUpdatePopup;
  engine::Subscription _updateOk, _scrolled;
  engine::Coroutine _migrationCoroutine;
};
