#pragma once
// The summon tab's choice of banner: a row of banner buttons between two
// arrows. With three or more buttons it is a carousel whose centre button is
// the selected banner (its neighbours the banners before and after it, in a
// circle); with two, the arrows move the selection between two fixed
// buttons; with one there is no choice. It raises `OnBannerSelected` with
// every selection.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class BannerSO;

class BannerButton final : public engine::Behaviour {
 public:
  static constexpr float kDeselectedScale = 0.8f;
  static constexpr float kSelectDuration = 0.25f;
  static constexpr int32_t UpdateIntervalFrames = 60;

  // Set by the template. The looks scale under `_scaleRoot`, apart from the
  // button's own transform, which the bar moves.
  engine::Ref<engine::Transform> _scaleRoot;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::GameObject> _selectedRoot;
  engine::Ref<engine::GameObject> _warning;

  // Shows the banner, deselected at once.
  void Initialize(BannerSO& banner);
  void Select();
  void Deselect(bool instant);
  BannerSO* Banner() const { return _banner; }
  bool IsSelected() const { return _isSelected; }

 protected:
  void Update() override;

 private:
  BannerSO* _banner = nullptr;
  bool _isSelected = false;
  // None: the badge is due.
  std::optional<int64_t> _lastFrameWarningUpdated;
};

class BannerNavigationBar final : public engine::Behaviour {
 public:
  static constexpr int32_t DEFAULT_BUTTON_COUNT = 3;
  static constexpr const char* TWEEN_ID = "BannerNavigationBar";
  static constexpr float BUTTON_SPACING = 361;
  static constexpr float SCROLL_DURATION = 0.4f;

  // Set by the template.
  engine::Prefab _bannerButtonPrefab;
  engine::Ref<engine::Transform> _bannerButtonsRoot;
  engine::Ref<engine::Button> _leftButton;
  engine::Ref<engine::Button> _rightButton;
  engine::Ref<engine::Text> _titleText;

  void Initialize(const std::vector<std::shared_ptr<BannerSO>>& banners);
  void SetDesiredButtonAmount(int32_t count);
  void ResetDesiredButtonAmount() { SetDesiredButtonAmount(DEFAULT_BUTTON_COUNT); }
  // The button at the index clamped to the buttons; none before they exist.
  BannerButton* GetBannerButtonAtIndex(int32_t index) const;
  const std::vector<engine::Ref<BannerButton>>& Buttons() const { return _bannerButtons; }
  engine::Button* LeftButton() const { return _leftButton.Get(); }
  engine::Button* RightButton() const { return _rightButton.Get(); }
  BannerSO* SelectedBanner() const;
  // -1 left, +1 right; ignored while a scroll runs.
  void Navigate(int32_t direction);
  void RefreshDisplay();
  bool IsCarouselMode() const { return ButtonCount() > 2; }
  bool IsTwoButtonMode() const { return ButtonCount() == 2; }
  bool IsSingleButtonMode() const { return ButtonCount() == 1; }
  engine::Event<BannerSO&>& OnBannerSelected() { return _onBannerSelected; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t ButtonCount() const;
  void CreateButtons();
  BannerButton* AddButton(size_t bannerIndex, float x);
  void Scroll(int32_t direction, size_t newBannerIndex, int32_t bufferOffset);
  size_t Previous(size_t index) const { return (index + _banners.size() - 1) % _banners.size(); }
  size_t Next(size_t index) const { return (index + 1) % _banners.size(); }

  std::vector<std::shared_ptr<BannerSO>> _banners;
  std::vector<engine::Ref<BannerButton>> _bannerButtons;
  size_t _currentIndex = 0;
  int32_t _requestedButtonCount = DEFAULT_BUTTON_COUNT;
  bool _isInitialized = false;
  engine::Event<BannerSO&> _onBannerSelected;
  engine::Subscription _leftPress, _rightPress;
};
