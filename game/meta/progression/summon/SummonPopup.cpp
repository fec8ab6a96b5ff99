/*
 * Shows a banner's pity counter and pays out the guaranteed summon once it is full. Initialize
 * stores the feature and creates the inner screen, and Refresh turns the saved counter into
 * labels, bar and button look. Summon claims the reward, whose event hands the gears to the inner
 * screen; that screen's finish event then refreshes the popup and fades it back in. Both steps are
 * one-shot subscriptions held as members, so OnDestroy can drop them midway.
 */
#include "game/meta/progression/summon/SummonPopup.h"

#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/meta/progression/summon/BannerFeatures.h"
#include "game/meta/progression/summon/DropRatesPopup.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/ui/screens/PopupSystem.h"

void SummonPopup::Awake() {
  if (_summonButton) _summonPress = _summonButton->onClick.Subscribe([this] { Summon(); });
  if (_infosButton)
    _infoPress = _infosButton->onClick.Subscribe([this] {
      // Looked up at the press, so the handler works with whichever feature Initialize stored
      // last.
      if (!_additionalSummon || !_additionalSummon->Banner()) return;
      Popup::New<DropRatesPopup>()
          .SetBackdrop(BackdropUsage::TriggerEvent)
          .OnOpen([banner = _additionalSummon->Banner()](DropRatesPopup* popup) { popup->Initialize(*banner); });
    });
}

void SummonPopup::OnDestroy() {
  _summonPress.Reset();
  _infoPress.Reset();
  _rewards.Reset();
  _animFinished.Reset();
  Popup::OnDestroy();
}

void SummonPopup::Initialize(std::shared_ptr<AdditionalSummon> feature) {
  _additionalSummon = std::move(feature);
  if (!_additionalSummon) return;
  // Created once and kept, so a second Initialize with another feature reuses the same screen.
  if (!_inner && _screenParent) _inner = engine::Instantiate<SummonScreen>(_summonScreen, _screenParent.Get());
  if (_titleText) _titleText->SetText(_additionalSummon->Title());
  if (_notEnoughText) _notEnoughText->SetActive(false);
  Refresh();
}

void SummonPopup::Refresh() {
  const SummonSave* save = CairnManager::Find<SummonSave>();
  if (!_additionalSummon || !save) return;
  const int32_t counter = _additionalSummon->GetSummonsAmount(*save);
  const int32_t target = _additionalSummon->GetTargetAmount();
  if (_conditionText)
    _conditionText->SetText(engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("summonGears"),
                                                    target, _additionalSummon->RewardAmount()));
  if (_progressBar) _progressBar->SetValue(_additionalSummon->Progress(*save));
  if (_progressText) _progressText->SetText(engine::Strings::Format("{0}/{1}", counter, target));
  // The disabled sprite is only a look: the button still takes presses, and an early one reaches
  // Summon, which shows the not-enough text.
  if (_summonButtonImage)
    _summonButtonImage->sprite =
        _additionalSummon->IsCompleted(*save) ? _summonButtonSprite : _summonButtonDisabledSprite;
}

void SummonPopup::Summon() {
  SummonSave* save = CairnManager::Find<SummonSave>();
  if (!_additionalSummon || !save) return;
  if (!_additionalSummon->IsCompleted(*save)) {
    if (_notEnoughText) _notEnoughText->SetActive(true);
    return;
  }
  // Subscribed before ClaimReward below, so that an event raised inside that call finds its
  // listener. The handler drops its own subscription first, so one claim plays one reveal.
  _rewards = _additionalSummon->OnRewardsClaimed().Subscribe(
      [this](const std::vector<RewardData>& rewards, const std::vector<std::shared_ptr<Gear>>& newItems,
             const std::vector<BrokenDuplicate>& broken) {
        _rewards.Reset();
        if (_inner) {
          _animFinished = _inner->OnAnimFinished().Subscribe([this] {
            _animFinished.Reset();
            Refresh();
            if (!_rootCanvasGroup) return;
            // The fade-out lasts 0.4 s and the reveal opens 1.1 s after the start, so it is
            // normally over by now; the kill keeps a leftover tween from pulling the alpha against
            // the fade-in.
            engine::Tweens::Kill(_rootCanvasGroup.Get());
            engine::DOFade(*_rootCanvasGroup, 1, kFadeDuration);
          });
          _inner->PlayVisuals(rewards, newItems, broken);
        }
        if (_rootCanvasGroup) engine::DOFade(*_rootCanvasGroup, 0, kFadeDuration);
      });
  // The lowered counter and the pity summon's gears are one commit.
  _additionalSummon->ClaimReward(*save);
  SummonManager::CommitSummon();
}
