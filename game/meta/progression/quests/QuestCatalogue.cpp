/*
 * Turns quest JSON assets into shared objects. LoadList reads a list by path and fetches each
 * named quest through LoadQuest, which checks a new definition and files it by path; both look in
 * their map first, so a second request returns the same pointer without reading. Those pointers
 * stay valid as long as the catalogue does, since the maps hold the objects by unique_ptr and
 * nothing here erases them. A failed read is not remembered, so the next request tries again.
 */
#include "game/meta/progression/quests/QuestCatalogue.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/text/TextHash.h"
#include "game/meta/progression/quests/QuestGoalType.h"
#include "game/meta/progression/quests/QuestValidators.h"

namespace {

struct QuestGroupAsset {
  ::QuestGroupType QuestGroupType = ::QuestGroupType::Daily;
  std::string ID;
  std::vector<std::string> Quests;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("QuestGroupType", &QuestGroupAsset::QuestGroupType), Field("ID", &QuestGroupAsset::ID),
                      Field("Quests", &QuestGroupAsset::Quests)};
  }
};

// Reads the asset into `value`; false, logged, when it is missing or is not one JSON object.
template <class T>
bool Read(const std::string& path, T& value) {
  std::optional<std::string> text = engine::Resources::ReadText(path);
  if (!text) return false;
  std::string error;
  std::optional<engine::json::Json> json = engine::json::Parse(*text, &error);
  if (!json || !json->is_object()) {
    engine::Log::Error("The quest asset " + path + " is not a JSON object" + (error.empty() ? "" : ": " + error));
    return false;
  }
  // Populate's result is ignored and only logging is asked for, so an object with an unsuitable
  // field still counts as read.
  engine::json::ReadOptions options;
  options.log = true;
  (void)engine::json::Populate(*json, value, options);
  return true;
}

std::string WithExtension(const std::string& path) { return path.ends_with(".json") ? path : path + ".json"; }

}  // namespace

QuestManagerSettings QuestCatalogue::LoadSettings(const std::string& path) {
  QuestManagerSettings settings;
  if (!Read(path, settings)) {
    engine::Log::Error("The quest settings " + path + " could not be read; the quests have no pools.");
    return QuestManagerSettings{};
  }
  return settings;
}

QuestSO* QuestCatalogue::LoadQuest(const std::string& path) {
  if (auto found = _quests.find(path); found != _quests.end()) return found->second.get();
  // A definition holds polymorphic parts, so their types are registered before it is read.
  QuestTypes::RegisterAll();
  auto quest = std::make_unique<QuestSO>();
  if (!Read(WithExtension(path), *quest)) return nullptr;
  // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole path becomes the
  // name; "Quests/Lists/Daily_A" gives "Daily_A".
  quest->AssetName = path.substr(path.find_last_of('/') + 1);
  CheckDefinition(*quest, path);
  return _quests.emplace(path, std::move(quest)).first->second.get();
}

void QuestCatalogue::CheckDefinition(const QuestSO& quest, const std::string& path) {
  const QuestGoalTypeTag* named = QuestGoalType::Find(quest.GoalType);
  if (!named)
    engine::Log::Error("The quest " + path + " names no goal type: \"" + quest.GoalType + "\".");
  else if (named->Tag() != quest.GoalTag)
    engine::Log::Warning("The quest " + path + " stores the tag " + std::to_string(quest.GoalTag) + ", not the tag " +
                         std::to_string(named->Tag()) + " of \"" + quest.GoalType + "\"; the stored tag counts.");
  if (quest.ShouldShowGoalTarget()) {
    const QuestSubTypeTable table = quest.IsEntityGoal()   ? QuestGoalEntityType::Table()
                                    : quest.IsActionGoal() ? QuestGoalActionType::Table()
                                                            : ItemNamesTable();
    // Asks whether the name exists, because the 0 of GetStaticValue could not tell a missing name
    // from a member whose value is 0.
    if (!ClassUtil::HasStaticValue(table, quest.GoalTarget))
      engine::Log::Error("The quest " + path + " targets \"" + quest.GoalTarget +
                         "\", which its goal type does not know; it counts as 0.");
  }
}

QuestGroupSO* QuestCatalogue::LoadList(const std::string& path) {
  if (auto found = _lists.find(path); found != _lists.end()) return found->second.get();
  QuestGroupAsset asset;
  if (!Read(WithExtension(path), asset)) return nullptr;
  auto list = std::make_unique<QuestGroupSO>();
  list->QuestGroupType = asset.QuestGroupType;
  list->ID = asset.ID;
  // An unreadable quest is skipped but the shortened list is still cached, so that quest is not
  // tried again through this path.
  for (const std::string& questPath : asset.Quests)
    if (QuestSO* quest = LoadQuest(questPath)) list->Quests.push_back(quest);
  return _lists.emplace(path, std::move(list)).first->second.get();
}
