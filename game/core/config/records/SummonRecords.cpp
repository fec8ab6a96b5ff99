/*
 * Generates the three texts that ABSkillTree starts out with. The entries table is computed: each
 * index from 1 to 320 is looked up in a fixed list or else becomes damage or health by a running
 * ratio, priced from an interpolated curve. The layout and the bundles are literals that refer to
 * entries by index, and an entry's index is simply its row position in the table. Moving an entry
 * therefore means renumbering the fixed list, the layout and the bundles together.
 */
#include "game/core/config/records/SummonRecords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

struct SkillEntry {
  const char* name;
  int32_t amount;
  int32_t cost;
};

// The entries that are neither "Damage" nor "Character Health", by entry
// index (from 1). Bundle entries carry the price of their step.
const std::map<int32_t, SkillEntry>& NamedEntries() {
  // Prices of the entries that are not bundles repeat the SkillCost anchor of the same index (Luck
  // at 32 costs 520 in both), so change them in pairs. Bundle prices stand off that curve: entry 8
  // costs 100 where SkillCost would give 31.
  static const std::map<int32_t, SkillEntry> entries{
      {8, {"Bundle 1", 0, 100}},       {20, {"Bundle 2", 0, 540}},      {32, {"Luck", 1, 520}},
      {40, {"Bundle 3", 0, 2600}},     {43, {"Luck", 2, 1000}},         {60, {"Bundle 4", 0, 5900}},
      {61, {"Luck", 4, 2000}},         {68, {"Luck", 5, 2500}},         {76, {"Dodge", 1, 3050}},
      {82, {"Luck", 7, 3500}},         {89, {"Income", 1, 4050}},       {95, {"Luck", 1, 4550}},
      {101, {"Player Health", 1, 5100}}, {112, {"Dodge", 2, 6000}},     {120, {"Bundle 5", 0, 20300}},
      {133, {"Income", 2, 8000}},      {143, {"Dodge", 3, 9000}},       {150, {"Bundle 6", 0, 29200}},
      {153, {"Player Health", 2, 10100}}, {171, {"Income", 3, 12000}},  {190, {"Bundle 7", 0, 42200}},
      {198, {"Player Health", 3, 15000}}, {207, {"Income", 30, 16000}}, {241, {"Income", 5, 20100}},
      {273, {"Income", 6, 24000}},     {300, {"Bundle 8", 0, 82300}},   {320, {"Player Health", 6, 30000}}};
  return entries;
}

constexpr int32_t kEntries = 320;
// This and the health count must add up to the entries NamedEntries leaves over: 320 - 27 = 293 =
// 112 + 181.
constexpr int32_t kDamageEntries = 112;
constexpr int32_t kHealthEntries = 181;

// Skill costs never decrease; between these anchors they rise linearly.
int32_t SkillCost(int32_t entry) {
  static const std::pair<int32_t, int32_t> anchors[] = {
      {1, 20},      {4, 20},      {5, 22},      {6, 24},      {7, 26},      {10, 40},     {25, 300},    {32, 520},
      {43, 1000},   {50, 1350},   {61, 2000},   {68, 2500},   {75, 2950},   {76, 3050},   {82, 3500},
      {89, 4050},   {95, 4550},   {100, 4950},  {101, 5100},  {112, 6000},  {133, 8000},  {143, 9000},
      {153, 10100}, {171, 12000}, {198, 15000}, {200, 15200}, {207, 16000}, {241, 20100}, {250, 21100},
      {273, 24000}, {319, 29900}, {320, 30000}};
  for (size_t i = 1; i < std::size(anchors); ++i) {
    auto [i0, c0] = anchors[i - 1];
    auto [i1, c1] = anchors[i];
    // The first anchor at or past the entry closes its segment. The double keeps the fraction that
    // integer division would lose, and adding 0.5 before the floor rounds to nearest: entry 9 lies
    // between 7 (26) and 10 (40), so 26 + 14 * 2 / 3 = 35.33 becomes 35.
    if (entry <= i1) return static_cast<int32_t>(std::floor(c0 + (c1 - c0) * double(entry - i0) / (i1 - i0) + 0.5));
  }
  return anchors[std::size(anchors) - 1].second;
}

// The thresholds are tree indexes, not counts of damage entries: entry 183 still gives 10, entry
// 184 gives 20.
int32_t DamageAmount(int32_t entry) { return entry >= 259 ? 30 : entry >= 184 ? 20 : 10; }
int32_t HealthAmount(int32_t entry) {
  return entry >= 312 ? 60 : entry >= 272 ? 50 : entry >= 228 ? 40 : entry >= 181 ? 30 : entry >= 132 ? 20 : 10;
}

std::string Rows(std::string compact) {
  // A slash can stand for the line break because no layout cell contains one.
  std::replace(compact.begin(), compact.end(), '/', '\n');
  return compact;
}

}  // namespace

// "Damage" and "Character Health" alternate at the start of the tree; the
// damage entries then thin out evenly so that the tree holds 112 of them.
std::string ABSkillTree::BuiltInEntriesCSV() {
  std::string csv = "Content,Amount,Cost";
  int32_t damage = 0, health = 0;
  for (int32_t entry = 1; entry <= kEntries; ++entry) {
    SkillEntry line;
    if (auto it = NamedEntries().find(entry); it != NamedEntries().end()) {
      line = it->second;
    } else {
      // Named entries are not counted, so they delay the damage and health pattern without
      // shifting its ratio.
      int32_t placed = damage + health;
      // After six alternating entries, damage is chosen whenever its share has fallen below 112 of
      // 293. With 3 of each placed, entry 7 compares 3 * 293 = 879 with 112 * 7 = 784 and becomes
      // health; entry 9 compares 879 with 112 * 8 = 896 and becomes damage.
      bool isDamage = placed < 6 ? placed % 2 == 0
                                 : damage * (kDamageEntries + kHealthEntries) < kDamageEntries * (placed + 1) &&
                                       damage < kDamageEntries;
      // With the present counts the ratio alone ends at 112 and 181; this cap takes effect only if
      // the constants or NamedEntries change.
      if (health >= kHealthEntries) isDamage = true;
      line = isDamage ? SkillEntry{"Damage", DamageAmount(entry), SkillCost(entry)}
                      : SkillEntry{"Character Health", HealthAmount(entry), SkillCost(entry)};
      (isDamage ? damage : health)++;
    }
    // The line feed leads each row, so the text ends without an empty line.
    csv += "\n" + std::string(line.name) + "," + std::to_string(line.amount) + "," + std::to_string(line.cost);
  }
  return csv;
}

std::string ABSkillTree::BuiltInLayoutCSV() {
  // A bundle's index fills all three cells of its row, as in 8,8,8. The numbers are row positions
  // in the entries table, so they must stay within 1 to 320.
  return "Left,Middle,Right\n" + Rows(
      "1,2,3/4,_,_/5,6,7/8,8,8/10,_,9/_,11,12/13,_,14/15,16,17/18,19,_/20,20,20/"
      "_,21,22/23,24,25/26,27,_/_,28,29/30,31,32/33,_,34/35,36,37/38,39,_/40,40,40/41,42,_/"
      "_,43,44/_,45,46/47,_,_/48,49,50/51,52,53/_,54,_/55,56,_/57,59,58/60,60,60/61,62,63/"
      "64,_,_/66,65,67/68,_,69/_,71,72/70,_,_/73,74,75/76,77,_/78,79,80/_,81,82/83,84,85/"
      "86,87,88/_,89,_/90,91,_/92,_,93/_,94,95/96,97,98/99,100,_/101,_,102/103,_,104/105,106,107/"
      "108,109,110/111,_,_/112,113,114/_,_,_/_,115,116/117,118,119/_,_,121/120,120,120/122,123,124/125,126,127/"
      "_,128,129/130,131,132/133,134,_/_,135,136/137,138,139/140,_,141/142,143,144/_,_,_/145,146,147/148,149,_/"
      "150,150,150/151,152,153/154,_,_/155,156,157/158,159,160/_,161,_/162,163,_/164,_,165/_,166,167/168,169,170/"
      "171,172,_/173,_,174/175,_,176/177,178,179/_,_,_/180,181,182/183,184,_/185,186,187/_,188,189/190,190,190/"
      "_,191,192/193,194,195/_,196,_/197,198,_/199,_,200/_,201,202/203,204,205/206,207,_/208,_,209/_,210,211/"
      "212,213,214/215,216,217/218,219,_/220,221,222/223,224,225/226,_,227/_,228,229/_,_,230/231,232,233/234,235,236/"
      "237,238,_/239,240,241/_,_,242/243,244,245/246,247,248/_,249,_/250,251,252/253,_,_/254,255,256/_,257,258/"
      "259,260,_/261,_,262/_,_,263/_,264,_/265,_,_/266,267,268/269,270,271/_,272,273/274,275,_/276,277,278/"
      "_,279,280/281,282,283/284,285,_/286,_,287/288,289,_/290,291,292/_,293,294/295,_,296/297,299,298/300,300,300/"
      "_,301,_/302,303,304/305,_,307/_,306,308/309,_,_/310,311,312/_,313,314/315,316,_/_,_,317");
}

std::string ABSkillTree::BuiltInBundlesJson() {
  // Name and UpgradeIndex repeat the bundle's name and index in NamedEntries and must change with
  // them. The adjacent raw literals join into one JSON array.
  return R"([{"Name":"Bundle 1","UpgradeIndex":8,"Contents":[{"ItemName":"GearCannon","Rarity":2,"Amount":1},)"
         R"({"ItemName":"GearViking","Rarity":2,"Amount":1},{"ItemName":"GearDummy","Rarity":0,"Amount":3}]},)"
         R"({"Name":"Bundle 2","UpgradeIndex":20,"Contents":[{"ItemName":"SpecialSummonToken","Rarity":0,"Amount":2},)"
         R"({"ItemName":"GearDummy","Rarity":0,"Amount":3}]},)"
         R"({"Name":"Bundle 3","UpgradeIndex":40,"Contents":[{"ItemName":"GearTorch","Rarity":2,"Amount":1},)"
         R"({"ItemName":"GearMummy","Rarity":2,"Amount":1},{"ItemName":"GearDummy","Rarity":0,"Amount":3}]},)"
         R"({"Name":"Bundle 4","UpgradeIndex":60,"Contents":[{"ItemName":"RankToken","Rarity":0,"Amount":100},)"
         R"({"ItemName":"GearDummy","Rarity":0,"Amount":3}]},)"
         R"({"Name":"Bundle 5","UpgradeIndex":120,"Contents":[{"ItemName":"GearScythe","Rarity":3,"Amount":1},)"
         R"({"ItemName":"GearDummy","Rarity":0,"Amount":3}]},)"
         R"({"Name":"Bundle 6","UpgradeIndex":150,"Contents":[{"ItemName":"GearAnubis","Rarity":3,"Amount":1},)"
         R"({"ItemName":"GearDummy","Rarity":0,"Amount":3}]},)"
         R"({"Name":"Bundle 7","UpgradeIndex":190,"Contents":[{"ItemName":"RankToken","Rarity":0,"Amount":150},)"
         R"({"ItemName":"GearDummy","Rarity":0,"Amount":3}]},)"
         R"({"Name":"Bundle 8","UpgradeIndex":300,"Contents":[{"ItemName":"GearAsteroid","Rarity":4,"Amount":1},)"
         R"({"ItemName":"GearDummy","Rarity":0,"Amount":3}]}])";
}
