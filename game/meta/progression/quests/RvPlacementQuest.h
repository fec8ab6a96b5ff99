#pragma once
// The quest screens' complete-now videos (placements "quest_completion_daily"
// and "quest_completion_weekly"): a row whose quest is far enough along
// offers to finish and claim it for one rewarded video, a limited number of
// times per quest period. The screen reopens its placement when the period
// ends, on the trusted clock like every placement time: a device clock moved
// forward reopens nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/progression/quests/IQuestRowsWatcher.h"

class QuestItem;
class QuestScreen;
class Timer;

class RvPlacementQuestItem final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _rvCounterText;  // inside a parent shown with the offer
  engine::Ref<engine::Button> _completeNowButton;
  std::vector<engine::Ref<engine::GameObject>> _objectsToHide;

  QuestItem* Quest() const { return _quest.Get(); }
  void SetPlacementId(std::string placementId) { _placementId = std::move(placementId); }
  void Refresh();
  void OnCompleteNowClicked();
  bool IsShowInFlight() const { return _inFlight; }
  // Raised after a video finished and claimed the row's quest.
  engine::Event<QuestItem*> OnRvWatchedToEnd;

 protected:
  void Start() override;

 private:
  void OnWatched();

  std::string _placementId;
  engine::Ref<QuestItem> _quest;
  std::map<engine::GameObject*, bool> _initialActiveStates;
  engine::Subscription _click;
  bool _inFlight = false;
};

class RvPlacementQuestScreen final : public engine::Behaviour, public IQuestRowsWatcher {
 public:
  static constexpr const char* TIMER_TAG = "QuestTimer";
  // Set by the template.
  std::string _placementId;

  // Called by the quest screen once its rows are filled.
  void SetQuestItems(const std::vector<QuestItem*>& items) override;
  void OnRvWatched(QuestItem* row);
  void OnTimerComplete(Timer& timer);

 protected:
  void Start() override;
  void Update() override;

 private:
  void RefreshRows();

  std::vector<engine::Ref<QuestItem>> _questItems;
  std::vector<engine::Subscription> _watched;
  std::shared_ptr<Timer> _timer;
};
