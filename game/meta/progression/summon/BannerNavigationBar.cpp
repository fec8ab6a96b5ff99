/*
 * Builds the row of banner buttons and keeps the selection in step with it. `Initialize` orders
 * the banners, creates the buttons and selects; `Navigate` then either moves a clamped index or
 * scrolls the row, and both paths end in `RefreshDisplay`, which restyles the buttons and raises
 * the event. In a carousel `_currentIndex` is the banner of the left button, so the selected one
 * is the next in the circle. The mode is not stored but worked out from `ButtonCount` at each use,
 * so it can change with the tutorial's progress.
 */
#include "game/meta/progression/summon/BannerNavigationBar.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/meta/progression/summon/BannerSO.h"
#include "game/data/tutorial/TutorialHelpers.h"

void BannerButton::Initialize(BannerSO& banner) {
  _banner = &banner;
  if (_nameText) _nameText->SetText(banner.GetLocalizedName());
  // `Deselect` returns early on a deselected button; raising the flag first makes it reset the
  // looks of a new button and of a reused buffer alike.
  _isSelected = true;
  Deselect(true);
  _lastFrameWarningUpdated.reset();
}

void BannerButton::Select() {
  if (_isSelected) return;
  _isSelected = true;
  if (_selectedRoot) _selectedRoot->SetActive(true);
  if (!_scaleRoot) return;
  // A quick change of selection would otherwise leave two tweens pulling the same scale to
  // different values.
  engine::Tweens::Kill(_scaleRoot.Get());
  engine::DOScale(*_scaleRoot, 1.0f, kSelectDuration);
}

void BannerButton::Deselect(bool instant) {
  if (!_isSelected) return;
  _isSelected = false;
  if (_selectedRoot) _selectedRoot->SetActive(false);
  if (!_scaleRoot) return;
  engine::Tweens::Kill(_scaleRoot.Get());
  if (instant) _scaleRoot->SetLocalScale({kDeselectedScale, kDeselectedScale, kDeselectedScale});
  else
    engine::DOScale(*_scaleRoot, kDeselectedScale, kSelectDuration);
}

void BannerButton::Update() {
  const int64_t frame = engine::Time::frameCount();
  if (_lastFrameWarningUpdated && frame - *_lastFrameWarningUpdated < UpdateIntervalFrames) return;
  _lastFrameWarningUpdated = frame;
  if (_banner && _warning) _warning->SetActive(BannerUtility::ShouldShowNotifForBanner(*_banner));
}

void BannerNavigationBar::Awake() {
  if (_leftButton) _leftPress = _leftButton->onClick.Subscribe([this] { Navigate(-1); });
  if (_rightButton) _rightPress = _rightButton->onClick.Subscribe([this] { Navigate(1); });
}

void BannerNavigationBar::OnDestroy() {
  _leftPress.Reset();
  _rightPress.Reset();
}

int32_t BannerNavigationBar::ButtonCount() const {
  if (RemoteConfigOrDefaults<ABTestingFTUE>().Activate &&
      !TutorialHelpers::IsTutorialCompleted(TutorialId::SpecialSummon) &&
      !TutorialHelpers::IsInTutorial(TutorialId::SpecialSummon))
    return 1;
  return _requestedButtonCount;
}

void BannerNavigationBar::Initialize(const std::vector<std::shared_ptr<BannerSO>>& banners) {
  _banners = banners;
  // The last banner moves to the front so that the first one lands in the centre: A B C D becomes
  // D A B C, and the buttons show D, A, B with A selected.
  if (IsCarouselMode() && !_banners.empty()) std::rotate(_banners.rbegin(), _banners.rbegin() + 1, _banners.rend());
  CreateButtons();
  _currentIndex = 0;
  RefreshDisplay();
  _isInitialized = true;
}

void BannerNavigationBar::SetDesiredButtonAmount(int32_t count) {
  _requestedButtonCount = count;
  // Before `Initialize` the count is only stored, and the first `CreateButtons` picks it up.
  if (_isInitialized) CreateButtons();
}

BannerButton* BannerNavigationBar::AddButton(size_t bannerIndex, float x) {
  auto* button = engine::Instantiate<BannerButton>(_bannerButtonPrefab, _bannerButtonsRoot.Get());
  // The index wraps, so two banners on three buttons show 0, 1, 0. The banners must not be empty,
  // which `CreateButtons` checks first.
  button->Initialize(*_banners[bannerIndex % _banners.size()]);
  static_cast<engine::RectTransform&>(button->GetTransform()).SetAnchoredPosition({x, 0});
  _bannerButtons.emplace_back(button);
  return button;
}

void BannerNavigationBar::CreateButtons() {
  for (auto& button : _bannerButtons)
    if (button) engine::Object::Destroy(&button->GetGameObject());
  _bannerButtons.clear();
  // No banner, no button: nothing to select and nothing to point at.
  if (_banners.empty()) return;
  const int32_t count = ButtonCount();
  const float start = count == 1 ? 0.0f : count == 2 ? -0.5f : -1.0f;
  // Three buttons sit at -361, 0 and 361, two at -180.5 and 180.5, one at 0. The carousel's buffer
  // then goes to 722, one slot right of the last.
  for (int32_t i = 0; i < count; ++i) AddButton(static_cast<size_t>(i), (start + static_cast<float>(i)) * BUTTON_SPACING);
  // The buffer: the button a scroll brings in from either side.
  if (IsCarouselMode()) AddButton(0, static_cast<float>(count - 1) * BUTTON_SPACING);
}

BannerButton* BannerNavigationBar::GetBannerButtonAtIndex(int32_t index) const {
  if (_bannerButtons.empty()) return nullptr;
  // The carousel's buffer counts as a button here, so with three visible buttons the last index is
  // 3.
  const int32_t last = static_cast<int32_t>(_bannerButtons.size()) - 1;
  return _bannerButtons[static_cast<size_t>(std::clamp(index, 0, last))].Get();
}

BannerSO* BannerNavigationBar::SelectedBanner() const {
  if (_banners.empty()) return nullptr;
  const size_t count = _banners.size();
  if (IsSingleButtonMode()) return _banners.front().get();
  if (IsTwoButtonMode()) return _banners[_currentIndex % count].get();
  // The banner after the left button's, wrapped: with 4 banners and index 3 it is (3 + 4 + 1) % 4
  // = 0.
  return _banners[(_currentIndex + count + 1) % count].get();
}

void BannerNavigationBar::RefreshDisplay() {
  // `Scroll` rotates the button list along with the row, so the centre button stays at slot 1
  // whatever the banner index is.
  const size_t selected = IsCarouselMode() ? 1 : _currentIndex;
  for (size_t i = 0; i < _bannerButtons.size(); ++i)
    if (BannerButton* button = _bannerButtons[i].Get()) {
      if (i == selected) button->Select();
      else
        button->Deselect(false);
    }
  BannerSO* banner = SelectedBanner();
  if (!banner) return;
  if (_titleText) _titleText->SetText(banner->GetDescription());
  // Raised on every refresh, also when an arrow was pressed at the end of the two-button row and
  // the banner is the same as before.
  _onBannerSelected.Invoke(*banner);
}

void BannerNavigationBar::Navigate(int32_t direction) {
  if (_banners.empty()) return;
  if (IsTwoButtonMode()) {
    const int32_t last = static_cast<int32_t>(_banners.size()) - 1;
    _currentIndex = static_cast<size_t>(std::clamp(static_cast<int32_t>(_currentIndex) + direction, 0, last));
    RefreshDisplay();
  } else if (IsCarouselMode()) {
    // The buffer takes the banner just outside the three shown. With 5 banners and index 0 the row
    // shows 0, 1, 2; left brings in 4 from slot -2, right brings in 3 from slot 2.
    if (direction < 0) Scroll(-1, Previous(_currentIndex), -2);
    else
      Scroll(1, Next(_currentIndex + 2), 2);
  }
}

void BannerNavigationBar::Scroll(int32_t direction, size_t newBannerIndex, int32_t bufferOffset) {
  // The targets below are relative to the current positions, so a scroll begun during another
  // would stop the buttons between slots.
  if (engine::Tweens::IsTweeningById(TWEEN_ID) || _bannerButtons.empty()) return;
  BannerButton* buffer = _bannerButtons.back().Get();
  auto& bufferRect = static_cast<engine::RectTransform&>(buffer->GetTransform());
  bufferRect.SetAnchoredPosition({static_cast<float>(bufferOffset) * BUTTON_SPACING, 0});
  buffer->Initialize(*_banners[newBannerIndex]);
  for (auto& button : _bannerButtons) {
    auto& rect = static_cast<engine::RectTransform&>(button->GetTransform());
    engine::DOAnchorPosX(rect, rect.AnchoredPosition().x - static_cast<float>(direction) * BUTTON_SPACING,
                         SCROLL_DURATION)
        .SetId(TWEEN_ID);
  }
  // Puts the list back in screen order: scrolling right turns L C R B into C R B L. The button
  // that left the row is now last and serves as the next buffer.
  if (direction > 0) std::rotate(_bannerButtons.begin(), _bannerButtons.begin() + 1, _bannerButtons.end());
  else
    std::rotate(_bannerButtons.rbegin(), _bannerButtons.rbegin() + 1, _bannerButtons.rend());
  _currentIndex = direction > 0 ? Next(_currentIndex) : Previous(_currentIndex);
  // Runs while the buttons are still moving, so subscribers get the new banner at the start of the
  // scroll.
  RefreshDisplay();
}
