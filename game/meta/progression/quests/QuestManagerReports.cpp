// The quest manager's intake: the game's notifications it turns into quest
// progress, each by its very event object.
#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/TextHash.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/items/balancing/DataComponent.h"
#include "game/items/rewards/RewardData.h"
#include "game/meta/progression/quests/IQuestGameMode.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/progression/quests/QuestGoalType.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/summon/BannerSO.h"

namespace {

// The attribute as a 32-bit integer: 0 when absent, a number of another
// width saturated, anything else 0 with an error.
int32_t AsInt(const NotificationEventData& data, const std::string& key) {
  try {
    return data.GetValue<int32_t>(key);
  } catch (const engine::InvalidCast&) {
  }
  try {
    const double value = data.GetValue<double>(key);
    // NaN must leave before the clamp: it compares false with both bounds, so std::clamp would
    // hand it back and the cast to int32_t would be undefined.
    if (std::isnan(value)) return 0;
    // Clamping comes before the cast, since converting an out-of-range double is undefined. The
    // fraction is dropped toward zero: 2.9 gives 2, -2.9 gives -2, and 3000000000.0 gives
    // 2147483647.
    return static_cast<int32_t>(std::clamp<double>(std::trunc(value), INT32_MIN, INT32_MAX));
  } catch (const engine::InvalidCast&) {
  }
  engine::Log::Error("A quest report's \"" + key + "\" is not a number; it counts as 0.");
  return 0;
}

// Unlike AsInt it tries no second type, so a number the cast rejects counts as false.
bool AsBool(const NotificationEventData& data, const std::string& key) {
  try {
    return data.GetValue<bool>(key);
  } catch (const engine::InvalidCast&) {
    engine::Log::Error("A quest report's \"" + key + "\" is not a bool; it counts as false.");
    return false;
  }
}

template <class T>
T AsOr(const NotificationEventData& data, const std::string& key, T fallback) {
  try {
    return data.GetValue<T>(key);
  } catch (const engine::InvalidCast&) {
    engine::Log::Error("A quest report's \"" + key + "\" is not of the expected type; it is ignored.");
    return fallback;
  }
}

}  // namespace

// Turns the troop category of a kill report into the entity sub-type used for the goals. A
// category without a case of its own becomes Any, so the kill is still reported.
int32_t QuestManager::FromTroopTypeToQuestGoalEntityType(int32_t category) {
  switch (static_cast<TroopCategory>(category)) {
    case TroopCategory::Grunt: return QuestGoalEntityType::Grunt;
    case TroopCategory::Ranger: return QuestGoalEntityType::Ranger;
    case TroopCategory::Brute: return QuestGoalEntityType::Brute;
    case TroopCategory::Special: return QuestGoalEntityType::Special;
    default: return QuestGoalEntityType::Any;
  }
}

void QuestManager::RegisterNotifications() {
  // The member is the map's lasting owner. Calling this again replaces it, so the callback of an
  // earlier call finds its weak pointer expired and an event isn't counted twice.
  notificationsMap = DefineNotificationMap();
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  if (!bus) return;
  // The bus keeps global callbacks for good: this one holds the map weakly,
  // so once the manager (and its map) is gone every event is ignored.
  std::weak_ptr<NotificationMap> weakMap = notificationsMap;
  bus->SubscribeGlobal([this, weakMap](const NotificationEvent& event, NotificationEventData payload) {
    // The lock must come first: this is a bare pointer, and _questsEnabled may be read only while
    // the map shows that the manager still lives. The shared pointer also keeps the handler alive
    // until it returns, even if the map is replaced meanwhile.
    std::shared_ptr<NotificationMap> map = weakMap.lock();
    if (!map || !_questsEnabled) return;
    auto handler = map->find(&event);
    if (handler == map->end()) return;
    payload.Notification = &event;
    handler->second(payload);
  });
}

std::shared_ptr<QuestManager::NotificationMap> QuestManager::DefineNotificationMap() {
  namespace G = NotificationGameplay;
  namespace M = NotificationMeta;
  namespace Q = QuestGoalType;
  // The goal is captured by reference, so pass a tag that outlives the map, never a temporary. The
  // resulting handler ignores the payload.
  auto simple = [this](const QuestGoalTypeTag& goal, int32_t amount, int32_t subType) -> Handler {
    return [this, &goal, amount, subType](NotificationEventData&) { AddQuestGoalProgress(goal, amount, subType); };
  };
  auto map = std::make_shared<NotificationMap>();
  (*map)[&G::GameLost] = simple(Q::WaveFinished, 0, 0);
  (*map)[&G::GameWon] = [this](NotificationEventData& data) {
    // The game mode is asked when the win arrives, not when the map is built. Without one the
    // sub-type is 0.
    IQuestGameMode* mode = IQuestGameMode::Current();
    AddQuestGoalProgress(Q::LevelsWon, 1, mode ? mode->GetAddQuestGoalProgressSubType(data) : 0);
  };
  (*map)[&G::WaveFinished] = simple(Q::WaveFinished, 1, 0);
  (*map)[&G::Revive] = simple(Q::Revive, 1, 0);
  (*map)[&G::CollectableEarned] = [this](NotificationEventData& data) {
    AddQuestGoalProgress(Q::ItemCollect, AsInt(data, "amount"), AsInt(data, "type"));
  };
  (*map)[&G::CollectableSpent] = [this](NotificationEventData& data) {
    AddQuestGoalProgress(Q::ItemConsume, AsInt(data, "amount"), AsInt(data, "type"));
  };
  (*map)[&G::EntityKilled] = [this](NotificationEventData& data) {
    const int32_t entity = FromTroopTypeToQuestGoalEntityType(AsInt(data, "type"));
    AddQuestGoalProgress(Q::EntityDestroy, 1, entity);
    // A kill on a boss level is reported twice with the same entity, once under each goal.
    if (AsBool(data, "isBossLevel")) AddQuestGoalProgress(Q::EntityDestroyBossLevel, 1, entity);
  };
  (*map)[&G::EntitySpawned] = [this](NotificationEventData& data) {
    AddQuestGoalProgress(Q::EntitySpawn, 1, AsInt(data, "type"));
  };
  (*map)[&G::GearMerged] = simple(Q::RepeatAction, 1, QuestGoalActionType::MergeGears);
  (*map)[&G::GearPlaced] = simple(Q::RepeatAction, 1, QuestGoalActionType::PlaceGears);
  (*map)[&G::GearUnlocked] = simple(Q::RepeatAction, 1, QuestGoalActionType::UnlockGears);
  (*map)[&G::ShopReRolled] = simple(Q::RepeatAction, 1, QuestGoalActionType::ReRoll);
  (*map)[&M::RVWatched] = simple(Q::WatchRV, 1, 0);
  (*map)[&M::BoughtSkillTreeUpgrade] = simple(Q::SkillTreeUpgrade, 1, 0);
  (*map)[&M::GearSummoned] = [this](NotificationEventData& data) { CallbackSummonEvent(data); };
  (*map)[&M::ActivateBlessing] = simple(Q::ActivateBlessing, 1, 0);
  (*map)[&M::FreebieClaimed] = simple(Q::RepeatAction, 1, QuestGoalActionType::ClaimFreebie);
  (*map)[&M::MissionCompleted] = simple(Q::MissionCompleted, 1, 0);
  (*map)[&M::GearLevelUp] = simple(Q::GearLevelUp, 1, 0);
  (*map)[&M::GearRankUp] = simple(Q::GearRankUp, 1, 0);
  (*map)[&M::GearSacrifice] = [this](NotificationEventData& data) { CallbackGear(data); };
  return map;
}

void QuestManager::CallbackSummonEvent(const NotificationEventData& data) {
  const int32_t amount = AsInt(data, "amount");
  // The banner's id is text while the sub-type is an int32_t, so its hash stands in for it in the
  // reports below.
  const int32_t banner = engine::TextHash(AsOr<std::string>(data, "id", ""));
  AddQuestGoalProgress(QuestGoalType::GearSummoned, amount, banner);
  // Only a summon of exactly 10 counts, and as one use: 10 gears add 1, while two summons of 5 add
  // nothing here.
  if (amount == 10) AddQuestGoalProgress(QuestGoalType::x10Used, 1, banner);
  const auto rewards = AsOr<std::vector<RewardData>>(data, "rewards", {});
  // One per summoned gear, by rarity in order of first appearance. Only gears
  // count: a GXP card carries a rarity too, but it is no summoned gear.
  std::vector<std::pair<std::string, int32_t>> perRarity;
  for (const RewardData& reward : rewards) {
    // The cast also yields null for a reward without an item, so the Rarity call below never runs
    // on a null pointer.
    if (!std::dynamic_pointer_cast<Gear>(reward.Item)) continue;
    const RaritySO* rarity = reward.Item->Rarity();
    if (!rarity) continue;
    // The linear search over a vector keeps the order of first appearance. Rarities A, B, A end as
    // A with 2 and B with 1.
    auto found = std::ranges::find(perRarity, rarity->Id, &std::pair<std::string, int32_t>::first);
    if (found == perRarity.end()) perRarity.emplace_back(rarity->Id, 1);
    else ++found->second;
  }
  // Entries are matched by position with BannerSO::RaritiesID, so both must keep the same order,
  // and that list may not grow past these five without a goal added here.
  static const std::array<const QuestGoalTypeTag*, 5> goals{
      &QuestGoalType::CommonGearSummoned, &QuestGoalType::UncommonGearSummoned, &QuestGoalType::RareGearSummoned,
      &QuestGoalType::EpicGearSummoned, &QuestGoalType::LegendaryGearSummoned};
  for (const auto& [id, count] : perRarity) {
    // A rarity that the banner list does not name gets no report of its own.
    auto at = std::ranges::find(BannerSO::RaritiesID, id);
    if (at != BannerSO::RaritiesID.end())
      AddQuestGoalProgress(*goals[static_cast<size_t>(at - BannerSO::RaritiesID.begin())], count, banner);
  }
}

void QuestManager::CallbackGear(const NotificationEventData& data) {
  const auto fed = AsOr<std::vector<std::shared_ptr<Gear>>>(data, "gearsFed", {});
  // Null entries count in this total but not among the dummies. A dummy counts in both: three
  // gears fed with one dummy among them report 3 sacrifices and 1 dummy sacrifice. An empty list
  // still reports 0 here, while the dummy report is skipped.
  AddQuestGoalProgress(QuestGoalType::GearSacrifice, static_cast<int32_t>(fed.size()), 0);
  const auto dummies = std::ranges::count_if(fed, [](const std::shared_ptr<Gear>& gear) { return gear && gear->IsDummy(); });
  if (dummies > 0) AddQuestGoalProgress(QuestGoalType::DummySacrifice, static_cast<int32_t>(dummies), 0);
}
