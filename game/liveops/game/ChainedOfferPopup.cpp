/*
 * Shows a chain of steps that are bought in order, two to a line, and keeps the display matched to
 * the offer's save. Opening copies the save into _state, starts the tracking, spawns one button a
 * step and scrolls to the current one. A successful purchase or a settled step leads to Refresh,
 * which copies the save again and derives the button states, the bar and the scroll position from
 * it. Once the save is completed, Refresh opens the prize popup and closes this one.
 */
#include "game/liveops/game/ChainedOfferPopup.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/views/RewardView.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/game/ChainedOfferStepTransaction.h"
#include "game/liveops/game/ChainedOfferUtility.h"
#include "game/meta/progression/summon/BannerSO.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// Optional parts of a prefab may be unset; those are passed over.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The banner whose summon token the step grants (the last such reward's); none for none.
const BannerSO* TokenBanner(const std::vector<PendingStepReward>& rewards) {
  const SummonManager* summons = SummonManager::Instance();
  if (!summons) return nullptr;
  const BannerSO* found = nullptr;
  for (const PendingStepReward& reward : rewards) {
    // A reward whose name is not one of ItemNames cannot be a token and is skipped.
    const std::optional<ItemNames> id = engine::json::EnumFromString<ItemNames>(reward.Item);
    if (!id) continue;
    for (const auto& banner : summons->GetAllBanners())
      if (banner && banner->Token() && banner->Token()->Id == *id) {
        // The break leaves only the banner loop, so a token in a later reward still replaces this
        // one.
        found = banner.get();
        break;
      }
  }
  return found;
}

}  // namespace

// --- ChainedOfferButton ---

void ChainedOfferButton::Initialize(const IFeature& step, std::shared_ptr<ChainedOfferStepTransaction> transaction,
                                    std::function<void(bool)> onComplete) {
  // The transaction must not be null: the drop-rates part below reads its step's rewards.
  _transaction = std::move(transaction);
  // Runs before _items is replaced, so the old views go back to the service that lent them.
  ReleaseRewardViews();
  LiveOpsManager* manager = LiveOpsManager::Instance();
  const auto& items = manager ? manager->GetCommerce().items : nullptr;
  _items = items ? items() : nullptr;
  if (_items && _rewardViewsParent)
    for (const LiveOpsReward& reward : ChainedOfferUtility::ToLiveOpsRewards(step, *_items)) {
      RewardView* view = _items->RewardViews().GetView(reward, _rewardViewsParent.Get());
      if (!view) continue;
      view->SetSize({kRewardViewSize, kRewardViewSize});
      _rewardViews.emplace_back(view);
    }
  if (_background)
    _background->sprite = dynamic_cast<const FreePrice*>(step.GetPrice().get()) ? "LiveOps/StepFree" : "LiveOps/StepPaid";
  if (_dropRatesButton) {
    const BannerSO* banner = TokenBanner(_transaction->Step().Rewards);
    _dropRatesButton->GetGameObject().SetActive(banner != nullptr);
    // The button is hidden when the step grants no summon token, so a tap needs a handler only
    // when there is a banner to pass on.
    if (banner)
      _dropRatesTap = _dropRatesButton->onClick.Subscribe([this, banner] {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&_dropRatesButton->GetTransform()))
          OnDropRatesButtonClicked.Invoke(*rect, *banner);
      });
  }
  if (!_purchaseButton) return;
  _purchaseButton->Initialize(_transaction, std::move(onComplete), TransactionLocation::ChainedOffer);
  if (engine::Button* button = PurchaseButtonComponent())
    _tap = button->onClick.Subscribe([this] {
      // _extraClick is read at the tap, not captured here, so it can be replaced or emptied later
      // without subscribing again.
      if (_extraClick) _extraClick();
    });
}

// The views are borrowed from the item service's provider, so they are handed back to it instead
// of being destroyed. Clearing the list makes a second call do nothing.
void ChainedOfferButton::ReleaseRewardViews() {
  for (auto& view : _rewardViews)
    if (view && _items) _items->RewardViews().Release(view.Get());
  _rewardViews.clear();
}

void ChainedOfferButton::SetState(State state) {
  _state = state;
  Show(_outline, state == State::Current);
  Show(_ownedBadge, state == State::Bought);
  Show(_boughtObject, state == State::Bought);
  Show(_lock, state == State::NotCurrent);
  const float scale = state == State::Bought ? BoughtScale : 1.0f;
  if (_scaleRoot) _scaleRoot->SetLocalScale({scale, scale, scale});
  // Both bought and locked steps refuse a purchase; this is what holds the player to the order of
  // the chain.
  if (_purchaseButton) _purchaseButton->SetForceBlockPurchase(state != State::Current);
}

void ChainedOfferButton::PointTo(Direction direction) {
  _direction = direction;
  if (!_arrow) return;
  _arrow->GetGameObject().SetActive(direction != Direction::None);
  // The angle comes from the enumerator's number, -90 degrees for each unit, so renumbering
  // Direction would turn the arrows.
  _arrow->SetLocalEulerAngles({0, 0, -90.0f * static_cast<float>(direction)});
}

// --- ProgressBar ---

void ProgressBar::Initialize(std::vector<bool> important) {
  _important = std::move(important);
  // A bar can be initialized again for another chain, so the separators of the previous one are
  // destroyed first.
  for (auto& separator : _separators)
    if (separator) engine::Object::Destroy(&separator->GetGameObject());
  _separators.clear();
  const auto steps = static_cast<int32_t>(_important.size());
  const float width = _sliderContainer ? _sliderContainer->GetRect().width : 0;
  // A separator stands between two neighbouring steps, so n steps need n - 1. With a width of 400
  // and 4 steps they stand at -100, 0 and 100 from the middle. Entry k of _separators is the
  // boundary after step k, which Refresh relies on to place its marker.
  if (_separatorTemplate && _sliderContainer)
    for (int32_t i = 1; i < steps; ++i) {
      engine::GameObject* separator = engine::Instantiate(_separatorTemplate, _sliderContainer.Get());
      auto* rect = dynamic_cast<engine::RectTransform*>(&separator->GetTransform());
      if (!rect) continue;
      rect->SetAnchoredPosition({width * static_cast<float>(i) / static_cast<float>(steps) - width / 2,
                                 rect->AnchoredPosition().y});
      _separators.emplace_back(rect);
    }
}

void ProgressBar::Initialize(const NPO& chain) {
  std::vector<bool> important;
  for (const auto& step : chain.Features) important.push_back(ChainedOfferUtility::HasTag(*step, "Important"));
  Initialize(std::move(important));
}

void ProgressBar::Refresh(int32_t currentStepIndex) {
  const auto steps = static_cast<int32_t>(_important.size());
  // An empty chain shows 0 instead of dividing by zero. The value is set without notifying, so the
  // slider's listeners do not take it for the player's input.
  if (_slider) _slider->SetValueWithoutNotify(steps > 0 ? static_cast<float>(currentStepIndex) / static_cast<float>(steps) : 0);
  if (_progressText) _progressText->SetText(engine::Strings::Format("{0}/{1}", currentStepIndex, steps));
  if (!_importantMarker) return;
  // The next step to come that announces its reward, at the boundary it reaches once bought.
  std::optional<size_t> next;
  // The search starts at the current step itself, since that one is still to be bought. With 5
  // steps, important ones at 0 and 3 and the current step at 1, the marker goes to separator 3, at
  // four fifths of the bar.
  for (auto i = static_cast<size_t>(std::max(currentStepIndex, 0)); i < _important.size(); ++i)
    if (_important[i]) {
      next = i;
      break;
    }
  // The last step has no boundary after it: its marker has nowhere to stand.
  const bool shown = next && *next < _separators.size() && _separators[*next];
  _importantMarker->GetGameObject().SetActive(shown);
  if (shown) _importantMarker->SetAnchoredPosition(_separators[*next]->AnchoredPosition());
}

// --- ChainedOfferPopup ---

void ChainedOfferPopup::Initialize(IFeature& feature) {
  FeaturePopup::Initialize(feature);
  LiveOpsManager* manager = LiveOpsManager::Instance();
  _chain = ChainedOfferUtility::AsChainedOffer(feature);
  if (!manager || !_chain) {
    engine::Log::Error("The chained-offer popup was opened for " + feature.id + ", which is not a chained offer it can show.");
    Close();
    return;
  }
  _offer = manager->DefinitionOf(feature);
  // The save is looked up by the offer's definition, so a feature without one ends in the same
  // error as an offer without state.
  std::optional<ChainedOfferSave> state = _offer ? manager->GetOfferSave(*_offer) : std::nullopt;
  if (!state) {
    engine::Log::Error("The chained offer " + feature.id + " has no end or no state of its own; its popup closes.");
    Close();
    return;
  }
  _state = *state;
  const auto steps = static_cast<int32_t>(_chain->Features.size());
  // A chain without steps also stops here, as index 0 is not below 0. Past this point there is a
  // current step to show.
  if (_state.IsCompleted || _state.CurrentStepIndex >= steps) {
    engine::Log::Warning("The chained offer " + feature.id + " is completed; its popup closes.");
    Close();
    return;
  }
  _state.CurrentStepIndex = std::max(_state.CurrentStepIndex, 0);
  // Consumed only after the checks above, so a popup that closes at once neither uses up the
  // source nor reports the offer as shown.
  if (auto source = manager->ConsumeTrackingEventSource()) {
    _source = std::move(*source);
  } else {
    engine::Log::Warning("Tracking source type and value not set for ChainedOfferPopup");
    _source = {"trigger", feature.LastTrigger};
  }
  _tracking.emplace(*_chain, _state);
  // The source goes into the context before the shown event is tracked; later events of this popup
  // share it until OnClose removes it.
  _tracking->AddContextParams(_source.first, _source.second);
  _tracking->TrackOfferShown();
  if (ChainedOfferPurchases* purchases = manager->GetCommerce().purchases)
    _settled = purchases->StepSettled.Subscribe([this](const std::string& key) {
      // The event brings the key of the offer whose step settled, so steps of other chains are
      // ignored here.
      if (_offer && key == _offer->DictionaryID()) Refresh();
    });
  if (_closeButton) _close = _closeButton->onClick.Subscribe([this] { Close(); });
  if (_title) _title->SetText(Orvane::Distribution::Localization::GetTranslation(feature.visual.title));
  if (const LiveOps::LiveOpsConfig* config = manager->DataBridge.GetConfig(feature); config && _promotionalImage)
    _promotionalImage->sprite = config->UIConfig.FullArt;
  if (_dropRatesTooltip) _dropRatesTooltip->GetGameObject().SetActive(false);
  SpawnButtons(*_chain);
  if (_progressBar) {
    _progressBar->Initialize(*_chain);
    _progressBar->Refresh(_state.CurrentStepIndex);
  }
  StartCoroutine(ScrollAfterThisFrame());
}

engine::Task<> ChainedOfferPopup::ScrollAfterThisFrame() {
  // The lines are laid out by then.
  co_await engine::WaitForEndOfFrame();
  ScrollToCurrentLine(false);
}

// Gives a normalized position, where 1 is the top. With lineY measured from the content's top to
// the line's middle, the line's top edge lands a quarter of the viewport down. For lineY -600, a
// line of 200, a viewport of 800 and a content of 1800, v is (-100 + 600 - 200) / 1000 = 0.3 and
// the result 0.7. Lines near either end are clamped, and content that fits gives 1.
float ChainedOfferPopup::ScrollPositionFor(float lineY, float lineHeight, float viewportHeight, float contentHeight) {
  const float scrollable = contentHeight - viewportHeight;
  if (!(scrollable > 0)) return 1;
  const float v = (-0.5f * lineHeight - lineY - 0.25f * viewportHeight) / scrollable;
  return 1 - std::clamp(v, 0.0f, 1.0f);
}

void ChainedOfferPopup::ScrollToCurrentLine(bool animated) {
  engine::ScrollRect* scroll = _scrollView.Get();
  if (!scroll || !scroll->content || _buttons.empty()) return;
  // The index is held within the buttons, so a step past the end scrolls to the last line.
  const size_t index = std::min(static_cast<size_t>(std::max(_state.CurrentStepIndex, 0)), _buttons.size() - 1);
  ChainedOfferButton* button = _buttons[index].Get();
  // The line is found as the button's parent, which holds because SpawnButtons puts the buttons
  // directly under it.
  auto* line = button ? dynamic_cast<engine::RectTransform*>(button->GetTransform().Parent()) : nullptr;
  engine::RectTransform* viewport = scroll->ViewRect();
  if (!line || !viewport) return;
  // Lines just spawned may not be laid out yet, and the position and heights read below would then
  // be stale.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scroll->content.Get());
  const float y = scroll->content->InverseTransformPoint(line->Position()).y;
  const float target = ScrollPositionFor(y, line->GetRect().height, viewport->GetRect().height,
                                         scroll->content->GetRect().height);
  if (animated)
    engine::DOVerticalNormalizedPos(*scroll, target, 0.25f).SetEase(engine::Ease::InOutQuad);
  else
    scroll->SetVerticalNormalizedPosition(target);
}

// Needs the manager and _offer, which Initialize has checked before it calls this. The list of
// buttons has to match the steps index for index, because states, scrolling and the last step's
// callback go by position.
void ChainedOfferPopup::SpawnButtons(const NPO& chain) {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  const auto& currencies = manager->GetCommerce().currencies;
  const auto steps = static_cast<int32_t>(chain.Features.size());
  engine::Transform* line = nullptr;
  int32_t inLine = 0;
  bool reversed = false;
  for (int32_t i = 0; i < steps; ++i) {
    // The path snakes in pairs: steps 0 and 1 run left to right, 2 and 3 right to left, 4 and 5
    // left to right again.
    reversed = (i / 2) % 2 == 1;
    if (!line || inLine == 2) {
      line = &engine::Instantiate(_lineTemplate, _linesContainer.Get())->GetTransform();
      inLine = 0;
    }
    const IFeature& step = *chain.Features[static_cast<size_t>(i)];
    const bool last = i == steps - 1;
    auto transaction = ChainedOfferUtility::ToITransaction(step, _offer->DictionaryID(), i, steps,
                                                           currencies ? currencies() : nullptr);
    auto* button = engine::Instantiate<ChainedOfferButton>(last ? _lastStepButtonTemplate : _stepButtonTemplate, line);
    // A reversed line runs right to left: each new button goes first.
    if (reversed) button->GetTransform().SetAsFirstSibling();
    ++inLine;
    _buttons.emplace_back(button);
    // Without a transaction the button stays uninitialized but keeps its place in the list, so the
    // later indices do not shift.
    if (transaction) {
      // A purchase may finish after the popup is gone, so the callback goes through a checked
      // reference instead of a bare this.
      engine::Ref<ChainedOfferPopup> self = this;
      button->Initialize(step, std::move(transaction), [self, i](bool success) {
        if (self) self->OnStepCompleted(static_cast<size_t>(i), success);
      });
    }
    if (button->_purchaseButton)
      _purchaseStarted.push_back(button->_purchaseButton->OnPurchaseStarted().Subscribe([this] {
        if (_tracking) _tracking->TrackStepClicked();
      }));
    _dropRatesClicked.push_back(
        button->OnDropRatesButtonClicked.Subscribe([this](const engine::RectTransform& at, const BannerSO& banner) {
          if (_dropRatesTooltip) _dropRatesTooltip->Show(at.Position(), banner);
        }));
    using Direction = ChainedOfferButton::Direction;
    // inLine already counts this button, so 2 means the line is full and the path turns down. Five
    // steps give Right, Down, Left, Down, None.
    button->PointTo(last ? Direction::None : inLine == 2 ? Direction::Down : reversed ? Direction::Left : Direction::Right);
  }
  // The empty slot ends the last line too: on its left when it runs right to
  // left, so its one step stands under the step before it.
  if (line && inLine == 1 && _emptySlotTemplate) {
    engine::GameObject* slot = engine::Instantiate(_emptySlotTemplate, line);
    if (reversed) slot->GetTransform().SetAsFirstSibling();
  }
  // Done once all buttons exist, as the refresh recognizes the last step by the length of the
  // list.
  RefreshButtonsStates();
}

ChainedOfferButton* ChainedOfferPopup::GetFirstButton() const {
  return _buttons.empty() ? nullptr : _buttons.front().Get();
}

ChainedOfferButton::State ChainedOfferPopup::GetStateForIndex(int32_t index) const {
  // With the current index at 2, steps 0 and 1 are bought, 2 can be bought and the rest are
  // locked.
  if (index < _state.CurrentStepIndex) return ChainedOfferButton::State::Bought;
  return index == _state.CurrentStepIndex ? ChainedOfferButton::State::Current : ChainedOfferButton::State::NotCurrent;
}

void ChainedOfferPopup::RefreshButtonsStates() {
  for (size_t i = 0; i < _buttons.size(); ++i) {
    ChainedOfferButton* button = _buttons[i].Get();
    if (!button) continue;
    const ChainedOfferButton::State state = GetStateForIndex(static_cast<int32_t>(i));
    button->SetState(state);
    if (i + 1 != _buttons.size()) continue;
    // The locked last step shows what it leads to.
    engine::Ref<ChainedOfferPopup> self = this;
    // Set again at each refresh: when the last step becomes current the callback is emptied, so a
    // tap then buys and no longer opens the prize popup as well.
    button->SetAdditionalOnClickCallback(state == ChainedOfferButton::State::Current
                                             ? std::function<void()>()
                                             : [self] {
                                                 if (self) self->OpenGrandPrizePopup();
                                               });
  }
}

void ChainedOfferPopup::OnStepCompleted(size_t index, bool success) {
  const IFeature* step = _chain && index < _chain->Features.size() ? _chain->Features[index].get() : nullptr;
  if (_tracking && step) {
    // Added before the event below, so that the event is tracked with the clicked step in its
    // context.
    _tracking->AddOanClickedFeatureParams(*step);
    // Only a free step is reported as a non-cash transaction here; a step with another price
    // passes without this event.
    if (dynamic_cast<const FreePrice*>(step->GetPrice().get()))
      _tracking->TrackNonCashTransactionEvent(*step, success ? FeatureSetStatus::SubFeaturePurchaseSuccess
                                                             : FeatureSetStatus::SubFeaturePurchaseFailed);
  }
  if (!success) return;
  Refresh();
  // The last step closed the popup, which blanked the whole context.
  if (_tracking) _tracking->RemoveOanClickedFeatureParams();
}

// A finished purchase and a settled step can both call this for the same step. It copies the save
// and does not count up by itself, so a repeated call cannot move the chain on twice.
void ChainedOfferPopup::Refresh() {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  if (!manager || !_offer || !IsOpen()) return;
  std::optional<ChainedOfferSave> state = manager->GetOfferSave(*_offer);
  // Without a state to read, the popup keeps showing the last one it had.
  if (!state) return;
  _state = *state;
  if (_state.IsCompleted) {
    // The last step's grant completed the offer (the manager takes its buttons away): the prize shows.
    OpenGrandPrizePopup();
    // Closed after the prize popup was opened, as that one is built from this popup's chain and
    // state.
    Close();
    return;
  }
  RefreshButtonsStates();
  if (_progressBar) _progressBar->Refresh(_state.CurrentStepIndex);
  ScrollToCurrentLine(true);
}

void ChainedOfferPopup::OpenGrandPrizePopup() {
  if (!_chain || _chain->Features.empty()) return;
  // The last step's grant completes the offer: its prize is then claimed.
  const bool claimable = _state.IsCompleted || _state.IsGrandPrizeClaimable(*_chain);
  // The prize is named after the first reward of the last step; without rewards the name stays
  // empty.
  std::string prize;
  if (auto rewards = ChainedOfferUtility::StepRewards(*_chain->Features.back()); rewards && !rewards->empty())
    prize = rewards->front().Item;
  std::string fullArt;
  if (LiveOpsManager* manager = LiveOpsManager::Instance())
    if (const LiveOps::LiveOpsConfig* config = manager->DataBridge.GetConfig(*_chain)) fullArt = config->UIConfig.FullArt;
  // The callback holds copies of its values and not this popup, which Refresh closes right after
  // the call.
  Popup::New<GrandPrizeInfoPopup>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([fullArt, prize, claimable](GrandPrizeInfoPopup* popup) { popup->Initialize(fullArt, prize, claimable); });
}

void ChainedOfferPopup::OnClose() {
  // These subscriptions call back into this popup, so they are dropped before the tracking they
  // use is torn down.
  _settled.Reset();
  _close.Reset();
  _purchaseStarted.clear();
  _dropRatesClicked.clear();
  // The context is cleaned while the tracking object still exists. There is none when Initialize
  // closed the popup early.
  if (_tracking) _tracking->RemoveContextParams();
  _tracking.reset();
  FeaturePopup::OnClose();
}

// --- DropRatesTooltip ---

void DropRatesTooltip::Show(engine::Vector3 position, const BannerSO& banner) {
  // All lines are hidden first, so a rarity shown for the previous banner does not linger when
  // this one lacks it.
  for (auto& [rarity, line] : _lines)
    if (line) line->GetGameObject().SetActive(false);
  for (const SummonCategory& category : banner.GetDropCategories()) {
    // Rarities that cannot drop get no line, nor does one without a line set up in _lines. A
    // percentage of 2.5 reads as "2.50%".
    if (!(category.Percentage > 0) || !category.Rarity) continue;
    auto line = _lines.find(category.Rarity->Id);
    if (line == _lines.end() || !line->second) continue;
    line->second->SetText(category.Rarity->LocalizedName() + ": " +
                          engine::Strings::ToString(category.Percentage, "F2") + "%");
    line->second->GetGameObject().SetActive(true);
  }
  GetTransform().SetPosition(position);
  GetGameObject().SetActive(true);
  _shownAtFrame = engine::Time::frameCount();
}

void DropRatesTooltip::Update() {
  // The next press anywhere hides the tooltip. The frame check keeps a press in the very frame
  // that showed it from hiding it at once.
  if (engine::Time::frameCount() > _shownAtFrame && engine::Input::GetMouseButtonDown(0))
    GetGameObject().SetActive(false);
}

// --- GrandPrizeInfoPopup ---

void GrandPrizeInfoPopup::Initialize(const std::string& fullArt, const std::string& prizeName, bool claimable) {
  if (_icon) _icon->sprite = fullArt;
  if (_rewardName) _rewardName->SetText(prizeName);
  if (_claimButton) {
    // The claim button and the _notClaimable object exclude each other, so the same popup serves
    // as a preview of the prize and as the place to claim it.
    _claimButton->GetGameObject().SetActive(claimable);
    _claim = _claimButton->onClick.Subscribe([this] { Claim(); });
  }
  if (_notClaimable) _notClaimable->SetActive(!claimable);
}
