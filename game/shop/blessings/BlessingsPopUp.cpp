/*
 * Shows each blessing's level, bonus and remaining time, and offers the video that activates it.
 * The popup hands each display its type through Initialize; a completed video goes to
 * ActivateBlessing, and the display then redraws from the manager's state. Update polls the timer
 * for the countdown and notices when the boost ends. The displays keep no copy of levels, only
 * whether the timer was running at the last look.
 */
#include "game/shop/blessings/BlessingsPopUp.h"

#include "engine/async/Waits.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/TimerExtension.h"
#include "game/items/transactions/Transactions.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

BlessingsManager* Blessings() { return BlessingsManager::Instance(); }

}  // namespace

void BlessingsDisplay::Initialize(BlessingType type) {
  // Drops the subscription for the former type, so a display initialized again does not listen to
  // two blessings.
  _subLevelChanged.Reset();
  _type = type;
  const BlessingDefinition& definition = BlessingsManager::GetBlessingDefinition(type);
  if (_nameText) _nameText->SetText(definition.GetLocalizedName());
  if (_icon) _icon->sprite = definition.Icon;
  if (BlessingsManager* blessings = Blessings())
    _subLevelChanged =
        blessings->SubLevelChanged(type).Subscribe([this](int32_t) { StartCoroutine(RefreshNextFrame()); });
  if (_purchaseButton)
    // The video may end after the popup has gone.
    _purchaseButton->Initialize(std::make_shared<AdTransaction>(definition.Placement()),
                                [self = engine::Ref<BlessingsDisplay>(this)](bool success) {
                                  if (success && self) self->ADCompleted();
                                });
  RefreshNonStaticUI();
  RefreshTimer();
}

// Redraws even when ActivateBlessing refuses, so the display shows the manager's actual state.
void BlessingsDisplay::ADCompleted() {
  if (BlessingsManager* blessings = Blessings()) blessings->ActivateBlessing(_type);
  RefreshNonStaticUI();
  RefreshTimer();
}

// SubLevelChanged arrives in the middle of ActivateBlessing, before the timer starts. Redrawing at
// once would still show the blessing as inactive; a frame later the activation has finished.
engine::Task<> BlessingsDisplay::RefreshNextFrame() {
  co_await engine::NextFrame();
  RefreshNonStaticUI();
}

engine::Task<> BlessingsDisplay::SetSubLevelBar(float progress) {
  // After the panel's layout has settled.
  co_await engine::WaitForSecondsRealtime(0.0001f);
  if (_subLevelBar) _subLevelBar->SetProgress(progress);
}

void BlessingsDisplay::RefreshNonStaticUI() {
  const BlessingsManager* blessings = Blessings();
  if (!blessings) return;
  const bool active = blessings->IsActive(_type);
  if (_purchaseButton) _purchaseButton->GetGameObject().SetActive(!active);
  if (_disabledBackground) _disabledBackground->SetActive(!active);
  if (_activeBackground) _activeBackground->SetActive(active);
  const BlessingsSettings& settings = BlessingsManager::Settings;
  if (_bonusText)
    _bonusText->SetText(engine::Strings::Format(
        "{0} <color=yellow>+{1}%</color>", BlessingsManager::GetBlessingDefinition(_type).GetLocalizedName(),
        engine::Strings::ToString(blessings->GetBlessingIncreasePercentage(_type))));
  // Saved levels count from 0 and shown ones from 1, so a top level of 9 reads as 10.
  if (_levelText) _levelText->SetText(engine::Strings::ToString(blessings->Level(_type) + 1));
  const int32_t subLevel = blessings->SubLevel(_type);
  // Sub-level 3 of 5 fills the bar to 0.6. The division relies on Load having replaced a
  // SubLevelsPerLevel below 1.
  StartCoroutine(SetSubLevelBar(static_cast<float>(subLevel) / static_cast<float>(settings.SubLevelsPerLevel)));
  if (_subLevelText) _subLevelText->SetText(engine::Strings::Format("{0}/{1}", subLevel, settings.SubLevelsPerLevel));
}

void BlessingsDisplay::RefreshTimer() {
  const BlessingsManager* blessings = Blessings();
  if (!blessings) return;
  const std::shared_ptr<Timer>& timer = blessings->RunningTimer(_type);
  // Set before the return for a missing text, so Update can notice the end of a boost on a display
  // without a countdown.
  _timerWasRunning = blessings->IsActive(_type);
  if (!_timerText) return;
  // At the top level the "maxed" text takes the place of the countdown, even while a boost runs.
  if (blessings->IsMaxed(_type)) {
    _timerText->SetText(Orvane::Distribution::Localization::GetTranslation("maxed"));
  } else {
    // IsActive was true only if the timer exists, so the dereference needs no further test.
    _timerText->SetText(_timerWasRunning ? TimerExtension::Format(*timer) : "");
  }
}

void BlessingsDisplay::Update() {
  // Skips most of the work by looking only on frames divisible by the interval. The end of a boost
  // may therefore show a few frames late, and the flag makes that final redraw happen once.
  if (engine::Time::frameCount() % kTimerRefreshFrames != 0) return;
  const BlessingsManager* blessings = Blessings();
  if (!blessings) return;
  if (blessings->IsActive(_type)) {
    RefreshTimer();
  } else if (_timerWasRunning) {
    // The boost has ended: the video is offered again.
    _timerWasRunning = false;
    RefreshNonStaticUI();
    RefreshTimer();
  }
}

void BlessingsPopUp::Awake() {
  if (_closeButton) _close = _closeButton->onClick.Subscribe([this] { Close(); });
}

void BlessingsPopUp::OnDestroy() {
  // The handler captures this popup, so it is disconnected before the base class tears down.
  _close.Reset();
  Popup::OnDestroy();
}

// The position in the list decides the type, and an empty slot still uses up its number. The list
// must hold at most kBlessingCount displays, because SubLevelChanged indexes its array directly.
void BlessingsPopUp::RefreshBlessingsDisplay() {
  for (size_t i = 0; i < _displays.size(); ++i)
    if (_displays[i]) _displays[i]->Initialize(static_cast<BlessingType>(i));
}

void BlessingsButton::Awake() {
  if (!_accessButton) return;
  // The click reports whether access was granted, and without it the popup does not open.
  _click = _accessButton->onClick.Subscribe([](bool access) {
    if (access) Popup::New<BlessingsPopUp>("", true).SetBackdrop(BackdropUsage::TriggerEvent);
  });
}
