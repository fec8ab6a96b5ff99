#pragma once
// The chained offer's popup: its steps as a snake of buttons, two a line
// (every second line runs right to left), a progress bar, and the grand
// prize. The steps are bought in order with the game's buy button; the saved
// state (`ChainedOfferSave`) is the only truth of which step is current, and
// the popup only reads it: a step's grant moves it on (at once for a free,
// video or currency step; on the store's grant path for a store step, which
// may come after the popup closed), and the popup refreshes when a step of
// its offer was settled. Buying the last step completes the offer before the
// grand-prize popup opens, so nothing is left to the prize popup's close.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/liveops/game/ChainedOfferTracking.h"
#include "game/liveops/game/FeaturePopup.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/shop/purchase/PurchaseButton.h"

class BannerSO;
class ChainedOfferStepTransaction;
class ItemService;
class RewardView;

class ChainedOfferButton : public engine::Behaviour {
 public:
  enum class State { Bought = 0, Current = 1, NotCurrent = 2 };
  enum class Direction { None = -1, Right = 0, Down = 1, Left = 2 };
  static constexpr float BoughtScale = 0.85f;
  static constexpr float kRewardViewSize = 130;  // each side of a reward's view

  // Set by the template.
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<engine::GameObject> _outline;
  engine::Ref<engine::GameObject> _ownedBadge;
  engine::Ref<engine::GameObject> _lock;
  engine::Ref<engine::GameObject> _boughtObject;
  engine::Ref<engine::Transform> _scaleRoot;
  engine::Ref<engine::Transform> _arrow;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Transform> _rewardViewsParent;
  engine::Ref<engine::Button> _dropRatesButton;

  // The drop-rates button was tapped: its rectangle and the banner the step's summon token summons from.
  engine::Event<const engine::RectTransform&, const BannerSO&> OnDropRatesButtonClicked;

  // Binds the buy button to the step's action; `onComplete` hears its result.
  void Initialize(const IFeature& step, std::shared_ptr<ChainedOfferStepTransaction> transaction,
                  std::function<void(bool)> onComplete);
  void SetState(State state);
  State GetState() const { return _state; }
  void PointTo(Direction direction);
  Direction Pointing() const { return _direction; }
  // Also runs on every tap of the buy button (the locked last step shows the prize).
  void SetAdditionalOnClickCallback(std::function<void()> callback) { _extraClick = std::move(callback); }
  engine::Button* PurchaseButtonComponent() const { return _purchaseButton ? _purchaseButton->Button.Get() : nullptr; }
  const ChainedOfferStepTransaction* Transaction() const { return _transaction.get(); }
  // One per reward of the step: its item in its rarity's frame, with its amount.
  const std::vector<engine::Ref<RewardView>>& RewardViews() const { return _rewardViews; }

 protected:
  void OnDestroy() override { ReleaseRewardViews(); }

 private:
  void ReleaseRewardViews();

  State _state = State::NotCurrent;
  Direction _direction = Direction::None;
  std::shared_ptr<ChainedOfferStepTransaction> _transaction;
  std::function<void()> _extraClick;
  engine::Subscription _tap, _dropRatesTap;
  std::vector<engine::Ref<RewardView>> _rewardViews;
  const ItemService* _items = nullptr;  // the catalogue the views came from
};

class ProgressBar : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::RectTransform> _sliderContainer;
  engine::Ref<engine::RectTransform> _importantMarker;
  engine::Prefab _separatorTemplate;

  // One separator per step boundary; `important[i]` marks the steps whose
  // reward the marker announces.
  void Initialize(std::vector<bool> important);
  // One separator between steps; the chain's "Important" steps get the marker.
  void Initialize(const NPO& chain);
  void Refresh(int32_t currentStepIndex);
  const std::vector<engine::Ref<engine::RectTransform>>& Separators() const { return _separators; }

 private:
  std::vector<bool> _important;
  std::vector<engine::Ref<engine::RectTransform>> _separators;
};

// The drop rates of a summon banner, one line per rarity, shown where it was
// asked for until the next press anywhere.
class DropRatesTooltip : public engine::Behaviour {
 public:
  // Set by the template: the line of each rarity, by rarity id ("rare_rarity").
  std::map<std::string, engine::Ref<engine::Text>> _lines;

  // Shows the banner's rarities that can drop ("Rare: 25.00%") at `position` (world).
  void Show(engine::Vector3 position, const BannerSO& banner);

 protected:
  void Update() override;

 private:
  int32_t _shownAtFrame = -1;  // the press that opened it is not one that closes it
};

class ChainedOfferPopup : public FeaturePopup {
 public:
  // Set by the template.
  engine::Prefab _stepButtonTemplate;
  engine::Prefab _lastStepButtonTemplate;
  engine::Prefab _emptySlotTemplate;
  engine::Prefab _lineTemplate;
  engine::Ref<engine::Transform> _linesContainer;  // the scroll view's content
  engine::Ref<engine::ScrollRect> _scrollView;
  engine::Ref<DropRatesTooltip> _dropRatesTooltip;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Image> _promotionalImage;
  engine::Ref<ProgressBar> _progressBar;

  // Sets the popup up for a chained offer; a feature that is none, has no
  // end, no readable state or is already completed closes it (logged).
  void Initialize(IFeature& feature) override;
  ChainedOfferButton* GetFirstButton() const;
  ChainedOfferButton::State GetStateForIndex(int32_t index) const;
  const std::vector<engine::Ref<ChainedOfferButton>>& Buttons() const { return _buttons; }
  // Where it was opened from ("badge", "main_menu"...), for its analytics.
  const std::pair<std::string, std::string>& Source() const { return _source; }
  int32_t CurrentStepIndex() const { return _state.CurrentStepIndex; }

  // The vertical scroll position (1 at the top) that shows a line of height
  // `lineHeight` at `lineY` (the line's pivot in the content, whose pivot is
  // its top) a quarter down the viewport: 1 when the content fits.
  static float ScrollPositionFor(float lineY, float lineHeight, float viewportHeight, float contentHeight);

 protected:
  void OnClose() override;

 private:
  void SpawnButtons(const NPO& chain);
  // The buy button of step `index` reported its result.
  void OnStepCompleted(size_t index, bool success);
  // Reads the saved state again; a completed offer closes the popup and opens the prize.
  void Refresh();
  void RefreshButtonsStates();
  void OpenGrandPrizePopup();
  // To the current line (the last one once completed), in 0.25 s or at once.
  void ScrollToCurrentLine(bool animated);
  engine::Task<> ScrollAfterThisFrame();

  const NPO* _chain = nullptr;
  std::optional<LiveOps::OfferDefinition> _offer;
  ChainedOfferSave _state;
  std::pair<std::string, std::string> _source;
  std::vector<engine::Ref<ChainedOfferButton>> _buttons;
  std::optional<ChainedOfferTracking> _tracking;
  engine::Subscription _close, _settled;
  std::vector<engine::Subscription> _purchaseStarted, _dropRatesClicked;  // one per step button
};

// The grand prize of a chained offer: its picture and name, and a claim
// button while it can be claimed (which only closes: the prize was granted
// with the last step).
class GrandPrizeInfoPopup : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _rewardName;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _notClaimable;

  void Initialize(const std::string& fullArt, const std::string& prizeName, bool claimable);
  void Claim() { Close(); }

 private:
  engine::Subscription _claim;
};
