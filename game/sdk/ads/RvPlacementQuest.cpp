/*
 * Lets a player finish a quest by watching a rewarded video, from a button on the quest's row. A
 * row asks the placement service whether its quest qualifies, shows or hides the button to match,
 * and on a click starts a coroutine that reports back to the row if it still exists. A watched
 * video raises the row's event, to which the screen subscribes in SetQuestItems, and the screen
 * then refreshes its rows, since they share one placement id. The screen also runs a timer that
 * resets the placement's data when the quest group's time is up.
 */
#include "game/sdk/ads/RvPlacementQuest.h"

#include "game/core/time/Realtime.h"
#include "game/core/time/Timer.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/quests/QuestGroup.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/RvPlacementService.h"
#include "game/core/ads/AdsLogger.h"
#include "game/sdk/ads/RewardedGrantLedger.h"

namespace {

constexpr const char* kTag = "RvPlacementQuest";

// A missing service and a disabled one both come back as null, so callers need a single test.
RvPlacementService* EnabledPlacements() {
  RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService();
  return service && service->IsEnabled() ? service : nullptr;
}

// The coroutine holds the row by handle: the popup may close while the video plays.
engine::Task<> WatchAsync(engine::Ref<RvPlacementQuestItem> row, std::string placement, std::string quest,
                          std::function<void(RvPlacementQuestItem&, bool)> done) {
  // Stays false when there is no service; done still runs then, so the row's in-flight flag is
  // cleared.
  bool watched = false;
  if (RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService())
    // The video's count and the quest's claim are committed with it: a kill
    // after the video neither loses the claim nor pays it twice.
    watched = co_await service->Rewarded().ShowAsync(placement, {}, TransactionLocation::None, placement, {},
                                                     std::move(quest));
  if (row) done(*row, watched);
}

}  // namespace

void RvPlacementQuestItem::Start() {
  // The search starts at this object and climbs, so the nearest QuestItem wins. With none found,
  // _quest stays null and Refresh makes no offer.
  for (engine::Transform* at = &GetTransform(); at && !_quest; at = at->Parent())
    _quest = at->GetGameObject().GetComponent<QuestItem>();
  // Recorded before the first Refresh, which may hide these objects: taken later, the hidden state
  // would pass for the initial one.
  for (const engine::Ref<engine::GameObject>& object : _objectsToHide)
    if (object) _initialActiveStates[object.Get()] = object->ActiveSelf();
  Refresh();
}

void RvPlacementQuestItem::Refresh() {
  RvPlacementService* service = EnabledPlacements();
  const QuestSO* quest = _quest ? _quest->Quest() : nullptr;
  const bool offered = service && quest &&
                       service->IsQuestRvAvailable(quest->GetProgression(), quest->GoalAmount, quest->IsCompleted(),
                                                   _placementId);
  // The text's parent is switched, not the text alone, so whatever else sits under that parent
  // appears and disappears with the number.
  engine::GameObject* counter =
      _rvCounterText && _rvCounterText->GetTransform().Parent() ? &_rvCounterText->GetTransform().Parent()->GetGameObject()
                                                                : nullptr;
  if (_completeNowButton) _completeNowButton->GetGameObject().SetActive(offered);
  if (counter) counter->SetActive(offered);
  if (offered) {
    if (_completeNowButton) _click = _completeNowButton->onClick.Subscribe([this] { OnCompleteNowClicked(); });
    if (_rvCounterText) _rvCounterText->SetText(std::to_string(service->GetPlacementCounter(_placementId)));
  } else {
    _click.Reset();
  }
  for (const engine::Ref<engine::GameObject>& object : _objectsToHide)
    if (object) object->SetActive(offered ? false : _initialActiveStates[object.Get()]);
}

void RvPlacementQuestItem::OnCompleteNowClicked() {
  if (_inFlight) return;
  if (!OrvanePimentra::IsRewardedVideoAvailable()) {
    AdsLogger().LogWarning("Rewarded video is not available.", kTag);
    return;
  }
  const QuestSO* quest = _quest ? _quest->Quest() : nullptr;
  if (!quest) return;
  // Set before the coroutine starts: it may finish without suspending, and a flag set afterwards
  // would then never be cleared.
  _inFlight = true;
  // The callback gets the row as an argument and captures nothing, so it cannot reach a row that
  // was destroyed during the video.
  engine::Forget(WatchAsync(this, _placementId, quest->ID, [](RvPlacementQuestItem& row, bool watched) {
    row._inFlight = false;
    if (watched) row.OnWatched();
  }));
}

void RvPlacementQuestItem::OnWatched() {
  AdsLogger().LogWarning("Rewarded video completed.", kTag);
  // The grant finished and claimed the quest: the row only shows it.
  QuestItem* row = _quest.Get();
  if (row) {
    row->UpdateQuest();
    row->ShowClaimed();
  }
  // Invoked before the button is hidden: the screen's handler refreshes its rows, this one
  // included, and that could show the button again.
  OnRvWatchedToEnd.Invoke(row);
  if (_completeNowButton) _completeNowButton->GetGameObject().SetActive(false);
}

void RvPlacementQuestScreen::Start() {
  QuestManager* manager = QuestManager::Instance();
  const QuestScreen* screen = GetGameObject().GetComponent<QuestScreen>();
  QuestGroup* group = manager && screen ? manager->GetPoolGroup(screen->QuestType) : nullptr;
  // Without a timer Update does nothing, so the placement's data is not reset from this screen.
  if (!EnabledPlacements() || !group) return;
  // On the trusted clock: the device's clock could be moved on to reopen the videos.
  _timer = std::make_shared<Timer>(Realtime::UtcNow(), group->GetRemainingTime(), TIMER_TAG, 0);
  _timer->OnComplete([this](Timer& timer) { OnTimerComplete(timer); });
}

void RvPlacementQuestScreen::Update() {
  // Held while it runs: its completion drops it.
  if (std::shared_ptr<Timer> timer = _timer) timer->Update(Realtime::UtcNow());
}

void RvPlacementQuestScreen::SetQuestItems(const std::vector<QuestItem*>& items) {
  _questItems.clear();
  // The subscriptions to the previous rows go with the list, so a second call does not leave them
  // in it beside the new ones.
  _watched.clear();
  for (QuestItem* item : items) {
    _questItems.emplace_back(item);
    if (auto* rv = item ? item->GetGameObject().GetComponentInChildren<RvPlacementQuestItem>() : nullptr) {
      rv->SetPlacementId(_placementId);
      _watched.push_back(rv->OnRvWatchedToEnd.Subscribe([this](QuestItem* row) { OnRvWatched(row); }));
    }
  }
}

void RvPlacementQuestScreen::OnRvWatched(QuestItem*) { RefreshRows(); }

void RvPlacementQuestScreen::OnTimerComplete(Timer&) {
  // Once: the period's videos reopen at its end, and the next period's timer
  // starts with the screen's next opening.
  _timer.reset();
  // The reset comes before the refresh, so the rows read the new counter and availability.
  if (RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService())
    service->ResetPlacementData(_placementId);
  RefreshRows();
}

void RvPlacementQuestScreen::RefreshRows() {
  for (const engine::Ref<QuestItem>& row : _questItems)
    if (auto* rv = row ? row->GetGameObject().GetComponentInChildren<RvPlacementQuestItem>() : nullptr) rv->Refresh();
}
