#pragma once
// The closed vocabulary of quest goals: the goal types a progress report
// names, and the sub-type tables that narrow a quest to an entity, an action
// or a collectable. Goal types are compared as tag hashes of their names, the
// form authored definitions store.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QuestGoalTypeTag {
 public:
  explicit QuestGoalTypeTag(std::string_view name);
  int32_t Tag() const { return id; }
  std::string_view Name() const { return _name; }

  int32_t id;

 private:
  std::string_view _name;
};

namespace QuestGoalType {
// In declaration order, each named as the text it hashes.
extern const QuestGoalTypeTag WinWithoutDamage, WinUsingOnlyGear1Speed, WinUsingOnlyGear2Speed, ItemCollect,
    ItemConsume, LevelsWon, LevelUnlock, EntitySpawn, EntityUpgrade, EntityDestroy, RepeatAction, WaveFinished,
    EntityDestroyBossLevel, WatchRV, SkillTreeUpgrade, GearSummoned, CommonGearSummoned, UncommonGearSummoned,
    RareGearSummoned, EpicGearSummoned, LegendaryGearSummoned, x10Used, ActivateBlessing, MissionCompleted,
    GearLevelUp, GearRankUp, GearSacrifice, DummySacrifice, Revive;
// All 29, in declaration order.
const std::array<const QuestGoalTypeTag*, 29>& All();
// The member of that name; null for a name that is none.
const QuestGoalTypeTag* Find(std::string_view name);
}  // namespace QuestGoalType

// A named table of 32-bit values; -1 stands for "any" where a quest's
// sub-type is matched.
using QuestSubTypeTable = std::span<const std::pair<std::string_view, int32_t>>;

namespace QuestGoalEntityType {
inline constexpr int32_t Brute = 1, Grunt = 2, Ranger = 3, Special = 4, Boss = 5, Boomerang = 6, Rock = 7, Gear = 8,
                         Troop = 9, Any = -1;
QuestSubTypeTable Table();
}  // namespace QuestGoalEntityType

namespace QuestGoalActionType {
inline constexpr int32_t ReRoll = 1, MergeGears = 2, PlaceGears = 3, EarnStars = 4, UnlockGears = 5, ClaimFreebie = 6,
                         LaunchTheGame = -1, PlayDayInARow = -2;
QuestSubTypeTable Table();
}  // namespace QuestGoalActionType

// Defined with the others; no quest consults it.
namespace QuestGoalCollectableType {
inline constexpr int32_t CoinCurrency = 0, BlueCurrency = 1, GreenCurrency = 2, GemsCurrency = 3, Any = -1;
QuestSubTypeTable Table();
}  // namespace QuestGoalCollectableType

// The item ids of the catalogue as a table, for collectable quests.
QuestSubTypeTable ItemNamesTable();

namespace ClassUtil {
// The members' names in declaration order.
std::vector<std::string> GetProperties(QuestSubTypeTable table);
// The value of the member of that name; 0 when no member has it.
int32_t GetStaticValue(QuestSubTypeTable table, std::string_view name);
// Whether the table has a member of that name.
bool HasStaticValue(QuestSubTypeTable table, std::string_view name);
}  // namespace ClassUtil
