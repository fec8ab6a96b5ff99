/*
 * Draws summon counters as gauges and reacts when one is pressed. `Initialize` lets the subclass's
 * `Accepts` downcast the feature and keep the typed pointer, then stores the base pointer, draws
 * the gauge and calls `OnInitialized` for the extra text. From then on `Update` polls the save for
 * the counter, while `Press` redraws and hands over to `OnPress`. The counter itself lives in
 * `SummonSave`, so the views hold only what they last drew.
 */
#include "game/meta/progression/summon/BannerFeatureViews.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/meta/progression/summon/SummonPopup.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/ui/screens/PopupSystem.h"

void BannerFeatureGauge::Awake() {
  if (_button) _press = _button->onClick.Subscribe([this] { Press(); });
}

void BannerFeatureGauge::OnDestroy() { _press.Reset(); }

void BannerFeatureGauge::Initialize(const std::shared_ptr<BannerLinkedFeature>& feature) {
  // `Accepts` does more than test: it also fills the subclass's typed pointer, so it must run
  // before `OnInitialized`, which uses that pointer unchecked.
  if (!feature || !Accepts(feature)) {
    engine::Log::Error(MissingFeatureError());
    GetGameObject().SetActive(false);
    return;
  }
  _feature = feature;
  RefreshGauge();
  if (_nameText) _nameText->SetText(feature->Metadata.GetLocalizedTitle());
  OnInitialized();
}

void BannerFeatureGauge::RefreshGauge() {
  const SummonSave* save = CairnManager::Find<SummonSave>();
  if (!_feature || !save) return;
  // During the first-time summon tutorial the counters stay out of the way.
  if (RemoteConfigOrDefaults<ABTestingFTUE>().Activate && !TutorialHelpers::AreTutorialsCompleted(TutorialId::Summon)) {
    GetGameObject().SetActive(false);
    return;
  }
  const int32_t counter = _feature->GetSummonsAmount(*save);
  const int32_t target = _feature->GetTargetAmount();
  // At 7 summons of 10 the bar gets 0.7 and the text reads "7/10"; at 12 of 10 the text reads
  // "12/10" and the mark is on.
  if (_gaugeFillBar) _gaugeFillBar->fillAmount = _feature->Progress(*save);
  if (_gaugeText) _gaugeText->SetText(engine::Strings::Format("{0}/{1}", counter, target));
  if (_availableRoot) _availableRoot->SetActive(counter >= target);
}

void BannerFeatureGauge::Press() {
  if (!_feature) {
    engine::Log::Error(MissingFeatureError());
    return;
  }
  // The drawn values can be up to `kRefreshFrames` old, so the gauge is brought level with the
  // save before the press is handled.
  RefreshGauge();
  OnPress();
}

void BannerFeatureGauge::Update() {
  // Summons change the save without telling the gauge, hence the polling, about once a second at
  // 60 frames per second.
  if (engine::Time::frameCount() % kRefreshFrames == 0) RefreshGauge();
}

bool PitySummonButton::Validate(const BannerLinkedFeature& feature) const {
  return dynamic_cast<const AdditionalSummon*>(&feature) != nullptr;
}

bool PitySummonButton::Accepts(const std::shared_ptr<BannerLinkedFeature>& feature) {
  _additionalSummon = std::dynamic_pointer_cast<AdditionalSummon>(feature);
  return _additionalSummon != nullptr;
}

void PitySummonButton::OnInitialized() {
  if (_nameText) _nameText->SetText(_additionalSummon->Title());
}

void PitySummonButton::OnPress() {
  // The lambda holds its own shared pointer, so the feature lives until the popup opens even if
  // this view is gone by then.
  Popup::New<SummonPopup>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([pity = _additionalSummon](SummonPopup* popup) { popup->Initialize(pity); });
}

bool SummonTokenGauge::Validate(const BannerLinkedFeature& feature) const {
  return dynamic_cast<const BonusSummonToken*>(&feature) != nullptr;
}

bool SummonTokenGauge::Accepts(const std::shared_ptr<BannerLinkedFeature>& feature) {
  _summonTokenFeature = std::dynamic_pointer_cast<BonusSummonToken>(feature);
  return _summonTokenFeature != nullptr;
}

void SummonTokenGauge::OnInitialized() {
  if (_infoText)
    _infoText->SetText(engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("getBonusSummon"), 1,
                                               _summonTokenFeature->GetTargetAmount()));
}

void SummonTokenGauge::OnPress() {
  SummonSave* save = CairnManager::Find<SummonSave>();
  if (!save) return;
  if (_summonTokenFeature->IsCompleted(*save)) {
    // The lowered counter and the token are one commit.
    _summonTokenFeature->ClaimReward(*save);
    SummonManager::CommitSummon();
    // Shows the paid counter at once instead of at the next poll: 12 of 10 becomes 2 of 10 and the
    // mark goes off.
    RefreshGauge();
    return;
  }
  // Drops the pending hide of an earlier press; otherwise that timer would close the panel before
  // this press's two seconds are over.
  engine::Tweens::KillById(kInfoTweenId);
  if (!_infoPanel) return;
  _infoPanel->SetActive(true);
  engine::Tweens::DelayedCall(kInfoDuration, [panel = _infoPanel] {
    if (panel) panel->SetActive(false);
  }).SetId(kInfoTweenId).SetLink(this);
}
