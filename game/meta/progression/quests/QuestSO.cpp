/*
 * Turns reports of game events into stored quest progress and answers questions about a quest's
 * state. A report enters at AddQuestProgress of a group, which picks the matching quests by goal
 * tag and sub-type, puts the amount to their validators and adds the result to their progress.
 * Progress, claimed and notified values are read from and written to the preferences, not kept in
 * the objects, so two quest objects with the same id share one state and the methods that change
 * it can be const.
 */
#include "game/meta/progression/quests/QuestSO.h"

#include <algorithm>
#include <exception>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/text/TextHash.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/quests/IQuestAnalytics.h"
#include "game/meta/progression/quests/QuestGoalType.h"

IQuestAnalytics* IQuestAnalytics::Find() { return ContextLookup::Find<IQuestAnalytics>(); }

const std::vector<std::string>& QuestSO::GoalTypeList() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names;
    for (const QuestGoalTypeTag* tag : QuestGoalType::All()) names.emplace_back(tag->Name());
    std::ranges::sort(names);
    // Inserted after the sort so that it stays first whatever the tags are called.
    names.insert(names.begin(), "-none-");
    return names;
  }();
  return list;
}

const QuestSO::PreferenceKeys& QuestSO::Keys() const {
  // The empty check covers the first call for a quest without an id: both ids are then empty
  // strings and would compare as equal before the keys exist. A changed ID leads to different
  // keys, so the quest then reads other stored values.
  if (_keys.id != ID || _keys.progress.empty())
    _keys = {ID, ID + "_CURRENT_PROGRESS", ID + "_IS_CLAIMED", ID + "_HAS_BEEN_NOTIFIED"};
  return _keys;
}

// UseID overrides the goal type here and in the two tests below, so a quest belongs to at most one
// sub-type family.
bool QuestSO::IsEntityGoal() const {
  return !UseID && (GoalType == "EntityDestroy" || GoalType == "EntitySpawn" || GoalType == "EntityUpgrade");
}

bool QuestSO::IsCollectableGoal() const { return !UseID && (GoalType == "ItemConsume" || GoalType == "ItemCollect"); }

bool QuestSO::IsActionGoal() const { return !UseID && GoalType == "RepeatAction"; }

int32_t QuestSO::GetProgression() const { return engine::Preferences::GetInt(ProgressKey(), 0); }

void QuestSO::AddProgression(int64_t amount) const {
  // With a goal of 10 and a progress of 8, adding 5 stores 10 and adding -20 stores 0. The max
  // keeps the upper bound from falling below the lower one when GoalAmount is negative, which
  // clamp does not allow.
  const int64_t next = std::clamp<int64_t>(int64_t{GetProgression()} + amount, 0, std::max(GoalAmount, 0));
  engine::Preferences::SetInt(ProgressKey(), static_cast<int32_t>(next));
}

bool QuestSO::HasBeenClaimed() const { return engine::Preferences::GetInt(ClaimedKey(), 0) == 1; }

// Sets the flag and nothing else; no reward is paid here.
void QuestSO::ClaimReward() const { engine::Preferences::SetInt(ClaimedKey(), 1); }

bool QuestSO::HasBeenNotified() const { return engine::Preferences::GetInt(NotifiedKey(), 0) == 1; }

void QuestSO::SetQuestNotified() const { engine::Preferences::SetInt(NotifiedKey(), 1); }

void QuestSO::ResetProgression() const {
  engine::Preferences::SetInt(ProgressKey(), 0);
  engine::Preferences::SetInt(ClaimedKey(), 0);
  engine::Preferences::SetInt(NotifiedKey(), 0);
}

void QuestSO::ResetProgressionOnly() const {
  // A claimed quest keeps its progress, so it still shows as complete after this reset.
  if (HasBeenClaimed()) return;
  engine::Preferences::SetInt(ProgressKey(), 0);
  engine::Preferences::SetInt(NotifiedKey(), 0);
}

int32_t QuestSO::GetQuestSubType() const {
  if (IsEntityGoal()) return ClassUtil::GetStaticValue(QuestGoalEntityType::Table(), GoalTarget);
  if (IsActionGoal()) return ClassUtil::GetStaticValue(QuestGoalActionType::Table(), GoalTarget);
  if (IsCollectableGoal()) return ClassUtil::GetStaticValue(ItemNamesTable(), GoalTarget);
  // A report reaches a UseID quest when its sub-type is the hash of this same string.
  if (UseID) return engine::TextHash(GoalID);
  return -1;
}

std::string QuestSO::GetQuestUniqueTag() const {
  if (UseID) return GoalID;
  // Two quests with the same goal type and target get the same tag even when their amounts differ.
  if (ShouldShowGoalTarget()) return GoalType + ":" + GoalTarget;
  return GoalType;
}

bool QuestSO::CheckConditions() const {
  // An empty slot counts as met, and so does an empty list.
  return std::ranges::all_of(_questConditions, [this](const auto& c) { return !c || c->CheckCondition(*this); });
}

bool QuestSO::Validate(int32_t amount) const {
  return std::ranges::all_of(_validators, [amount](const auto& v) { return !v || v->Validate(amount); });
}

void QuestSO::OnFailedValidation() {
  for (const auto& handler : _failedValidationHandlers)
    if (handler) handler->OnFailedToValidate(*this);
}

std::string QuestSO::GetQuestFormattedDescription() const {
  try {
    // Thrown so that a missing provider takes the same path as a failing one: logged below and
    // shown as "Error".
    if (!_descriptionProvider) throw std::runtime_error("the quest has no description provider");
    return _descriptionProvider->GetDescription(*this);
  } catch (const std::exception& failure) {
    engine::Log::Error("[QuestSO] Error while getting description for quest " + AssetName + " : " + failure.what());
    return "Error";
  }
}

std::vector<std::string> QuestSO::GetGoalTargetList() const {
  std::vector<std::string> names;
  if (IsEntityGoal()) names = ClassUtil::GetProperties(QuestGoalEntityType::Table());
  else if (IsCollectableGoal()) names = ClassUtil::GetProperties(ItemNamesTable());
  else if (IsActionGoal()) names = ClassUtil::GetProperties(QuestGoalActionType::Table());
  std::ranges::sort(names);
  return names;
}

std::vector<QuestSO*> QuestGroupSO::AddQuestProgress(const QuestGoalTypeTag& goalType, int32_t amount,
                                                     int32_t subType) const {
  std::vector<QuestSO*> touched;
  for (QuestSO* quest : Quests) {
    // Matching goes by the stored GoalTag, while the sub-type below is worked out from the
    // GoalType string, so the two fields have to name the same goal.
    if (!quest || quest->GoalTag != goalType.Tag()) continue;
    const int32_t questSubType = quest->GetQuestSubType();
    // A quest whose sub-type is -1 takes the report whatever its sub-type.
    if (questSubType != -1 && questSubType != subType) continue;
    const int32_t before = quest->GetProgression();
    // Each quest weighs the report's own amount: a validator's accepted "1"
    // stays with its quest, and a refused report adds nothing once its
    // handlers ran (the refusal is what the handlers answer).
    int32_t added = amount;
    if (quest->ShouldBeValidated()) {
      if (quest->Validate(amount)) {
        added = 1;
      } else {
        quest->OnFailedValidation();
        added = 0;
      }
    }
    quest->AddProgression(added);
    // Only the report that crosses the goal is announced: with a goal of 10, going from 8 to 10
    // counts and a further report at 10 does not. A goal of 0 is never announced, as no progress
    // lies below it.
    if (before < quest->GoalAmount && quest->GetProgression() >= quest->GoalAmount)
      if (IQuestAnalytics* analytics = IQuestAnalytics::Find()) analytics->QuestCompleted(quest->ID, QuestGroupType);
    // Refused reports and quests already at their goal are returned too, so being in the list does
    // not mean that progress changed.
    touched.push_back(quest);
  }
  return touched;
}

QuestSO* QuestGroupSO::Find(std::string_view id) const {
  auto found = std::ranges::find_if(Quests, [id](const QuestSO* q) { return q && q->ID == id; });
  return found == Quests.end() ? nullptr : *found;
}

bool QuestGroupSO::TryClaimQuest(const QuestSO& quest) const {
  // Looked up by id, so the quest passed in may be a different object from the one in this list.
  QuestSO* mine = Find(quest.ID);
  if (!mine) return false;
  mine->ClaimReward();
  // True says that the list holds the quest; it is also the answer when the claimed flag was set
  // before.
  return true;
}

int32_t QuestGroupSO::GetGroupCurrentProgression() const {
  int32_t sum = 0;
  for (const QuestSO* quest : Quests)
    if (quest) sum += quest->GetProgression();
  return sum;
}

int32_t QuestGroupSO::GetGroupMaxProgression() const {
  int32_t sum = 0;
  for (const QuestSO* quest : Quests)
    if (quest) sum += quest->GoalAmount;
  return sum;
}

// The share is weighted by amount, not by quest: a finished quest of 10 beside an untouched one of
// 90 gives 0.1, not 0.5. A list without quests gives 0 instead of dividing by zero.
float QuestGroupSO::GetGroupProgression() const {
  const int32_t max = GetGroupMaxProgression();
  return max == 0 ? 0.0f : static_cast<float>(GetGroupCurrentProgression()) / static_cast<float>(max);
}

// The reset reaches each quest's stored values, so other lists holding the same ids see it as
// well.
void QuestGroupSO::ResetData() const {
  for (const QuestSO* quest : Quests)
    if (quest) quest->ResetProgression();
}
