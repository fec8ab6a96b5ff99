#pragma once
// The quest system's authored content: the manager's values and its pools,
// each pool a sequence of quest lists by resource path, each list its quests
// by resource path. The catalogue owns what it loads; one quest named by two
// lists is one object.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/meta/progression/quests/QuestSO.h"

struct QuestPoolAsset {
  ::QuestGroupType GroupType = ::QuestGroupType::Daily;
  std::vector<std::string> QuestGroups;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("GroupType", &QuestPoolAsset::GroupType), Field("QuestGroups", &QuestPoolAsset::QuestGroups)};
  }
};

// The manager's authored values (the defaults are its construction's).
struct QuestManagerSettings {
  bool notificationsEnabled = true;
  std::string notificationPrefab;
  float notificationsVerticalPadding = 0;
  float notifyEveryCompletionPercentage = 0;
  float notificationsCooldownSecs = 0.3f;
  float notificationAppearDelay = 0.3f;
  int32_t questAmountToShow = 3;
  bool uniqueGoalType = false;
  std::vector<QuestPoolAsset> QuestPoolGroups;

  static constexpr const char* kAssetPath = "Quests/QuestManager.json";

  static constexpr auto Fields() {
    using S = QuestManagerSettings;
    using engine::json::Field;
    return std::tuple{Field("notificationsEnabled", &S::notificationsEnabled),
                      Field("notificationPrefab", &S::notificationPrefab),
                      Field("notificationsVerticalPadding", &S::notificationsVerticalPadding),
                      Field("notifyEveryCompletionPercentage", &S::notifyEveryCompletionPercentage),
                      Field("notificationsCooldownSecs", &S::notificationsCooldownSecs),
                      Field("notificationAppearDelay", &S::notificationAppearDelay),
                      Field("questAmountToShow", &S::questAmountToShow),
                      Field("uniqueGoalType", &S::uniqueGoalType),
                      Field("QuestPoolGroups", &S::QuestPoolGroups)};
  }
};

class QuestCatalogue {
 public:
  // The settings asset; the defaults, with an error, when it is missing or malformed.
  static QuestManagerSettings LoadSettings(const std::string& path = QuestManagerSettings::kAssetPath);
  // The list asset at the path with its quests ("Quests/Lists/Daily_A" reads
  // "Quests/Lists/Daily_A.json"); null, logged, when it cannot be read. A
  // quest that cannot be read is left out of its list, logged.
  QuestGroupSO* LoadList(const std::string& path);
  // Says at load what an author may have mistyped: a goal type that is none,
  // a stored tag that is not its goal type's, a target its table lacks (it
  // counts as 0, a real value of some tables). The definition is kept as it is.
  static void CheckDefinition(const QuestSO& quest, const std::string& path);

 private:
  QuestSO* LoadQuest(const std::string& path);

  std::map<std::string, std::unique_ptr<QuestSO>> _quests;
  std::map<std::string, std::unique_ptr<QuestGroupSO>> _lists;
};
