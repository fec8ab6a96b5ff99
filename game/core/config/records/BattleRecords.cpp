/*
 * Builds the default difficulty tables that the record classes use as member initialisers, and
 * fetches the gameplay record in force. The chapter tables are computed in a chain: required power
 * follows a step rule, minimum gear power is a fixed share of it, and maximum gear power is 1.5
 * times the minimum. A change to the first therefore moves the other two from index 2 on. The boss
 * tables are literal lists that stand on their own.
 */
#include "game/core/config/records/BattleRecords.h"

#include <cmath>

#include "game/core/config/RemoteConfigOrDefaults.h"

namespace {

// Ties go upwards, so 520.5 gives 521 and -2.5 gives -2. The result must fit int32_t, since the
// cast is undefined outside that range.
int32_t RoundHalfUp(double value) { return static_cast<int32_t>(std::floor(value + 0.5)); }

}  // namespace

// 8000 and 4000 at the first two levels (the table does not rise at its
// start); then 9300 rising by 50 a level to level 75, by 40 to level 141 and
// by 30 to the last level.
std::vector<int32_t> ABDifficultyByLevel::BuiltInRequiredPlayerPower() {
  std::vector<int32_t> table{8000, 4000};
  int32_t power = 9300;
  for (int32_t level = 2; level < kBuiltInLevels; ++level) {
    // Level 2 keeps 9300 itself, so the first step falls on level 3. The table reaches 12950 at
    // level 75, 15590 at level 141 and 31670 at the last index, 677.
    if (level > 2) power += level <= 75 ? 50 : level <= 141 ? 40 : 30;
    table.push_back(power);
  }
  return table;
}

std::vector<int32_t> ABDifficultyByLevel::BuiltInMinimumGearPower() {
  std::vector<int32_t> table{578, 330};
  auto required = BuiltInRequiredPlayerPower();
  // Starts at index 2 because the first two entries are fixed above and do not follow the ratio.
  // Level 2 gives 9300 * 0.0361806 = 336.48, stored as 336.
  for (size_t level = 2; level < required.size(); ++level) table.push_back(RoundHalfUp(required[level] * 0.0361806));
  return table;
}

std::vector<int32_t> ABDifficultyByLevel::BuiltInMaximumGearPower() {
  std::vector<int32_t> table{867, 800};
  auto minimum = BuiltInMinimumGearPower();
  // Works on the already rounded minimum, so level 2 gives 336 * 1.5 = 504, where the unrounded
  // 336.48 would have given 505. Level 8 gives 347 * 1.5 = 520.5, stored as 521.
  for (size_t level = 2; level < minimum.size(); ++level) table.push_back(RoundHalfUp(minimum[level] * 1.5));
  return table;
}

std::string BossModeDifficultyByLevel::BuiltInLevelSpecificWavePowerMultiplers() {
  return R"([{"Level":12,"Values":[1,1.5,2,2.5,3,2,2.5,4.2,4.5,4.2]}])";
}

std::string BossModeDifficultyByLevel::BuiltInWavePowerMultiplers() {
  // The adjacent raw literals join into one JSON array of twelve rows with twelve values each. The
  // comma that separates two rows sits inside the literal, so a row added at the end needs one on
  // the row before it.
  return R"([{"Values":[3,3.5,2,2.5,3,3,3.5,3,3.5,4.2,4.3,3.5]},)"
         R"({"Values":[3,3.5,2,2.5,3,2,2.5,3,4,4.5,4.3,3.5]},)"
         R"({"Values":[3,3.5,4,3.5,3.2,3.4,2.5,3,4.5,5,4,3.5]},)"
         R"({"Values":[3,2.5,3,3.5,3,3.2,3.5,2.5,4,4.8,4,4]},)"
         R"({"Values":[2,3.2,3.5,3.1,3.4,4.8,5,3.4,4.8,5,3.4,4.8]},)"
         R"({"Values":[3,3.2,3.3,3.1,3.4,3.7,3.5,4,4.5,4.8,4.2,3.6]},)"
         R"({"Values":[3,2.5,3.2,4.2,3.5,3.7,4.2,2.3,4.5,5.5,4.2,4.5]},)"
         R"({"Values":[3,3.2,3.5,3.1,3.4,3.8,4,3.1,4.5,5.5,2.5,4.5]},)"
         R"({"Values":[3,3.5,2,2.5,3.5,4,5,3,4.5,5.5,4.5,5]},)"
         R"({"Values":[3,3.2,1.5,3.1,3.4,4.8,5,3.4,4.8,5,3.4,4.8]},)"
         R"({"Values":[3,3.5,3,2.5,3.5,4,5,3,3.5,5,4.5,5]},)"
         R"({"Values":[3,3.2,1.5,3.1,3.4,4.8,5,3.4,4.8,5,3.4,4.8]}])";
}

std::vector<int32_t> BossModeDifficultyByLevel::BuiltInRequiredPlayerPower() {
  return {10800, 11675, 12550, 13450, 14500, 15400, 16300, 17050, 17875, 18600, 19200, 19775, 20400,
          20950, 21575, 21935, 22310, 22730, 23190, 23650, 24060, 24490, 24860, 25210, 25520, 25825,
          26120, 26455, 26800, 27145, 27510, 27995, 28455, 28915, 29315, 29715, 30085, 30395, 30690,
          31010, 31320, 31665, 32035, 32370, 32855, 33315, 33775, 34160, 34590, 34960};
}

std::vector<int32_t> BossModeDifficultyByLevel::BuiltInMinimumGearPower() {
  // Fifty entries, matching the required-power list index for index. The values do not rise
  // throughout (633 is followed by 630), so the table suits lookup by index but not a binary
  // search.
  return {469,  507,  590,  633,  630,  669,  708,  740,  776,  808,  834,  859,  886,  986,  1015, 1032, 969,
          1069, 1091, 1113, 1132, 1152, 1170, 1186, 1201, 1215, 1134, 1149, 1164, 1277, 1245, 1216, 1236, 1256,
          1273, 1290, 1307, 1320, 1333, 1347, 1360, 1375, 1507, 1406, 1427, 1447, 1467, 1484, 1502, 1518};
}

std::vector<int32_t> BossModeDifficultyByLevel::BuiltInMaximumGearPower() {
  // The ratio to the minimum varies by entry, for example 563 / 469 is about 1.2 and 767 / 590
  // about 1.3. The list therefore cannot be replaced by one factor as in the chapter tables, and a
  // changed minimum needs its maximum edited by hand.
  return {563,  608,  767,  823,  756,  803,  850,  888,  931,  970,  1001, 1031, 1063, 1282, 1320, 1342, 1260,
          1390, 1418, 1447, 1472, 1498, 1521, 1542, 1561, 1580, 1247, 1494, 1513, 1660, 1619, 1581, 1607, 1570,
          1591, 1613, 1634, 1650, 1666, 1684, 1768, 1788, 1959, 1828, 1855, 1881, 1907, 1929, 1953, 1973};
}

// Defined here so that the header need not include the remote-configuration lookup. The result is
// a reference, so callers read the record without owning it.
const GameplayConfig& GameplayConfig::GetConfig() { return RemoteConfigOrDefaults<GameplayConfig>(); }
