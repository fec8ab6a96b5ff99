/*
 * Defines the goal tags and the sub-type tables that turn authored names into numbers. Each tag
 * hashes its own name, and Find walks All to get from a name back to its tag. The Table functions
 * return spans over static rows, which stay valid after the call, and ClassUtil searches such a
 * span by exact name. A new goal needs its extern declaration, its macro line, an entry in All and
 * a larger array size.
 */
#include "game/meta/progression/quests/QuestGoalType.h"

#include <algorithm>

#include "engine/text/TextHash.h"
#include "game/data/records/ItemNames.h"

// Only a view of the name is kept, so the text must outlive the tag; the macro below passes string
// literals, which do.
QuestGoalTypeTag::QuestGoalTypeTag(std::string_view name) : id(engine::TextHash(name)), _name(name) {}

namespace QuestGoalType {

// One token gives both the constant's identifier and the hashed text, so renaming a goal changes
// its tag, and definitions stored with the old tag stop matching.
#define BRASSMOOR_QUEST_GOAL(name) const QuestGoalTypeTag name{#name};
BRASSMOOR_QUEST_GOAL(WinWithoutDamage)
BRASSMOOR_QUEST_GOAL(WinUsingOnlyGear1Speed)
BRASSMOOR_QUEST_GOAL(WinUsingOnlyGear2Speed)
BRASSMOOR_QUEST_GOAL(ItemCollect)
BRASSMOOR_QUEST_GOAL(ItemConsume)
BRASSMOOR_QUEST_GOAL(LevelsWon)
BRASSMOOR_QUEST_GOAL(LevelUnlock)
BRASSMOOR_QUEST_GOAL(EntitySpawn)
BRASSMOOR_QUEST_GOAL(EntityUpgrade)
BRASSMOOR_QUEST_GOAL(EntityDestroy)
BRASSMOOR_QUEST_GOAL(RepeatAction)
BRASSMOOR_QUEST_GOAL(WaveFinished)
BRASSMOOR_QUEST_GOAL(EntityDestroyBossLevel)
BRASSMOOR_QUEST_GOAL(WatchRV)
BRASSMOOR_QUEST_GOAL(SkillTreeUpgrade)
BRASSMOOR_QUEST_GOAL(GearSummoned)
BRASSMOOR_QUEST_GOAL(CommonGearSummoned)
BRASSMOOR_QUEST_GOAL(UncommonGearSummoned)
BRASSMOOR_QUEST_GOAL(RareGearSummoned)
BRASSMOOR_QUEST_GOAL(EpicGearSummoned)
BRASSMOOR_QUEST_GOAL(LegendaryGearSummoned)
BRASSMOOR_QUEST_GOAL(x10Used)
BRASSMOOR_QUEST_GOAL(ActivateBlessing)
BRASSMOOR_QUEST_GOAL(MissionCompleted)
BRASSMOOR_QUEST_GOAL(GearLevelUp)
BRASSMOOR_QUEST_GOAL(GearRankUp)
BRASSMOOR_QUEST_GOAL(GearSacrifice)
BRASSMOOR_QUEST_GOAL(DummySacrifice)
BRASSMOOR_QUEST_GOAL(Revive)
#undef BRASSMOOR_QUEST_GOAL

const std::array<const QuestGoalTypeTag*, 29>& All() {
  // The size is written out: with an entry left off, the last element would be a null pointer,
  // which Find would dereference.
  static const std::array<const QuestGoalTypeTag*, 29> all{
      &WinWithoutDamage,      &WinUsingOnlyGear1Speed, &WinUsingOnlyGear2Speed, &ItemCollect,
      &ItemConsume,           &LevelsWon,              &LevelUnlock,            &EntitySpawn,
      &EntityUpgrade,         &EntityDestroy,          &RepeatAction,           &WaveFinished,
      &EntityDestroyBossLevel, &WatchRV,               &SkillTreeUpgrade,       &GearSummoned,
      &CommonGearSummoned,    &UncommonGearSummoned,   &RareGearSummoned,       &EpicGearSummoned,
      &LegendaryGearSummoned, &x10Used,                &ActivateBlessing,       &MissionCompleted,
      &GearLevelUp,           &GearRankUp,             &GearSacrifice,          &DummySacrifice,
      &Revive};
  return all;
}

const QuestGoalTypeTag* Find(std::string_view name) {
  for (const QuestGoalTypeTag* tag : All())
    if (tag->Name() == name) return tag;
  return nullptr;
}

}  // namespace QuestGoalType

namespace {
using Row = std::pair<std::string_view, int32_t>;
}  // namespace

QuestSubTypeTable QuestGoalEntityType::Table() {
  static constexpr Row rows[] = {{"Brute", Brute}, {"Grunt", Grunt},         {"Ranger", Ranger}, {"Special", Special},
                                 {"Boss", Boss},   {"Boomerang", Boomerang}, {"Rock", Rock},     {"Gear", Gear},
                                 {"Troop", Troop}, {"Any", Any}};
  return rows;
}

QuestSubTypeTable QuestGoalActionType::Table() {
  static constexpr Row rows[] = {{"ReRoll", ReRoll},           {"MergeGears", MergeGears},
                                 {"PlaceGears", PlaceGears},   {"EarnStars", EarnStars},
                                 {"UnlockGears", UnlockGears}, {"ClaimFreebie", ClaimFreebie},
                                 {"LaunchTheGame", LaunchTheGame}, {"PlayDayInARow", PlayDayInARow}};
  return rows;
}

QuestSubTypeTable QuestGoalCollectableType::Table() {
  static constexpr Row rows[] = {{"CoinCurrency", CoinCurrency},
                                 {"BlueCurrency", BlueCurrency},
                                 {"GreenCurrency", GreenCurrency},
                                 {"GemsCurrency", GemsCurrency},
                                 {"Any", Any}};
  return rows;
}

QuestSubTypeTable ItemNamesTable() {
  // Built on the first call and kept, since the returned span points into this vector.
  static const std::vector<Row> rows = [] {
    std::vector<Row> all;
    // EnumNames pairs hold the value first, while rows hold the name first.
    for (const auto& [value, name] : engine::json::EnumNames<ItemNames>::values)
      all.emplace_back(name, static_cast<int32_t>(value));
    return all;
  }();
  return rows;
}

namespace ClassUtil {

std::vector<std::string> GetProperties(QuestSubTypeTable table) {
  std::vector<std::string> names;
  for (const auto& [name, value] : table) names.emplace_back(name);
  return names;
}

int32_t GetStaticValue(QuestSubTypeTable table, std::string_view name) {
  // "Boss" in the entity table gives 5 and "boss" gives 0, as case counts. CoinCurrency is also 0,
  // so HasStaticValue is what separates a missing name from a zero value.
  auto found = std::ranges::find(table, name, &Row::first);
  return found == table.end() ? 0 : found->second;
}

bool HasStaticValue(QuestSubTypeTable table, std::string_view name) {
  return std::ranges::find(table, name, &Row::first) != table.end();
}

}  // namespace ClassUtil
