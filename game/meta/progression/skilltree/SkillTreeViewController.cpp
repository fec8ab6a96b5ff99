/*
 * Runs the skill tree screen: it fills the virtual list, draws the progress lines, scrolls to the
 * next node, previews the next step and replays granted bundles. Awake gives the list its spawn
 * and fill callbacks, and OnEnable positions and rebuilds it. A purchase travels from the row's
 * event to OnSkillBought, which refreshes the next rows; their Refresh calls back into
 * RefreshSkillTreeLineFill. Node states and progress come from the SkillTreeManager, which the
 * screen asks again each time.
 */
#include "game/meta/progression/skilltree/SkillTreeViewController.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/meta/progression/skilltree/SkillTreeUpdatePopup.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"

void SkillTreeViewController::Awake() {
  TutorialPort<ISkillTreePort>::Install(this);
  _skillTreeManager = SkillTreeManager::Instance();
  if (!_skillTreeManager || !_scrollVerticalLayout) {
    engine::Log::Error("SkillTreeViewController: no skill tree to show.");
    return;
  }
  // The first callback creates a row object, the second fills it for an index and may run many
  // times on the same row.
  _scrollVerticalLayout->Initialize<SkillTreeRow>(
      _skillTreeManager->RowCount(), [this](engine::Transform& parent) { return SpawnRowCell(parent); },
      [this](SkillTreeRow& row, int32_t index) { SetRowCell(row, index); });
  if (scrollRect) _scrolled = scrollRect->onValueChanged.Subscribe([this](engine::Vector2) { OnScrolled(); });
}

void SkillTreeViewController::Start() {
  // The same switch decides in InstantiateTopStepRow whether there is a step preview.
  const bool improved = SkillTreeButtonConfig::Enabled();
  if (_defaultTabPanel) _defaultTabPanel->SetActive(!improved);
  if (_altTabPanel) _altTabPanel->SetActive(improved);
}

void SkillTreeViewController::OnEnable() {
  if (!_skillTreeManager) return;
  // The position is set first, so that Rebuild finds the list already at its target.
  JumpToFirstUpgradeableButton(false);
  _scrollVerticalLayout->Rebuild();
  if (!_skillTreeManager->MissingClaimedBundles.empty()) ShowUpdatePopup();
  // Instant, so the preview does not visibly shrink or grow as the screen opens.
  SetTopStepRowVisibilityInViewport(true);
}

void SkillTreeViewController::OnClose() {
  // A stopped replay never reaches its own last lines, so EndReplay has to give scrolling back.
  if (_migrationCoroutine) EndReplay();
}

void SkillTreeViewController::OnDestroy() {
  TutorialPort<ISkillTreePort>::Uninstall(this);
  _rowBought.clear();
  _updateOk.Reset();
}

// Returns the column nodes that are active in the hierarchy; step buttons are not included.
std::vector<engine::Button*> SkillTreeViewController::SkillButtons() const {
  std::vector<engine::Button*> buttons;
  for (const auto& row : _virtualRows)
    if (row)
      for (const auto& node : row->SkillButtons())
        if (node && node->_button && node->GetGameObject().ActiveInHierarchy()) buttons.push_back(node->_button.Get());
  return buttons;
}

// Finds the column node by the address of its button. A step's button or a foreign one gives null,
// which the callers below treat as "no".
SkillButtonController* SkillTreeViewController::NodeOf(const engine::Button& skill) const {
  for (const auto& row : _virtualRows)
    if (row)
      for (const auto& node : row->SkillButtons())
        if (node && node->_button.Get() == &skill) return node.Get();
  return nullptr;
}

bool SkillTreeViewController::IsCurrentAndAffordable(const engine::Button& skill) const {
  const SkillButtonController* node = NodeOf(skill);
  return node && node->ButtonStatus() == Status::Current && node->CanAfford();
}

std::string SkillTreeViewController::SkillId(const engine::Button& skill) const {
  const SkillButtonController* node = NodeOf(skill);
  return node && node->SkillEntry().Skill ? node->SkillEntry().Skill->ID() : std::string();
}

// At rest once the fling has nearly stopped.
bool SkillTreeViewController::IsScrolling() const {
  if (!scrollRect) return false;
  const engine::Vector2 v = scrollRect->Velocity();
  // Compares the squared speed, which saves a square root: a speed of 0.3 gives 0.09 and counts as
  // rest, 0.4 gives 0.16 and counts as scrolling.
  return v.x * v.x + v.y * v.y > 0.1f;
}

SkillTreeRow* SkillTreeViewController::SpawnRowCell(engine::Transform& parent) {
  auto* row = engine::Instantiate<SkillTreeRow>(_rowPrefab, &parent);
  // Subscribed on creation and not in SetRowCell, where each reuse of the row would add another
  // handler.
  if (row)
    _rowBought.push_back(row->onSkillBought.Subscribe(
        [this](SkillButtonController* button, Coords coords) { OnSkillBought(button, coords); }));
  return row;
}

void SkillTreeViewController::SetRowCell(SkillTreeRow& row, int32_t index) {
  // The order matters: PreInit sets the row's kind, and Setup and Initialize choose their buttons
  // by it.
  row.PreInit(index, this);
  row.Setup([this](const Coords& coords) { return StatusOf(coords); });
  row.Initialize(index);
  // Indexed by tree row and grown on demand. Slots of rows not filled yet stay null, which the
  // loops over it skip.
  if (_virtualRows.size() < static_cast<size_t>(index) + 1) _virtualRows.resize(static_cast<size_t>(index) + 1);
  _virtualRows[static_cast<size_t>(index)] = &row;
  InstantiateTopStepRow();
}

SkillTreeViewController::Status SkillTreeViewController::StatusOf(const Coords& coords) const {
  // NodeStatus takes the row before the column, the reverse of the order in Coords.
  return _skillTreeManager->NodeStatus(coords.Index, coords.Column);
}

// Null means that the layout has no cell for this row at the moment; callers then leave the row
// alone.
SkillTreeRow* SkillTreeViewController::ShownRow(int32_t row) const {
  engine::RectTransform* cell = nullptr;
  if (!_scrollVerticalLayout || !_scrollVerticalLayout->TryGet(row, cell) || !cell) return nullptr;
  return cell->GetComponent<SkillTreeRow>();
}

void SkillTreeViewController::RefreshRow(int32_t row) {
  if (SkillTreeRow* shown = ShownRow(row)) shown->Refresh();
}

void SkillTreeViewController::OnSkillBought(SkillButtonController* button, Coords coords) {
  // The first row above the bought node whose cell in the column is not empty; 0 for none.
  auto findNextNode = [this](int32_t column, int32_t index) {
    const std::vector<int32_t>& cells = _skillTreeManager->ColumnsIndexes[static_cast<size_t>(column)];
    // Starts one above the bought row. With cells {5, -1, 7} and index 0, row 1 is empty and the
    // result is 2.
    for (size_t row = static_cast<size_t>(index) + 1; row < cells.size(); ++row)
      if (cells[row] != -1) return static_cast<int32_t>(row);
    return 0;
  };
  const SkillTreeRow* owner = button ? button->SkillTreeRowOwner() : nullptr;
  // A step spans the whole row, so the next node of every column may change state, and the preview
  // may have to move to a later step. A column node affects only its own column.
  if (owner && owner->RowType() == SkillTreeManager::RowType::Step) {
    for (int32_t column = 0; column < static_cast<int32_t>(SkillTreeManager::NB_LINES); ++column)
      RefreshRow(findNextNode(column, coords.Index));
    InstantiateTopStepRow();
    return;
  }
  RefreshRow(findNextNode(coords.Column, coords.Index));
}

// Turns "no such row" into kNone, which has to be larger than any real row for the minimum in
// JumpToFirstUpgradeableButton to work.
int32_t SkillTreeViewController::GetRowIndex(int32_t column, int32_t progress) const {
  int32_t row = -1;
  return _skillTreeManager->TryGetRowIndex(column, progress, row) ? row : SkillTreeManager::kNone;
}

// Each column has two lines: one up to the next node to buy, one up to the last node bought. At
// progress 3 they aim at nodes 3 and 2; at progress 0 both aim at node 0, before the offsets are
// taken off.
void SkillTreeViewController::RefreshSkillTreeLineFill(bool animated) {
  if (!_skillTreeManager) return;
  const auto& progress = _skillTreeManager->UpgradeIndexes();
  // A line grows up from the bottom of the content; one whose target lies
  // below its offsets has nothing to fill (a negative height would hang the
  // line below the content, where no scrolling shows it).
  auto setHeight = [animated](engine::Ref<engine::RectTransform>& line, engine::Tween& tween, float fill) {
    if (!line) return;
    const float height = std::max(0.0f, fill);
    // Stops the previous animation first, or it would go on writing its old height over the new
    // one.
    tween.Kill();
    engine::RectTransform* rect = line.Get();
    if (!animated) {
      rect->SetSizeDelta({rect->SizeDelta().x, height});
      return;
    }
    // Starts from the height the line has now, so an interrupted animation continues without a
    // jump. The lambdas hold a plain pointer to the rect; the link ends the tween together with
    // the line's object.
    tween = engine::Tweens::To<float>([rect] { return rect->SizeDelta().y; },
                                      [rect](float y) {
                                        rect->SetSizeDelta({rect->SizeDelta().x, y});
                                      },
                                      height, 0.2f)
                .SetEase(engine::Ease::InOutSine)
                .SetLink(&rect->GetGameObject());
  };
  for (size_t c = 0; c < SkillTreeManager::NB_LINES; ++c) {
    const auto column = static_cast<int32_t>(c);
    const float next = _scrollVerticalLayout->GetFillHeightFromBottom(GetRowIndex(column, progress[c]));
    const float current =
        _scrollVerticalLayout->GetFillHeightFromBottom(GetRowIndex(column, std::max(0, progress[c] - 1)));
    setHeight(_lineNextFills[c], _lineTweens[c], next - kLineOffset - kNextLineOffset);
    // The current fills use the second half of _lineTweens, so the two lines of a column never
    // kill each other's tween: column 1 uses slots 1 and 4.
    setHeight(_lineCurrentFills[c], _lineTweens[c + SkillTreeManager::NB_LINES], current - kLineOffset);
  }
}

float SkillTreeViewController::Position(int32_t row) const {
  const int32_t last = _skillTreeManager->RowCount() - 1;
  if (last <= 0) return 0;  // a tree of one row has nowhere to scroll
  // Row 0 is the bottom and the last row the top: with 21 rows, row 5 gives 5 / 20 = 0.25. The
  // clamp sends out-of-range rows to the nearest end, so kNone leads to the top.
  return std::clamp(static_cast<float>(static_cast<double>(row) / last), 0.0f, 1.0f);
}

void SkillTreeViewController::JumpToFirstUpgradeableButton(bool animated) {
  if (!_skillTreeManager) return;
  const auto& progress = _skillTreeManager->UpgradeIndexes();
  // Takes the lowest next node of all columns: next rows 4, 2 and kNone give 2. If every column is
  // finished, kNone remains.
  int32_t target = SkillTreeManager::kNone;
  for (size_t c = 0; c < SkillTreeManager::NB_LINES; ++c)
    target = std::min(target, GetRowIndex(static_cast<int32_t>(c), progress[c]));
  if (animated) {
    StartCoroutine(JumpToRowIndexAnimated(target, _jumpToButtonDuration));
  } else {
    JumpToRowIndex(target);
  }
  RefreshSkillTreeLineFill(false);
}

void SkillTreeViewController::JumpToRowIndex(int32_t row) {
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(Position(row));
}

engine::Task<> SkillTreeViewController::JumpToRowIndexAnimated(int32_t row, float duration) {
  if (!scrollRect) co_return;
  const float start = scrollRect->VerticalNormalizedPosition();
  const float target = Position(row);
  // A duration of 0 skips the loop and goes straight to the target.
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += engine::Time::deltaTime();
    const float eased = std::clamp(_jumpToButtonCurve.Evaluate(elapsed / duration), 0.0f, 1.0f);
    scrollRect->SetVerticalNormalizedPosition(start + eased * (target - start));
    // The list has to update its cells while the position moves, or the rows passed on the way
    // would not be shown.
    _scrollVerticalLayout->UpdateShowable(false);
    co_await engine::WaitForEndOfFrame();
  }
  // Lands exactly on the target, whatever value the curve or the last frame ended on.
  scrollRect->SetVerticalNormalizedPosition(target);
}

// Keeps the preview on the first step that is not obtained, in the order the manager lists them:
// with steps on rows 4, 9 and 14 and only 4 obtained, it shows 9.
void SkillTreeViewController::InstantiateTopStepRow() {
  if (!SkillTreeButtonConfig::Enabled()) return;
  std::vector<int32_t> entries;
  int32_t next = -1;
  for (int32_t row : _skillTreeManager->GetAllBundlesPositionY(entries)) {
    // Steps are looked up in column 1, the one SkillTreeRow::Initialize gives them.
    if (StatusOf({1, row}) != Status::Obtained) {
      next = row;
      break;
    }
  }
  // SetRowCell calls this for every row it fills, so an unchanged step must not rebuild the
  // preview.
  if (next == _previousNextStepIndexToUnlock) return;
  _previousNextStepIndexToUnlock = next;
  if (_topStepRowInstance) engine::Object::Destroy(&_topStepRowInstance->GetGameObject());
  _topStepRowInstance = nullptr;
  // Every step is obtained, so the old preview goes and none replaces it.
  if (next == -1) return;
  SkillTreeRow* preview = engine::Instantiate<SkillTreeRow>(_topStepRowPrefab, _topStepRowParent.Get());
  if (!preview) return;
  preview->PreInit(next, this);
  // A fixed Locked state, independent of the real step's, keeps the preview purely a signpost.
  preview->Setup([](const Coords&) { return Status::Locked; });
  preview->Initialize(next);
  preview->RegisterTopSkillRowButton(
      [this, next] { StartCoroutine(JumpToRowIndexAnimated(next - 1, _jumpToButtonDuration)); });
  _topStepRowInstance = preview;
}

void SkillTreeViewController::OnScrolled() {
  if (_topStepRowParent && _topStepRowSocket)
    _topStepRowParent->SetPosition(_topStepRowSocket->GetTransform().Position());
  SetTopStepRowVisibilityInViewport(false);
}

void SkillTreeViewController::SetTopStepRowVisibilityInViewport(bool instant) {
  if (!_topStepRowInstance) return;
  SkillTreeRow* real = ShownRow(_topStepRowInstance->RowIndex());
  // The real step is not in the list now, so the preview is needed and there is nothing to compare
  // it with.
  if (!real) {
    _topStepRowInstance->GetGameObject().SetActive(true);
    return;
  }
  float scale = 1;
  if (_topSkillRowOverlapRect) {
    const auto a = static_cast<const engine::RectTransform&>(real->GetTransform()).GetWorldCorners();
    const auto b = _topSkillRowOverlapRect->GetWorldCorners();
    // Corners 0 and 2 are the bottom-left and top-right ones.
    const bool overlap = a[0].x < b[2].x && b[0].x < a[2].x && a[0].y < b[2].y && b[0].y < a[2].y;
    if (overlap) scale = 0;  // the real step row is under the preview's place
  }
  // Also needed before an instant change, which a running tween would otherwise overwrite.
  _topStepRowTween.Kill();
  engine::Transform& preview = _topStepRowInstance->GetTransform();
  if (instant) {
    preview.SetLocalScale({scale, scale, scale});
  } else {
    _topStepRowTween = engine::DOScale(preview, scale, 0.2f);
  }
}

void SkillTreeViewController::ShowUpdatePopup() {
  // The handler can outlive the screen, so it holds a Ref that it can test instead of a bare this.
  engine::Ref<SkillTreeViewController> self(this);
  _skillTreeUpdatePopup = Popup::New<SkillTreeUpdatePopup>("", true).SetBackdrop(BackdropUsage::BlockRaycast).Build();
  if (!_skillTreeUpdatePopup) return;
  _updateOk = _skillTreeUpdatePopup->ButtonOkClicked().Subscribe([self] {
    if (!self) return;
    self->_updateOk.Reset();
    std::vector<SkillTreeBundle> bundles = std::move(self->_skillTreeManager->MissingClaimedBundles);
    // A moved-from vector has no guaranteed content. Clearing it makes sure that the next OnEnable
    // does not show the popup for the same bundles; until OK is tapped they stay listed and the
    // popup returns.
    self->_skillTreeManager->MissingClaimedBundles.clear();
    self->_migrationCoroutine = self->StartCoroutine(self->RetrieveBundles(std::move(bundles)));
  });
}

// Takes the bundles by value, as the loop's references must stay valid across all the waits.
engine::Task<> SkillTreeViewController::RetrieveBundles(std::vector<SkillTreeBundle> bundles) {
  // The position belongs to the replay while it runs.
  if (scrollRect) scrollRect->SetEnabled(false);
  co_await engine::WaitForSeconds(DURATION_BEFORE_START_RETRIEVE_BUNDLES);
  for (const SkillTreeBundle& bundle : bundles) {
    const int32_t row = _skillTreeManager->GetBundleRow(bundle);
    co_await JumpToRowIndexAnimated(row, _jumpToButtonDuration);
    // A bundle whose row is not shown after the jump skips its flights but keeps the pause below.
    if (SkillTreeRow* shown = ShownRow(row)) {
      for (size_t i = 0; i < bundle.Contents.size(); ++i) {
        shown->BurstCurrency(bundle.Contents[i].Amount, i, bundle.Contents[i].ItemName);
        co_await engine::WaitForSeconds(_burstCurrencyDuration);
      }
    }
    co_await engine::WaitForSeconds(_delayBeforeJumpToButonInMissingClaimedBundleSequence);
  }
  JumpToFirstUpgradeableButton(true);
  if (scrollRect) scrollRect->SetEnabled(true);
  // An empty handle tells OnClose that no replay is left to stop.
  _migrationCoroutine = {};
}

// Does by hand what the end of RetrieveBundles would have done, apart from the final jump.
void SkillTreeViewController::EndReplay() {
  StopCoroutine(_migrationCoroutine);
  if (scrollRect) scrollRect->SetEnabled(true);
  _migrationCoroutine = {};
}
