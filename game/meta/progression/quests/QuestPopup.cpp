/*
 * Shows the daily and weekly quests as rows of a popup and turns clicks on them into claims.
 * Opening the popup first has the quest manager resume its lists, then enables one screen, which
 * builds its rows from the list and follows quest updates only while it is enabled. Rows hold
 * pointers to the quests and no progress of their own, so every redraw reads the quest again. A
 * claim goes from the row to the manager, which decides; the popup hears of it through the claim
 * event and recomputes its badges. Requests from navigation and from the access button open the
 * popup the same way.
 */
#include "game/meta/progression/quests/QuestPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Format.h"
#include "engine/text/Guid.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/meta/progression/quests/IQuestRowsWatcher.h"
#include "game/meta/progression/quests/QuestEvents.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/core/ads/IAdPlacements.h"
#include "game/core/ads/FullScreenInterstitialRules.h"
#include "game/ui/screens/PopupSystem.h"

void QuestItem::Awake() {
  if (Animator) Animator->keepAnimatorStateOnDisable = true;
  if (Clickable) _click = Clickable->onClick.Subscribe([this] { OnClaimClick(); });
}

// A row may be enabled before Fill has given it a quest, hence the check; a later enable redraws
// it from the quest's current state.
void QuestItem::OnEnable() {
  if (_quest) UpdateQuest();
}

// Keeps only a pointer, so the quest must stay alive until the row is destroyed or filled with
// another. Calling it again with the same quest is a plain refresh.
void QuestItem::Fill(QuestSO& quest) {
  _quest = &quest;
  const int32_t progress = quest.GetProgression();
  if (RewardImage && quest.RewardCurrency) RewardImage->sprite = quest.RewardCurrency->Icon;
  if (RewardAmount) RewardAmount->SetText("+" + std::to_string(quest.Reward));
  if (Description) Description->SetText(quest.GetQuestFormattedDescription());
  if (Progression) Progression->SetText(engine::Strings::Format("{0}/{1}", progress, quest.GoalAmount));
  // Progress 3 of 4 gives 0.75. With a goal of 0 and no progress the division gives NaN, which is
  // shown as an empty bar.
  const float share = static_cast<float>(progress) / static_cast<float>(quest.GoalAmount);
  if (FillAmount) FillAmount->SetProgress(std::isnan(share) ? 0.0f : share);
  const bool claimable = CanBeClaimed();
  if (ClaimButton) ClaimButton->SetActive(claimable);
  if (Clickable) Clickable->SetInteractable(claimable);
  const bool claimed = quest.HasBeenClaimed();
  if (ClaimedBlocker) ClaimedBlocker->SetActive(quest.IsCompleted() || claimed);
  if (BackgroundClaimed) BackgroundClaimed->SetActive(claimed);
  if (ClaimedCheckmark) ClaimedCheckmark->SetActive(claimed);
}

bool QuestItem::CanBeClaimed() const {
  return _quest && QuestManager::Instance() && _quest->IsCompleted() && !_quest->HasBeenClaimed();
}

void QuestItem::UpdateQuest() {
  if (_quest) Fill(*_quest);
}

void QuestItem::OnClaimClick() {
  QuestManager* manager = QuestManager::Instance();
  if (!_quest || !manager) return;
  const engine::Vector3 origin = RewardImage ? RewardImage->GetTransform().Position() : GetTransform().Position();
  // The claimed effects wait for the manager's answer, so a claim it refuses plays nothing.
  if (manager->ClaimQuestRewards(origin, *_quest)) ShowClaimed();
}

void QuestItem::ShowClaimed() {
  if (Animator) Animator->SetTrigger("Claim");
  if (ClaimAudioSource) ClaimAudioSource->Play();
  // The claim is paid already: the ad, shown or not, changes nothing of it.
  engine::Forget(AdPlacements::ShowInterstitialAsync(FullScreenInterstitialConstants::TRIGGER_QUEST_CLAIM, nullptr,
                                                     false));
}

void QuestScreen::Initialize(std::function<void()> changeTabAction) {
  _changeTabAction = std::move(changeTabAction);
  if (_changeTabButton) _changeTab = _changeTabButton->onClick.Subscribe([this] { OnChangeTabButtonClicked(); });
  finalLocalization = Orvane::Distribution::Localization::GetTranslation(LocalizationString);
}

void QuestScreen::OnChangeTabButtonClicked() {
  if (_changeTabAction) _changeTabAction();
}

void QuestScreen::OnEnable() {
  // Rows are built before the subscription, so no update reaches a half-filled list. Whatever
  // changed while the screen was hidden is picked up by this rebuild.
  Fill();
  _updated = QuestEvents::OnQuestUpdate().Subscribe(
      [this](const std::vector<QuestSO*>& quests, double amount) { QuestsUpdated(quests, amount); });
  UpdateQuestGroupProgress();
}

void QuestScreen::OnDisable() {
  _updated.Reset();
  _onScreenDisabled.Invoke();
}

void QuestScreen::Update() {
  const QuestManager* manager = QuestManager::Instance();
  if (!QuestTimerText || !manager) return;
  QuestTimerText->SetText(finalLocalization + " " + manager->GetRemainingTime(QuestType).value_or(""));
}

void QuestScreen::Fill() {
  // The old rows go before the manager is asked, so without a manager or a list the screen ends up
  // empty.
  for (const engine::Ref<QuestItem>& row : QuestItems)
    if (row) engine::Object::Destroy(&row->GetGameObject());
  QuestItems.clear();
  QuestManager* manager = QuestManager::Instance();
  QuestGroupSO* list = manager ? manager->ResumeAndGetActiveQuestGroup(QuestType) : nullptr;
  if (list && QuestItemPrefab) {
    // A copy, because sorting must not change the order in the manager's own list.
    std::vector<QuestSO*> quests = list->Quests;
    auto share = [](const QuestSO* q) { return static_cast<double>(q->GetProgression()) / q->GoalAmount; };
    // Claimed quests come first, then completed ones, then the rest by falling share; equal shares
    // go by asset name, so a rebuild doesn't shuffle them. For example: claimed, 5/5 unclaimed,
    // 3/4, 1/2.
    std::ranges::stable_sort(quests, [&](const QuestSO* a, const QuestSO* b) {
      if (a->HasBeenClaimed() != b->HasBeenClaimed()) return a->HasBeenClaimed();
      if (a->IsCompleted() != b->IsCompleted()) return a->IsCompleted();
      if (share(a) != share(b)) return share(a) > share(b);
      return a->AssetName < b->AssetName;
    });
    std::vector<QuestItem*> rows;
    for (QuestSO* quest : quests)
      if (auto* row = engine::Instantiate<QuestItem>(QuestItemPrefab, QuestItemsParent.Get())) {
        QuestItems.emplace_back(row);
        row->Fill(*quest);
        rows.push_back(row);
      }
    // Handed over after a build because the pointers from the previous one lead to destroyed rows.
    if (auto* videos = GetGameObject().GetComponent<IQuestRowsWatcher>()) videos->SetQuestItems(rows);
  }
  UpdateQuestGroupProgress();
}

void QuestScreen::UpdateQuestGroupProgress() {
  QuestManager* manager = QuestManager::Instance();
  // Asked for anew on each call instead of kept, since the manager owns the list and may replace
  // it.
  const QuestGroupSO* list = manager ? manager->ResumeAndGetActiveQuestGroup(QuestType) : nullptr;
  if (!list) return;
  if (QuestGroupProgressFill) QuestGroupProgressFill->SetProgress(list->GetGroupProgression());
  if (QuestGroupProgress)
    QuestGroupProgress->SetText(std::to_string(list->GetGroupCurrentProgression()) + "/" +
                                std::to_string(list->GetGroupMaxProgression()));
}

// Rows are matched by quest pointer. The amount is unused because a row reads its progress from
// the quest itself.
void QuestScreen::QuestsUpdated(const std::vector<QuestSO*>& quests, double) {
  for (const engine::Ref<QuestItem>& row : QuestItems)
    if (row && std::ranges::find(quests, row->Quest()) != quests.end()) row->UpdateQuest();
  UpdateQuestGroupProgress();
}

// The returned pointers last only until the next Fill, which destroys the rows.
std::vector<QuestItem*> QuestScreen::GetClaimableQuests() const {
  std::vector<QuestItem*> rows;
  for (const engine::Ref<QuestItem>& row : QuestItems)
    if (row && row->CanBeClaimed()) rows.push_back(row.Get());
  return rows;
}

void QuestPopup::Awake() {
  // With either screen missing nothing is wired, not even the one present, so the code below uses
  // both without checks.
  for (QuestScreen* screen : {dailyQuestScreen.Get(), weeklyQuestScreen.Get()})
    if (!screen) return;
  _dailyDisabled = dailyQuestScreen->OnScreenDisabled().Subscribe([this] { RefreshNotifications(); });
  _weeklyDisabled = weeklyQuestScreen->OnScreenDisabled().Subscribe([this] { RefreshNotifications(); });
  dailyQuestScreen->Initialize([this] { OpenQuestScreen(QuestGroupType::Weekly); });
  weeklyQuestScreen->Initialize([this] { OpenQuestScreen(QuestGroupType::Daily); });
}

void QuestPopup::Start() {
  _claimed = QuestEvents::OnQuestClaimed().Subscribe(
      [this](engine::Vector3 position, QuestSO* quest) { OnQuestClaimed(position, quest); });
}

void QuestPopup::OnDestroy() {
  Popup::OnDestroy();
  // The handlers capture this, so their subscriptions must not outlive the popup.
  _claimed.Reset();
  _dailyDisabled.Reset();
  _weeklyDisabled.Reset();
}

void QuestPopup::OnOpen() {
  // The lists are resumed before a screen is enabled, since its Fill reads them. The badges come
  // last because they depend on which screen is active.
  if (QuestManager* manager = QuestManager::Instance()) manager->ResumeActiveQuestGroup();
  OpenQuestScreen(QuestGroupType::Daily);
  if (_okButton) _ok = _okButton->onClick.Subscribe([this] { Close(); });
  RefreshNotifications();
}

void QuestPopup::OpenQuestScreen(QuestGroupType type) {
  if (dailyQuestScreen) dailyQuestScreen->GetGameObject().SetActive(type == QuestGroupType::Daily);
  if (weeklyQuestScreen) weeklyQuestScreen->GetGameObject().SetActive(type == QuestGroupType::Weekly);
}

QuestScreen* QuestPopup::GetQuestScreen(QuestGroupType type) const {
  return type == QuestGroupType::Daily ? dailyQuestScreen.Get() : weeklyQuestScreen.Get();
}

void QuestPopup::RefreshNotifications() {
  QuestManager* manager = QuestManager::Instance();
  auto refresh = [manager](const engine::Ref<engine::GameObject>& badge, const QuestScreen* screen, QuestGroupType type) {
    if (!badge) return;
    // The badge is for a tab that is not on view when this runs: with daily open, a pending daily
    // claim shows none, a pending weekly one does. Without a manager it is hidden.
    const bool shown = screen && !screen->GetGameObject().ActiveSelf() && manager && manager->HasPendingQuestsToClaim(type);
    badge->SetActive(shown);
  };
  refresh(_dailyNotification, dailyQuestScreen.Get(), QuestGroupType::Daily);
  refresh(_weeklyNotification, weeklyQuestScreen.Get(), QuestGroupType::Weekly);
}

// The claim has paid already, and flown the diamonds from the row: the
// popup only brings its badges up to date.
void QuestPopup::OnQuestClaimed(engine::Vector3, QuestSO*) { RefreshNotifications(); }

namespace {

void RequestQuestPopup() { Popup::New<QuestPopup>(engine::Guid::NewGuid().ToString(), true); }

}  // namespace

void QuestsRequestListener::Awake() {
  _requested = MenuGetMoreNavigation::Instance().QuestsRequested.Subscribe(RequestQuestPopup);
}

void QuestOpener::Awake() {
  if (!_accessButton) return;
  // A press without access opens nothing here.
  _click = _accessButton->onClick.Subscribe([](bool access) {
    if (access) RequestQuestPopup();
  });
}
