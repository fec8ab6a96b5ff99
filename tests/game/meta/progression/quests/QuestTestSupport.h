#pragma once
// A game context for the quests' tests (records, currencies, the event bus),
// a trusted clock the test sets, quests made in code, a recording analytics
// sink, and a manager wired to daily and weekly pools of the test's lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/random/Random.h"
#include "game/data/records/CollectionRecords.h"
#include "game/kernel/Interfaces.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/meta/progression/quests/IQuestAnalytics.h"
#include "game/meta/progression/quests/QuestGoalType.h"
#include "game/meta/progression/quests/QuestGroup.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestConditions.h"
#include "game/meta/progression/quests/QuestValidators.h"
#include "game/core/ads/IAdPlacements.h"

namespace quest_test {

// The analytics calls, as text lines ("completed daily_a Daily").
class RecordingQuestAnalytics final : public Interfaces::IService, public IQuestAnalytics {
 public:
  std::string Name() const override { return "RecordingQuestAnalytics"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void QuestCompleted(const std::string& id, QuestGroupType type) override {
    lines.push_back("completed " + id + " " + std::string(engine::json::EnumToString(type)));
  }
  void QuestRewardClaimed(const std::string& id) override { lines.push_back("claimed " + id); }
  void QuestFeatureUnlocked() override { lines.push_back("unlocked"); }
  void QuestInitialized(QuestGroup& group) override {
    lines.push_back("initialized " + std::string(engine::json::EnumToString(group.GroupType)));
  }
  std::vector<std::string> lines;
};

// The interstitials asked for, as "trigger checkExcludedWaves" lines; none is shown.
class RecordingAds final : public Interfaces::IService, public IAdPlacements {
 public:
  std::string Name() const override { return "RecordingAds"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  engine::Task<> ShowInterstitialAsync(std::string triggerId, std::function<void(bool)> onDone,
                                       bool checkExcludedWaves) override {
    interstitials.push_back(triggerId + (checkExcludedWaves ? " true" : " false"));
    if (onDone) onDone(false);
    co_return;
  }
  engine::Task<bool> ShowRewardedAsync(std::string) override { co_return false; }
  std::vector<std::string> interstitials;
};

inline engine::DateTime At(int day, int hour, int minute = 0, int second = 0) {
  return engine::DateTime(2026, 3, day, hour, minute, second, engine::DateTimeKind::Utc);
}

class QuestTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    engine::Random::InitState(7);
    moreServices = [this](Services::ServiceLocator& services) {
      auto sink = std::make_unique<RecordingQuestAnalytics>();
      analytics = sink.get();
      services.Add(std::move(sink));
      auto recordingAds = std::make_unique<RecordingAds>();
      ads = recordingAds.get();
      services.Add(std::move(recordingAds));
    };
    Boot();
  }

  QuestGroup::Clock Clock() {
    return [this] { return now; };
  }
  // A quest of that goal type (its stored tag that of the name), or narrowed by a target or an id.
  QuestSO& Quest(const std::string& id, const std::string& goalType, int32_t amount, const std::string& target = "",
                 const std::string& useId = "") {
    auto quest = std::make_unique<QuestSO>();
    quest->ID = id;
    quest->AssetName = id;
    quest->GoalType = goalType;
    quest->GoalTag = QuestGoalType::Find(goalType)->Tag();
    quest->GoalTarget = target;
    quest->UseID = !useId.empty();
    quest->GoalID = useId;
    quest->GoalAmount = amount;
    quest->Description = "quest_win_levels";
    quest->_descriptionProvider = std::make_unique<QuestDescriptionProvider>();
    quests.push_back(std::move(quest));
    return *quests.back();
  }
  QuestGroupSO& List(QuestGroupType type, std::vector<QuestSO*> members) {
    auto list = std::make_unique<QuestGroupSO>();
    list->QuestGroupType = type;
    list->Quests = std::move(members);
    lists.push_back(std::move(list));
    return *lists.back();
  }
  // A streak quest: a report of at least 1 adds 1, a refused one sets it back.
  static void MakeStreak(QuestSO& quest) {
    auto minimum = std::make_unique<MinimumValidator>();
    minimum->Minimum = 1;
    quest._validators.push_back(std::move(minimum));
    quest._failedValidationHandlers.push_back(std::make_unique<ResetProgressionOnly>());
  }

  // A manager over a daily and a weekly pool of the given list sequences.
  QuestManager& Manager(std::vector<QuestGroupSO*> daily, std::vector<QuestGroupSO*> weekly,
                        QuestManagerSettings settings = {}) {
    manager = engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
    manager->utcNow = Clock();
    std::vector<QuestGroup> pools;
    pools.emplace_back(QuestGroupType::Daily, std::move(daily), Clock());
    pools.emplace_back(QuestGroupType::Weekly, std::move(weekly), Clock());
    manager->Configure(settings, std::move(pools));
    return *manager;
  }
  void UnlockMissions() { cairn->GetData<UIUnlockSave>()->UIAsset["MissionsUnlockDisplay"] = true; }
  void LockMissions() { cairn->GetData<UIUnlockSave>()->UIAsset.erase("MissionsUnlockDisplay"); }
  const CurrencySO& Diamonds() { return *currencies->Get(ItemNames::Diamonds); }
  void Post(const NotificationEvent& event, NotificationEventData payload = {}) {
    BaseGameContext::Get<NotificationService>()->Notify(event, std::move(payload));
  }

  engine::DateTime now = At(10, 10);
  RecordingQuestAnalytics* analytics = nullptr;
  RecordingAds* ads = nullptr;
  QuestManager* manager = nullptr;
  std::vector<std::unique_ptr<QuestSO>> quests;
  std::vector<std::unique_ptr<QuestGroupSO>> lists;
};

}  // namespace quest_test
