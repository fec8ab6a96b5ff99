#pragma once
// The pool of quest lists of one period type: one list is current at a time;
// a period (one day, or seven) runs from its start until the first check at
// or after its end, which moves on to the next list (the last one serves
// again for good), resets that list's quests and starts a new period from
// that moment. Index, start and the rewards claimed in the period live in
// the device preferences.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "game/data/SavedValues.h"
#include "game/meta/progression/quests/QuestSO.h"

class CurrencySO;

class QuestGroup {
 public:
  // The trusted UTC time.
  using Clock = std::function<engine::DateTime()>;

  QuestGroup(::QuestGroupType type, std::vector<QuestGroupSO*> lists, Clock now);

  ::QuestGroupType GroupType;
  std::vector<QuestGroupSO*> QuestGroups;

  // The saved values for the group's type, read afresh from the store.
  void Setup();
  // Diamonds, and the remote daily (5) or weekly (20) amount.
  std::pair<const CurrencySO*, int32_t> GetRewards() const;
  // Drops the remotely disabled quests from every list, then sets what each pays.
  void SetupRewards(const std::vector<std::string>& disabledQuestIds);

  // The list at the saved index (a saved index past the lists reads as the
  // last); null without lists.
  QuestGroupSO* GetCurrentGroup();
  int32_t GetCurrentMaxProgress();
  int32_t GetCurrentProgress() { return CurrentProgress->Value(); }
  void AddProgress(int32_t amount) { CurrentProgress->SetValue(CurrentProgress->Value() + amount); }

  // True when the period rolled over in this call.
  bool CheckTimer();
  void AdvanceQuestGroup();
  void ResetAllGroups();
  void ResetGroupProgressionIndex() { CurrentIndex->SetValue(0); }

  // Claims a complete, unclaimed quest of the current list and pays its
  // reward in the claim itself, once, flying it from the origin's screen
  // position; false, with nothing changed or posted, for any other quest.
  bool TryClaimQuest(const QuestSO& quest, engine::Vector3 origin);

  // Time left in the period as of the last check (zero before the first).
  engine::TimeSpan GetRemainingTime() const { return remainingTimeSpan; }
  engine::TimeSpan Period() const;

  void AdvanceOneDay();
  void AdvanceOneHour();
  // The period ends `secs` seconds from now.
  void SetToOneMinute(int32_t secs);

 private:
  std::string TypeText() const;
  // The saved start; one in the future (a clock that went back) counts from now.
  engine::DateTime StartDate();

  std::optional<SavedInt> CurrentIndex;
  std::optional<SavedInt> CurrentProgress;
  std::optional<SavedDateTime> CurrentStartDate;
  engine::TimeSpan remainingTimeSpan;
  Clock _now;
};
