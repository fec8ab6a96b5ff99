#pragma once
// Remote-configuration records of the gear collection: the upgrade table, the
// dummy sacrifice experience, the experience-card system, the low-deck banner
// and the deck slots' unlock levels.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/config/IRemoteConfig.h"

// `Upgrade`: the upgrade table as JSON text; empty means the settings' table.
class DeckbuildingConfig : public IRemoteConfig {
 public:
  std::string Upgrade;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Upgrade", &DeckbuildingConfig::Upgrade)}; }
};

// Experience a sacrificed dummy gear gives, by rarity, indexed by rank - 1.
class DummySacrificeExpConfig : public IRemoteConfig {
 public:
  std::vector<int32_t> Common{845, 2198};
  std::vector<int32_t> Uncommon{1642, 2995, 4853};
  std::vector<int32_t> Rare{2957, 4897, 7646};
  std::vector<int32_t> Epic{7353, 11254, 16632, 24048};
  std::vector<int32_t> Legendary{14377, 22016, 33041, 48954};
  static constexpr auto Fields() {
    using R = DummySacrificeExpConfig;
    using engine::json::Field;
    return std::tuple{Field("Common", &R::Common), Field("Uncommon", &R::Uncommon), Field("Rare", &R::Rare),
                      Field("Epic", &R::Epic), Field("Legendary", &R::Legendary)};
  }
};

class GearGxpUpgradeSystem : public IABTest {
 public:
  bool Activate = false;
  int32_t MaxSimultaneousLevelUpgrades = 10;
  int32_t BreakValuePct = 80;
  bool FactionIcons = true;
  bool ConvertGxpRare = false;
  bool ConvertGxpEpic = false;
  bool ConvertGxpLegendary = false;
  int32_t GxpCardCommonMin = 340;
  int32_t GxpCardCommonMax = 505;
  int32_t GxpCardUncommonMin = 790;
  int32_t GxpCardUncommonMax = 1180;
  int32_t GxpCardRareMin = 1185;
  int32_t GxpCardRareMax = 1775;
  int32_t GxpCardEpicMin = 1960;
  int32_t GxpCardEpicMax = 2940;
  int32_t GxpCardLegendaryMin = 3135;
  int32_t GxpCardLegendaryMax = 4705;

  bool IsEnabled() const override { return Activate; }

  static constexpr auto Fields() {
    using R = GearGxpUpgradeSystem;
    using engine::json::Field;
    return std::tuple{Field("Activate", &R::Activate),
                      Field("MaxSimultaneousLevelUpgrades", &R::MaxSimultaneousLevelUpgrades),
                      Field("BreakValuePct", &R::BreakValuePct),
                      Field("FactionIcons", &R::FactionIcons),
                      Field("ConvertGxpRare", &R::ConvertGxpRare),
                      Field("ConvertGxpEpic", &R::ConvertGxpEpic),
                      Field("ConvertGxpLegendary", &R::ConvertGxpLegendary),
                      Field("GxpCardCommonMin", &R::GxpCardCommonMin),
                      Field("GxpCardCommonMax", &R::GxpCardCommonMax),
                      Field("GxpCardUncommonMin", &R::GxpCardUncommonMin),
                      Field("GxpCardUncommonMax", &R::GxpCardUncommonMax),
                      Field("GxpCardRareMin", &R::GxpCardRareMin),
                      Field("GxpCardRareMax", &R::GxpCardRareMax),
                      Field("GxpCardEpicMin", &R::GxpCardEpicMin),
                      Field("GxpCardEpicMax", &R::GxpCardEpicMax),
                      Field("GxpCardLegendaryMin", &R::GxpCardLegendaryMin),
                      Field("GxpCardLegendaryMax", &R::GxpCardLegendaryMax)};
  }
};

// Percentages of the required power below which the low-deck warning shows.
class LowDeckPopupConfig : public IRemoteConfig {
 public:
  int32_t DeckPowerThreshold = 90;
  int32_t DeckPowerForceShowThreshold = 70;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DeckPowerThreshold", &LowDeckPopupConfig::DeckPowerThreshold),
                      Field("DeckPowerForceShowThreshold", &LowDeckPopupConfig::DeckPowerForceShowThreshold)};
  }
};

// Entry i: the level counter from which deck slot i + 1 is open; -1 = open
// from the start.
class SlotsUnlockConfig : public IRemoteConfig {
 public:
  std::vector<int32_t> SlotsUnlockLevels{-1, -1, -1, 1, 6, 14, 24, 39};
  // The usable deck slots at a level counter: the index of the first unlock
  // level above it, or every entry when none is.
  int32_t GetNumberOfSlotsForLevel(int32_t level) const {
    int32_t slots = 0;
    while (slots < static_cast<int32_t>(SlotsUnlockLevels.size()) && SlotsUnlockLevels[static_cast<size_t>(slots)] <= level)
      ++slots;
    return slots;
  }
  // Some slot opens exactly at this level counter.
  bool UnlocksSlotAtLevel(int32_t level) const {
    return std::find(SlotsUnlockLevels.begin(), SlotsUnlockLevels.end(), level) != SlotsUnlockLevels.end();
  }
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("SlotsUnlockLevels", &SlotsUnlockConfig::SlotsUnlockLevels)};
  }
};
