/*
 * Turns the boss asset and the remote record into the configuration the boss mode queries. Loading
 * parses the stored text, checks each boss on its own, reads its rewards separately and indexes
 * the accepted bosses by a normalised name; the remote figures are then laid over the result.
 * Lookups go through that index, and a boss's reward query turns its raw reward data into
 * catalogue items. Before loading, the boss list is empty and the figures are the defaults.
 */
#include "game/battle/flow/boss/BossModeConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/items/ItemService.h"

namespace {

// Shared by the root, boss and reward reads, so a key such as "Item" fills the field declared as
// "item".
engine::json::ReadOptions Lenient() {
  engine::json::ReadOptions options;
  options.caseInsensitive = true;
  return options;
}

// The member `name` of an object, whatever its case; null when absent.
const engine::json::Json* Member(const engine::json::Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (engine::Strings::EqualsIgnoreCase(it.key(), name)) return &it.value();
  return nullptr;
}

std::string Joined(const std::vector<std::string>& errors) {
  std::string text;
  for (const std::string& error : errors) text += (text.empty() ? "" : "; ") + error;
  return text;
}

// The boss's reward lists, leaving out each reward that cannot be read.
std::vector<std::vector<BossRewardData>> ReadRewards(const engine::json::Json& boss, const std::string& name) {
  // A missing list is silent and leaves the boss without rewards; a value of the wrong type is
  // logged.
  std::vector<std::vector<BossRewardData>> rewards;
  const engine::json::Json* lists = Member(boss, "rewards");
  if (!lists) return rewards;
  if (!lists->is_array()) {
    engine::Log::Error("BossesConfig: the rewards of boss \"" + name + "\" are not a list; it pays nothing.");
    return rewards;
  }
  for (size_t i = 0; i < lists->size(); ++i) {
    // The level's slot is added before its entry is checked. With entry 1 malformed, entry 2 must
    // still land at index 2, because rewards are looked up by flat level index.
    std::vector<BossRewardData>& level = rewards.emplace_back();
    const engine::json::Json& entry = (*lists)[i];
    if (!entry.is_array()) {
      engine::Log::Error("BossesConfig: rewards[" + std::to_string(i) + "] of boss \"" + name +
                         "\" is not a list; that level pays nothing.");
      continue;
    }
    for (size_t j = 0; j < entry.size(); ++j) {
      engine::json::ReadResult result;
      BossRewardData reward = engine::json::FromJson<BossRewardData>(entry[j], &result, Lenient());
      // The object check and the item check both matter: a reward without a known item would have
      // nothing to grant. Only this reward is dropped; its neighbours stay.
      if (result.ok() && entry[j].is_object() && reward.Item != ItemNames::UNDEFINED) {
        level.push_back(reward);
        continue;
      }
      engine::Log::Error("BossesConfig: reward " + std::to_string(j) + " of rewards[" + std::to_string(i) +
                         "] of boss \"" + name + "\" is left out: " +
                         (result.ok() ? std::string("it names no item") : Joined(result.errors)));
    }
  }
  return rewards;
}

// Why a boss cannot be played; empty when it can.
std::string Unplayable(const BossInfo& boss) {
  // These checks guard the level arithmetic: a tier needs at least one level, and each listed
  // level at least one fight. The text returned becomes the reason in the log.
  if (boss.NbLevelsPerHardcoreMode < 1) return "it has no levels per tier";
  if (boss.Levels.empty()) return "it has no levels";
  for (const BossLevel& level : boss.Levels)
    if (level.NumberOfFights < 1) return "its level " + std::to_string(level.Level) + " has no fights";
  return {};
}

}  // namespace

std::vector<BossReward> BossInfo::GetRewards(bool isWin, int32_t index, const ItemService& catalogue) const {
  std::vector<BossReward> rewards;
  // The sign is tested first, since a negative index cast to size_t would become a huge number.
  // Callers may therefore pass -1, the level of a locked boss, and get no rewards.
  if (index < 0 || static_cast<size_t>(index) >= Rewards.size()) return rewards;
  const int32_t rarities = static_cast<int32_t>(catalogue.Settings().Rarities.size());
  for (const BossRewardData& data : Rewards[static_cast<size_t>(index)]) {
    if (data.WinOnly && !isWin) continue;
    if (!catalogue.Contains(data.Item)) {
      engine::Log::Error("Boss \"" + Name + "\": the catalogue has no item " +
                         std::string(engine::json::EnumToString(data.Item)) + "; that reward is left out.");
      continue;
    }
    const ItemSO& item = catalogue.Get(data.Item);
    const RaritySO* rarity = item.Rarity;
    // A placeholder takes its rarity from the reward data, so the index must be checked against
    // the catalogue's list; other items keep the rarity of their own record.
    if (ItemNamesHelper::IsDummy(data.Item)) {
      if (data.Rarity < 0 || data.Rarity >= rarities) {
        engine::Log::Error("Boss \"" + Name + "\": rarity " + std::to_string(data.Rarity) +
                           " of a placeholder gear is past the rarity list; that reward is left out.");
        continue;
      }
      rarity = catalogue.GetRarity(data.Rarity);
    }
    rewards.emplace_back(item, rarity, data.Amount);
  }
  // Items without a rarity count as -1 and so sort behind those of order 0 or more. Orders 3,
  // none, 5, 3 come out as 5, 3, 3, none, the two 3s still in asset order.
  auto order = [](const BossReward& r) { return r.Rarity() ? r.Rarity()->Order() : -1; };
  std::stable_sort(rewards.begin(), rewards.end(),
                   [&](const BossReward& a, const BossReward& b) { return order(a) > order(b); });
  return rewards;
}

BossInfo BossInfo::Default() {
  BossInfo boss;
  boss.Name = "Default";
  boss.LockedDuration = 0;
  boss.NbLevelsPerHardcoreMode = 10;
  // Levels are numbered from 1 to 10, each with 10 fights, a ticket cost of 5 and a restore of 5.
  for (int32_t level = 1; level <= 10; ++level) boss.Levels.push_back({level, 10, 5, 5});
  boss.NextChapterUnlockLevel = 10;
  return boss;
}

BossModeConfig BossModeConfig::FromAsset(const std::string& path) {
  std::optional<std::string> text = engine::Resources::ReadText(path);
  if (!text) engine::Log::Error("BossModeConfig: no boss asset at " + path + "; the boss mode has no bosses.");
  // A missing asset becomes empty text, which the later load reports as unparsable while still
  // applying the remote figures.
  return BossModeConfig(text.value_or(""));
}

std::string BossModeConfig::Key(const std::string& name) {
  // Names are trimmed and lower-cased, so " Ogre " and "ogre" share one key. Storing and finding
  // must both use this function. The unsigned char parameter keeps tolower defined for bytes above
  // 127.
  std::string key(engine::Strings::Trim(name));
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

void BossModeConfig::LoadBossesConfig(const BossLevelConfigurationData& remote) {
  // Both containers are emptied together, because the map holds indexes into the list. A reload
  // also invalidates the boss pointers handed out earlier.
  _config = BossesConfig{};
  _bossesByName.clear();
  std::string error;
  std::optional<engine::json::Json> root = engine::json::Parse(_bossesData, &error);
  if (!root || !root->is_object()) {
    engine::Log::Error("BossesConfig: the boss asset is not a JSON object (" + error + "); no bosses.");
  } else {
    engine::json::ReadResult result;
    _config = engine::json::FromJson<BossesConfig>(*root, &result, Lenient());
    if (!result.ok()) engine::Log::Error("BossesConfig: " + Joined(result.errors));
    const engine::json::Json* bosses = Member(*root, "BossInfo");
    if (bosses && !bosses->is_array()) engine::Log::Error("BossesConfig: \"BossInfo\" is not a list; no bosses.");
    for (size_t i = 0; bosses && bosses->is_array() && i < bosses->size(); ++i) {
      const engine::json::Json& object = (*bosses)[i];
      engine::json::ReadResult bossResult;
      BossInfo boss = engine::json::FromJson<BossInfo>(object, &bossResult, Lenient());
      // The first failing test supplies the reason; playability is judged only for a boss that was
      // read without errors.
      std::string why = !object.is_object() ? "it is not an object"
                        : !bossResult.ok()  ? Joined(bossResult.errors)
                                            : Unplayable(boss);
      const std::string key = Key(boss.Name);
      // An unnamed boss has an empty key and skips the duplicate test. It stays in the list, and
      // so in the unlock order, but is not indexed.
      if (why.empty() && !key.empty() && _bossesByName.count(key)) why = "a boss of that name comes earlier";
      if (!why.empty()) {
        engine::Log::Error("BossesConfig: boss " + std::to_string(i) + " \"" + boss.Name + "\" is left out: " + why);
        continue;
      }
      boss.Rewards = ReadRewards(object, boss.Name);
      // The index is taken before the push, when the size equals the slot the boss is about to
      // get. Left-out bosses use no slot.
      if (!key.empty()) _bossesByName[key] = _config.BossInfo.size();
      _config.BossInfo.push_back(std::move(boss));
    }
  }
  // This runs even when the asset failed to parse, and replaces whatever figures the asset gave.
  _config.MaxTicketCapping = remote.MaxTicketCapping;
  _config.InitialAmountOfTickets = remote.InitialAmountOfTickets;
  _config.FreeTicketIntervalHours = remote.FreeTicketIntervalHours;
  _config.FreeTicketIntervalMinutes = remote.FreeTicketIntervalMinutes;
  _config.FreeTicketIntervalSeconds = remote.FreeTicketIntervalSeconds;
  _config.MaxHardModeLevel = remote.MaxHardModeLevel;
  // Computed after the remote figures are in place; the fallback changes only the cached interval,
  // not the hour, minute and second fields.
  _interval = _config.GetFreeTicketIntervalDuration();
  if (_interval.Ticks() <= 0) {
    engine::Log::Error("BossLevelConfigurationData: a free-ticket interval of zero or less; 15 minutes are used.");
    _interval = kDefaultInterval;
  }
}

// The pointer refers into the loaded list and is null whenever the result is false.
bool BossModeConfig::TryGetBoss(const std::string& name, const BossInfo*& boss) const {
  boss = nullptr;
  const std::string key = Key(name);
  auto found = key.empty() ? _bossesByName.end() : _bossesByName.find(key);
  if (found == _bossesByName.end()) return false;
  boss = &_config.BossInfo[found->second];
  return true;
}
