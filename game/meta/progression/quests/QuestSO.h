#pragma once
// One quest definition: which game fact advances it (its goal type, maybe
// narrowed by a sub-type), how much progress it needs, its description and
// what it pays. Its state (progress, claimed, notified) lives in the device
// preferences under keys prefixed by its id, read afresh on every query from
// the preferences' memory.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "game/meta/progression/quests/QuestExtensionPoints.h"
#include "game/meta/progression/quests/QuestGroupType.h"

class CurrencySO;
class QuestGoalTypeTag;

class QuestSO {
 public:
  QuestSO() = default;
  QuestSO(const QuestSO&) = delete;
  QuestSO& operator=(const QuestSO&) = delete;

  // The definition's resource name: sorting and messages.
  std::string AssetName;

  std::string ID;
  // The tag hash of GoalType, stored with the definition; reports match the tag.
  int32_t GoalTag = 0;
  std::string GoalType;
  std::string GoalTarget;
  bool UseID = false;
  std::string GoalID;
  int32_t GoalAmount = 0;
  std::string Description;
  // Set by the quest's pool at initialisation, never authored.
  const CurrencySO* RewardCurrency = nullptr;
  int32_t Reward = 0;
  std::vector<std::unique_ptr<IQuestCondition>> _questConditions;
  std::unique_ptr<QuestDescriptionProvider> _descriptionProvider;
  std::vector<std::unique_ptr<IQuestNotificationValidator>> _validators;
  std::vector<std::unique_ptr<IFailedToValidateHandler>> _failedValidationHandlers;

  // "-none-" and the goal-type names sorted, for authoring.
  static const std::vector<std::string>& GoalTypeList();

  bool IsEntityGoal() const;
  bool IsCollectableGoal() const;
  bool IsActionGoal() const;
  bool HasSubType() const { return IsEntityGoal() || IsCollectableGoal() || IsActionGoal() || UseID; }
  bool ShouldShowGoalTarget() const { return IsEntityGoal() || IsCollectableGoal() || IsActionGoal(); }
  bool ShouldBeValidated() const { return !_validators.empty(); }

  int32_t GetProgression() const;
  // Progress + amount, clamped to 0..GoalAmount, written at once. Worked out
  // in 64 bits: a huge currency gain must not wrap into a negative progress.
  void AddProgression(int64_t amount) const;
  bool IsCompleted() const { return GetProgression() >= GoalAmount; }
  bool HasBeenClaimed() const;
  void ClaimReward() const;
  bool HasBeenNotified() const;
  void SetQuestNotified() const;
  // Progress, claim and notified flag back to 0.
  void ResetProgression() const;
  // Progress and notified flag back to 0 unless the quest is claimed.
  void ResetProgressionOnly() const;

  // The entity, action or item value named by GoalTarget, the tag hash of
  // GoalID for a UseID quest, else -1; a name the table lacks gives 0.
  int32_t GetQuestSubType() const;
  // What keeps picked quests distinct.
  std::string GetQuestUniqueTag() const;

  bool CheckConditions() const;
  bool Validate(int32_t amount) const;
  void OnFailedValidation();

  // The provider's text; "Error" (logged) when it fails or is missing.
  std::string GetQuestFormattedDescription() const;
  // The member names of the quest's sub-type family, sorted (empty for others).
  std::vector<std::string> GetGoalTargetList() const;

  // The preference keys, made again only when the id changed: every report
  // reads and writes them.
  const std::string& ProgressKey() const { return Keys().progress; }
  const std::string& ClaimedKey() const { return Keys().claimed; }
  const std::string& NotifiedKey() const { return Keys().notified; }

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ID", &QuestSO::ID),
                      Field("GoalTag", &QuestSO::GoalTag),
                      Field("GoalType", &QuestSO::GoalType),
                      Field("GoalTarget", &QuestSO::GoalTarget),
                      Field("UseID", &QuestSO::UseID),
                      Field("GoalID", &QuestSO::GoalID),
                      Field("GoalAmount", &QuestSO::GoalAmount),
                      Field("Description", &QuestSO::Description),
                      Field("_questConditions", &QuestSO::_questConditions),
                      Field("_descriptionProvider", &QuestSO::_descriptionProvider),
                      Field("_validators", &QuestSO::_validators),
                      Field("_failedValidationHandlers", &QuestSO::_failedValidationHandlers)};
  }

 private:
  struct PreferenceKeys {
    std::string id, progress, claimed, notified;
  };
  const PreferenceKeys& Keys() const;
  mutable PreferenceKeys _keys;
};

// A quest list: authored in the pools, or made at run time for an active
// list; either way it holds quests it does not own.
class QuestGroupSO {
 public:
  ::QuestGroupType QuestGroupType = ::QuestGroupType::Daily;
  std::vector<QuestSO*> Quests;
  std::string ID;

  // Advances every quest of the list that the report matches (goal tag, then
  // a sub-type of -1 or equal to the report's) and returns them in list order.
  std::vector<QuestSO*> AddQuestProgress(const QuestGoalTypeTag& goalType, int32_t amount, int32_t subType) const;
  // The first quest with that id, when it exists, is claimed.
  bool TryClaimQuest(const QuestSO& quest) const;
  QuestSO* Find(std::string_view id) const;
  float GetGroupProgression() const;
  int32_t GetGroupCurrentProgression() const;
  int32_t GetGroupMaxProgression() const;
  void ResetData() const;
};
