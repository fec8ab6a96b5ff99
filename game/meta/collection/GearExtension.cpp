#include "game/meta/collection/GearExtension.h"

#include <algorithm>
#include <string>

namespace {

// A gear's sort keys, read once: the name is a translation lookup.
struct Keys {
  std::shared_ptr<Gear> gear;
  bool dummy = false;
  bool noFaction = false;
  int32_t factionOrder = 0;
  int32_t rarity = 0;
  double power = 0;
  std::string name;
};

template <class T>
int Compare(const T& a, const T& b) {
  return (a > b) - (a < b);
}

// `leading` gives the keys that stand before the direction (after the dummy
// rule), `main` those it turns, each as a three-way comparison.
template <class Leading, class Main>
void Sort(std::vector<std::shared_ptr<Gear>>& gears, bool descending, Leading leading, Main main) {
  std::vector<Keys> keyed;
  keyed.reserve(gears.size());
  for (auto& gear : gears) {
    const FactionSO* faction = gear->Faction();
    keyed.push_back(Keys{gear, gear->IsDummy(), faction == nullptr, faction ? faction->Order : 0, gear->RarityOrder(),
                         gear->Power, gear->Name()});
  }
  std::sort(keyed.begin(), keyed.end(), [&](const Keys& a, const Keys& b) {
    if (a.dummy != b.dummy) return b.dummy;
    if (int order = leading(a, b); order != 0) return order < 0;
    if (int order = main(a, b); order != 0) return descending ? order > 0 : order < 0;
    return a.name < b.name;
  });
  for (size_t i = 0; i < gears.size(); ++i) gears[i] = std::move(keyed[i].gear);
}

int NoLeadingKey(const Keys&, const Keys&) { return 0; }

}  // namespace

namespace GearExtension {

void SortByRarity(std::vector<std::shared_ptr<Gear>>& gears, bool descending) {
  Sort(gears, descending, NoLeadingKey, [](const Keys& a, const Keys& b) {
    if (int order = Compare(a.rarity, b.rarity)) return order;
    return Compare(a.power, b.power);
  });
}

void SortByPower(std::vector<std::shared_ptr<Gear>>& gears, bool descending) {
  Sort(gears, descending, NoLeadingKey, [](const Keys& a, const Keys& b) {
    if (int order = Compare(a.power, b.power)) return order;
    return Compare(a.rarity, b.rarity);
  });
}

void SortByFaction(std::vector<std::shared_ptr<Gear>>& gears, bool descending) {
  // A gear without a faction comes after one with, whatever the direction.
  auto withFactionFirst = [](const Keys& a, const Keys& b) { return Compare(a.noFaction, b.noFaction); };
  Sort(gears, descending, withFactionFirst, [](const Keys& a, const Keys& b) {
    if (int order = Compare(a.factionOrder, b.factionOrder)) return order;
    return Compare(a.power, b.power);
  });
}

}  // namespace GearExtension
