/*
 * Ties one banner to its buy buttons, runs the summon a successful payment has earned and plays
 * its reveal. Initialize wires everything to the banner; a button's callback then leads through
 * Summon, PlayVisuals and PlayAnim to the reveal popup, whose close gives input back. Listeners
 * that notice a change of availability only set `_rebuildPending`, and Update does the rebinding.
 * PlayVisuals also works with no banner set, for an owner that brings rewards of its own.
 */
#include "game/meta/progression/summon/SummonScreen.h"

#include <cstdio>
#include <iterator>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/progression/summon/BannerFeatureViews.h"
#include "game/meta/progression/summon/DropRatesPopup.h"
#include "game/meta/progression/summon/ISummonAnalytics.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupSystem.h"

// Negative time is clamped to zero, so an overdue timer reads 00:00:00. For 90061 seconds the
// parts are 90061 / 3600 = 25 hours, 1501 % 60 = 1 minute and 90061 % 60 = 1 second, giving
// 25:01:01.
std::string SummonScreen::FormatTimeLeft(engine::TimeSpan left) {
  const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(left.TotalSeconds()));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void SummonScreen::Initialize(BannerSO& banner) {
  _banner = &banner;
  // Dropped before the loop subscribes again, so a screen initialized a second time does not keep
  // listening to the previous banner's counters.
  _featureClaims.clear();
  for (const auto& feature : banner.Features()) {
    feature->Reset();
    _featureClaims.push_back(feature->OnClaimed().Subscribe([this] { RefreshButtons(); }));
  }
  if (_bannerNameText) _bannerNameText->SetText(Orvane::Distribution::Localization::GetTranslation(banner._nameLocKey));
  RefreshButtons();
  InitializeFeatureViews();
  _timedAvailability.Reset();
  // The cast also covers a banner without a timed x1 feature: a null pointer casts to null and no
  // listener is registered.
  if (auto* timed = dynamic_cast<ITransaction*>(banner.GetFirstX1TimedFeature()))
    _timedAvailability = timed->PurchasableChecker().Register([this](bool available) {
      if (available) _rebuildPending = true;
    });
  BindVideoButton();
  _info.Reset();
  if (_infosButton)
    _info = _infosButton->onClick.Subscribe([this] {
      Popup::New<DropRatesPopup>()
          .SetBackdrop(BackdropUsage::TriggerEvent)
          .OnOpen([banner = _banner](DropRatesPopup* popup) { popup->Initialize(*banner); });
    });
}

// Each view serves one counter: the last free view that can show it. Every
// banner shares the screen's template, so a view left without a counter hides.
void SummonScreen::InitializeFeatureViews() {
  std::vector<engine::Behaviour*> free;
  for (const auto& view : _linkedFeatureViews)
    if (dynamic_cast<IBannerFeatureView*>(view.Get())) free.push_back(view.Get());
  for (const auto& feature : _banner->Features()) {
    if (!feature) continue;
    for (auto it = free.rbegin(); it != free.rend(); ++it) {
      auto* view = dynamic_cast<IBannerFeatureView*>(*it);
      if (!view->Validate(*feature)) continue;
      (*it)->GetGameObject().SetActive(true);
      view->Initialize(feature);
      // The base of a reverse iterator points one element further on, so the next one's base is
      // the very view `it` refers to. With three free views and `it` on index 2, next(it) is index
      // 1 and its base is index 2. The erase invalidates `it`, so the loop must break right after.
      free.erase(std::next(it).base());
      break;
    }
  }
  for (engine::Behaviour* unused : free) unused->GetGameObject().SetActive(false);
}

void SummonScreen::RefreshButtons() {
  // Cleared first, so a refresh from any caller also settles a rebuild that was waiting for
  // Update.
  _rebuildPending = false;
  if (!_banner) return;
  _buttonListeners.clear();
  if (_summonX1Button) BindButton(*_summonX1Button, SummonType::X1);
  if (_summonX10Button) BindButton(*_summonX10Button, SummonType::X10);
  RefreshTimerVisual();
}

// Binds the banner's first purchasable action of this type; when there is none, the button keeps
// what it had. It serves both the screen's own buttons and the reveal's repeat button, which
// receives it through the binder made in PlayAnim.
void SummonScreen::BindButton(PurchaseButton& button, SummonType type) {
  std::shared_ptr<ITransaction> action = _banner->GetFirstPurchasableTransaction(type);
  if (!action) return;
  const int32_t amount = type == SummonType::X1 ? 1 : 10;
  button.onPurchaseChanged.Clear();
  // Weak, so the callback stored in the button does not keep the action alive by itself.
  std::weak_ptr<ITransaction> bound = action;
  button.Initialize(
      action,
      [this, amount, bound](bool success) {
        // The strong pointer holds the action through Summon, which still has to report it, and
        // through the rebind that may replace it on the button.
        std::shared_ptr<ITransaction> paidWith = bound.lock();
        if (success && paidWith) Summon(amount, *paidWith);
        RefreshButtons();
      },
      _banner->TransactionLocation);
  // A shown action that stops being payable gives way to the next one; the
  // rebuild waits for the next frame, out of the button's own event.
  if (action->PurchasableChecker().IsPurchasable())
    _buttonListeners.push_back(button.onPurchaseChanged.Subscribe([this](bool purchasable) {
      if (!purchasable) _rebuildPending = true;
    }));
}

void SummonScreen::BindVideoButton() {
  if (!_rvSummonButton) return;
  _videoAction = std::make_shared<AdTransaction>(_banner->ID + ":RV");
  _rvSummonButton->Initialize(
      _videoAction,
      [this](bool success) {
        if (!success || !_banner) return;
        Summon(1, *_videoAction);
        // The video is counted after its summon and before the refresh, so the button's visibility
        // is decided on the updated state.
        _banner->LimitedRV(BannerUtility::Timers()).RVTaken();
        RefreshVideoButton();
      },
      TransactionLocation::RVSummon);
  RefreshVideoButton();
}

void SummonScreen::RefreshVideoButton() {
  if (_rvSummonButton) _rvSummonButton->GetGameObject().SetActive(CanTryToShowRV());
}

void SummonScreen::RefreshTimerVisual() {
  if (!_freeSummonTimer) return;
  // Blanked up front, so the early return below leaves an empty label and not an old countdown.
  _freeSummonTimer->SetText("");
  ITimedFeature* timed = _banner ? _banner->GetFirstX1TimedFeature() : nullptr;
  std::optional<engine::TimeSpan> left = timed ? timed->GetTimeLeft() : std::nullopt;
  if (!left) return;
  _freeSummonTimer->SetText(
      engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("free_in"), FormatTimeLeft(*left)));
}

// Draws, commits, reports and then plays. The overrides are passed by pointer to the member, so
// they may be cleared only after the draw; clearing them makes them count for a single summon.
void SummonScreen::Summon(int32_t amount, ITransaction& paidWith) {
  std::vector<std::shared_ptr<Gear>> newItems;
  std::vector<BrokenDuplicate> broken;
  std::vector<RewardData> rewards = SummonManager::Summon(
      *_banner, amount, newItems, _overrideRewards.empty() ? nullptr : &_overrideRewards, &broken);
  SummonManager::CommitSummon();
  TrackSummons(amount, paidWith);
  _overrideRewards.clear();
  PlayVisuals(rewards, std::move(newItems), std::move(broken));
}

void SummonScreen::PlayVisuals(const std::vector<RewardData>& rewards, std::vector<std::shared_ptr<Gear>> newItems,
                               std::vector<BrokenDuplicate> broken) {
  // This only schedules the reveal, so `OnSummoned` listeners run while the portal is still
  // charging.
  PlayAnim(rewards, std::move(newItems), std::move(broken));
  _onSummoned.Invoke(rewards);
}

void SummonScreen::PlayAnim(const std::vector<RewardData>& rewards, std::vector<std::shared_ptr<Gear>> newItems,
                            std::vector<BrokenDuplicate> broken) {
  if (_uiElementGroup) _uiElementGroup->interactable = false;
  // The lambda owns copies of the results because the caller's are gone when it runs. It also
  // captures a raw `this`, which is why SetLink ties the pending call to the screen.
  engine::Tweens::DelayedCall(kPortalDelay, [this, rewards, newItems = std::move(newItems),
                                             broken = std::move(broken)]() mutable {
    RefreshButtons();
    SummonAnimationPopup::RepeatBinder binder;
    if (_banner) {
      // The type is told from the number of rewards: one gives the repeat button an x1 action, ten
      // an x10. Without a banner the binder stays empty.
      const SummonType type = rewards.size() > 1 ? SummonType::X10 : SummonType::X1;
      binder = [this, type](PurchaseButton& button) { BindButton(button, type); };
    }
    Popup::New<SummonAnimationPopup>()
        .SetBackdrop(BackdropUsage::TriggerEvent)
        .OnOpen([rewards = std::move(rewards), newItems = std::move(newItems), broken = std::move(broken),
                 start = _portalSpawnPoint, binder = std::move(binder)](SummonAnimationPopup* popup) {
          popup->Initialize(rewards, newItems, broken, start.Get(), binder);
        })
        .OnClose([handle = engine::Ref<SummonScreen>(this)](SummonAnimationPopup* popup) {
          // The reveal is a separate popup and can outlive the screen, so its close goes through a
          // checked handle and not through `this`.
          if (!handle) return;
          if (handle->_uiElementGroup) handle->_uiElementGroup->interactable = true;
          if (popup->ShouldTriggerCloseEvent) handle->_onAnimFinished.Invoke();
        });
  }).SetLink(this);
}

void SummonScreen::TrackSummons(int32_t amount, ITransaction& paidWith) const {
  // The action that paid is reported, not the one the x1 button shows now:
  // an x10 paid with gems beside a free x1 is no free summon.
  auto* analytics = ContextLookup::Find<ISummonAnalytics>();
  if (!analytics) return;
  // Other kinds of payment, such as gems, match neither branch and report nothing here.
  if (TransactionsExtensions::Unwrap<FreeTransaction>(&paidWith))
    analytics->FakeItemTransaction(_banner->Token(), amount, "DailyFreeSummon");
  else if (TransactionsExtensions::Unwrap<AdTransaction>(&paidWith))
    analytics->FakeItemTransaction(_banner->Token(), amount, "RVSummon");
}

void SummonScreen::Update() {
  // Checked each frame, ahead of the throttle, so a lost or gained action shows on the next frame.
  // The countdown and the video button wait for each 30th frame, about half a second at 60 frames
  // per second.
  if (_rebuildPending) RefreshButtons();
  if (engine::Time::frameCount() % kRefreshFrames != 0) return;
  RefreshTimerVisual();
  RefreshVideoButton();
}

// The listeners capture `this`, so they are released together with the screen.
void SummonScreen::OnDestroy() {
  _featureClaims.clear();
  _timedAvailability.Reset();
  _buttonListeners.clear();
  _info.Reset();
}
