/*
 * Reads and changes the saved boss-mode state, most of it held in three maps keyed by boss id.
 * Reads search with FindEntry and never add an entry; changes by id go through Entry, which adds
 * one when the search fails. Each change is made in memory before Save is called, so the queued
 * record includes it.
 */
#include "game/data/records/BossSave.h"

#include "engine/text/Parse.h"
#include "game/core/time/Realtime.h"

namespace {

// The entry of `id`: the exact key first, else one equal ignoring case.
template <class Map>
auto FindEntry(Map& map, const std::string& id) {
  // Keys that differ only in case stay apart: with Golem and golem both stored, golem finds its
  // own entry, while GOLEM finds Golem, the first in map order. The full scan runs only after a
  // miss.
  auto exact = map.find(id);
  if (exact != map.end()) return exact;
  for (auto it = map.begin(); it != map.end(); ++it)
    if (engine::Strings::EqualsIgnoreCase(it->first, id)) return it;
  return map.end();
}

// A new entry starts at zero or false, so incrementing an unknown id gives 1.
template <class Map>
auto& Entry(Map& map, const std::string& id) {
  auto found = FindEntry(map, id);
  return found != map.end() ? found->second : map[id];
}

}  // namespace

bool BossSave::HasProgress(const std::string& bossId) const {
  // Presence alone counts: after ResetBossLevel the entry holds 0 and this still answers true.
  return FindEntry(BossProgress, bossId) != BossProgress.end();
}

int32_t BossSave::GetProgress(const std::string& bossId) const {
  auto found = FindEntry(BossProgress, bossId);
  return found != BossProgress.end() ? found->second : 0;
}

int32_t BossSave::GetHardModeLevel(const std::string& bossId) const {
  auto found = FindEntry(BossHardModeLevel, bossId);
  return found != BossHardModeLevel.end() ? found->second : 0;
}

bool BossSave::WasUnlockShown(const std::string& bossId) const {
  auto found = FindEntry(BossUnlockShown, bossId);
  return found != BossUnlockShown.end() && found->second;
}

void BossSave::SetProgress(const std::string& bossId, int32_t progress) {
  Entry(BossProgress, bossId) = progress;
  Save();
}

void BossSave::SetHardModeLevel(const std::string& bossId, int32_t tier) {
  Entry(BossHardModeLevel, bossId) = tier;
  Save();
}

void BossSave::IncrementBossLevel(const std::string& bossId) {
  Entry(BossProgress, bossId) += 1;
  Save();
}

void BossSave::ResetBossLevel(const std::string& bossId) {
  Entry(BossProgress, bossId) = 0;
  Save();
}

void BossSave::IncrementHardModeLevel(const std::string& bossId) {
  Entry(BossHardModeLevel, bossId) += 1;
  Save();
}

void BossSave::SetUnlockShown(const std::string& bossId) {
  Entry(BossUnlockShown, bossId) = true;
  Save();
}

void BossSave::UpdateLastTicketClaimedDataTime() { SetLastTicketClaimedDataTime(Realtime::UtcNow()); }

// Only the ticks are kept and the getter labels them UTC, so the time passed in must be UTC.
void BossSave::SetLastTicketClaimedDataTime(engine::DateTime time) {
  LastTimeBossWon = time.Ticks();
  Save();
}

engine::DateTime BossSave::GetLastTicketClaimedDataTime() const {
  // Ticks outside the date-time range (a damaged save) read as the earliest time.
  if (LastTimeBossWon < 0 || LastTimeBossWon > engine::DateTime::MaxValue().Ticks())
    return engine::DateTime(0, engine::DateTimeKind::Utc);
  return engine::DateTime(LastTimeBossWon, engine::DateTimeKind::Utc);
}

void BossSave::SetLastPlayedBoss(const std::string& bossId) {
  LastPlayedBoss = bossId;
  Save();
}

void BossSave::IncrementTicketBoughtToday(int32_t amount) {
  TicketsBoughtToday += amount;
  Save();
}

void BossSave::ResetTicketsBoughtToday() {
  TicketsBoughtToday = 0;
  Save();
}

void BossSave::SetFirstTimePlaying() {
  FirstTimePlaying = true;
  Save();
}

// Progress 3 and tier 2 with 10 levels per tier add 3 + 2 x 10 = 23. The cast widens before
// multiplying, so the product cannot overflow 32 bits.
int64_t BossSave::GetNumberBossKilled(const LevelsPerTier& levelsPerTier) const {
  int64_t killed = 0;
  for (const auto& [id, progress] : BossProgress) killed += progress;
  // Calling an empty levelsPerTier would throw, so without one only the progress is summed.
  for (const auto& [id, tier] : BossHardModeLevel)
    if (std::optional<int32_t> levels = levelsPerTier ? levelsPerTier(id) : std::nullopt)
      killed += static_cast<int64_t>(tier) * *levels;
  return killed;
}
