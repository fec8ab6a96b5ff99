/*
 * Runs one pool's period and its payouts on top of saved values. CheckTimer compares the saved
 * start with the clock and, at the end of a period, moves the index, restarts the date, zeroes the
 * progress and clears the new list. TryClaimQuest pays from the current list and adds the reward
 * to the period's progress. SetupRewards has to run before claims, because it puts the currency
 * and amount on each quest.
 */
#include "game/meta/progression/quests/QuestGroup.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/data/records/ItemNames.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/data/records/TransactionLocation.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/quests/IQuestAnalytics.h"
#include "game/meta/progression/quests/QuestEvents.h"

QuestGroup::QuestGroup(::QuestGroupType type, std::vector<QuestGroupSO*> lists, Clock now)
    : GroupType(type), QuestGroups(std::move(lists)), _now(std::move(now)) {
  // Setup needs GroupType for its keys and the clock for the start date's default, so it runs once
  // the members are set.
  Setup();
}

std::string QuestGroup::TypeText() const { return std::string(engine::json::EnumToString(GroupType)); }

void QuestGroup::Setup() {
  const std::string type = TypeText();
  // The prefixes differ in their last underscore (CURRENT_START_DATE_Daily, CURRENT_INDEXDaily);
  // they are saved keys, so changing one loses the player's value.
  CurrentStartDate.emplace("CURRENT_START_DATE_" + type, _now(), true);
  CurrentIndex.emplace("CURRENT_INDEX" + type, 0, true);
  CurrentProgress.emplace("CURRENT_PROGRESS" + type, 0, true);
}

engine::TimeSpan QuestGroup::Period() const {
  return GroupType == ::QuestGroupType::Daily ? engine::TimeSpan(1, 0, 0, 0) : engine::TimeSpan(7, 0, 0, 0);
}

std::pair<const CurrencySO*, int32_t> QuestGroup::GetRewards() const {
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  const CurrencySO* diamonds = currencies ? currencies->Get(ItemNames::Diamonds) : nullptr;
  switch (GroupType) {
    case ::QuestGroupType::Daily: return {diamonds, RemoteConfigOrDefaults<GemsDailyQuestRewards>().Value};
    case ::QuestGroupType::Weekly: return {diamonds, RemoteConfigOrDefaults<GemsWeeklyQuestRewards>().Value};
  }
  return {diamonds, 1};
}

void QuestGroup::SetupRewards(const std::vector<std::string>& disabledQuestIds) {
  const auto [currency, amount] = GetRewards();
  for (QuestGroupSO* list : QuestGroups) {
    if (!list) continue;
    // Null entries go too, which lets the loops here and in GetCurrentMaxProgress use each quest
    // without a check.
    std::erase_if(list->Quests, [&](const QuestSO* quest) {
      return !quest || std::ranges::find(disabledQuestIds, quest->ID) != disabledQuestIds.end();
    });
    for (QuestSO* quest : list->Quests) {
      quest->RewardCurrency = currency;
      quest->Reward = amount;
    }
  }
}

QuestGroupSO* QuestGroup::GetCurrentGroup() {
  if (QuestGroups.empty()) return nullptr;
  // clamp needs an upper bound of at least 0, hence the empty check first. With three lists a
  // saved 5 reads as 2.
  const int32_t index = std::clamp<int32_t>(CurrentIndex->Value(), 0, static_cast<int32_t>(QuestGroups.size()) - 1);
  return QuestGroups[static_cast<size_t>(index)];
}

int32_t QuestGroup::GetCurrentMaxProgress() {
  const QuestGroupSO* list = GetCurrentGroup();
  // Counts the whole list, not only the quests picked from it: six quests at 5 make 30.
  int32_t sum = 0;
  if (list)
    for (const QuestSO* quest : list->Quests) sum += quest->Reward;
  return sum;
}

engine::DateTime QuestGroup::StartDate() {
  const engine::DateTime now = _now();
  if (CurrentStartDate->Value() > now) CurrentStartDate->SetValue(now);
  return CurrentStartDate->Value();
}

bool QuestGroup::CheckTimer() {
  const engine::TimeSpan elapsed = _now() - StartDate();
  // A daily period started at 10:00 and checked at 16:00 leaves 18 hours; exactly one day already
  // rolls over.
  if (elapsed < Period()) {
    remainingTimeSpan = Period() - elapsed;
    return false;
  }
  // One step is taken however many periods have passed, and the index moves before GetCurrentGroup
  // so that the new list is the one reset.
  AdvanceQuestGroup();
  CurrentStartDate->SetValue(_now());
  CurrentProgress->SetValue(0);
  if (QuestGroupSO* list = GetCurrentGroup()) {
    list->ResetData();
    if (!QuestEvents::OnQuestUpdate().Empty()) QuestEvents::OnQuestUpdate().Invoke(list->Quests, 0.0);
  }
  return true;
}

void QuestGroup::AdvanceQuestGroup() {
  const int32_t last = std::max<int32_t>(static_cast<int32_t>(QuestGroups.size()) - 1, 0);
  // Three lists go 0, 1, 2, 2; an empty pool stays at 0.
  CurrentIndex->SetValue(std::min(CurrentIndex->Value() + 1, last));
}

// Leaves CurrentIndex alone; going back to the first list takes ResetGroupProgressionIndex.
void QuestGroup::ResetAllGroups() {
  Setup();
  CurrentStartDate->SetValue(_now());
  CurrentProgress->SetValue(0);
  for (const QuestGroupSO* list : QuestGroups)
    if (list) list->ResetData();
}

bool QuestGroup::TryClaimQuest(const QuestSO& quest, engine::Vector3 origin) {
  QuestGroupSO* list = GetCurrentGroup();
  QuestSO* mine = list ? list->Find(quest.ID) : nullptr;
  // The claim is the one place a quest pays, so it pays only what was earned
  // and not yet paid, whoever asks and whether a popup shows it or not.
  if (!mine || !mine->IsCompleted() || mine->HasBeenClaimed()) return false;
  list->TryClaimQuest(*mine);
  if (mine->RewardCurrency)
    mine->RewardCurrency->Add(mine->Reward, engine::Vector2{origin.x, origin.y}, TransactionLocation::CompleteMissions);
  else
    engine::Log::Error("The quest " + mine->ID + " was claimed without a reward currency; nothing was paid.");
  // The flag (in the preferences) and the currency record go to disk in one step.
  if (CairnManager* cairn = CairnManager::Instance(); cairn && cairn->Data())
    if (!cairn->Data()->CommitNow())
      engine::Log::Error("The claim of quest " + mine->ID + " could not be written now; the next save pass retries.");
  QuestEvents::OnQuestClaimed().Invoke(origin, mine);
  if (IQuestAnalytics* analytics = IQuestAnalytics::Find()) analytics->QuestRewardClaimed(mine->ID);
  AddProgress(mine->Reward);
  // Sent after AddProgress, so a listener that reads the period's progress sees this reward
  // counted.
  QuestEvents::OnQuestUpdate().Invoke(std::vector<QuestSO*>{mine}, 0.0);
  if (auto* bus = NotificationEventExtensions::GetNotificationService()) bus->Notify(NotificationMeta::MissionCompleted);
  return true;
}

void QuestGroup::AdvanceOneDay() { CurrentStartDate->SetValue(StartDate() - engine::TimeSpan(1, 0, 0, 0)); }

void QuestGroup::AdvanceOneHour() { CurrentStartDate->SetValue(StartDate() - engine::TimeSpan(1, 0, 0)); }

void QuestGroup::SetToOneMinute(int32_t secs) {
  // For a daily pool and 5 seconds the start lies 23:59:55 back, which leaves 5 seconds.
  CurrentStartDate->SetValue(_now() - Period() + engine::TimeSpan(0, 0, secs));
}
