#pragma once
// The identities and states of tutorials, and how a completed version relates
// to a template's version.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"

enum class TutorialId : int32_t {
  Core = 0,
  Summon = 1,
  Deck = 2,
  LevelUp = 3,
  SkillTree = 4,
  Dummy = 5,
  Quests = 6,
  Shop = 7,
  AddDummy = 8,
  Blessings = 9,
  StarterPack = 10,
  SummonBundles = 11,
  GearPack = 12,
  Foreshadow = 13,
  Offers = 14,
  DailyChest = 15,
  BlessingsReveal_Speed = 16,
  BlessingsReveal_Health = 17,
  BlessingsReveal_Currency = 18,
  DailyChest_Preset = 19,
  PlayAnotherLevel = 20,
  SpecialSummon = 21,
  QuestUnlock = 22,
  HintBlessings = 23,
  BossUnlock = 24,
  IAPRankUp = 25,
  IAPChainOffers = 26,
  FrostGearUnlock = 27,
  BoneArcherGearUnlock = 28,
  GrenadeGearUnlock = 29,
  BoneArcherPrewarm = 30,
  FrostPrewarm = 31,
  GrenadePrewarm = 32,
  GXPMigration = 33,
};

enum class TutorialStatus : uint8_t { Unstarted = 0, Started = 1, Completed = 2 };

// How a completed version stands to the template's current one.
enum class VersionRelation : int32_t { NewerMajor = 0, NewerMinor = 1, Same = 2 };

namespace TutorialVersions {

// A template's version before anything was authored: such a template counts
// as completed for every player.
inline constexpr std::string_view DEFAULT_VERSION = "0.0";

// Versions are two to four dot-separated non-negative integers compared in
// order, a missing component lower than any present one. A lower completed
// version of the same major is a minor change; anything else that differs,
// including a version going down and a text that does not read as a
// version (logged once per text), is a major change.
VersionRelation Compare(std::string_view completed, std::string_view current);

}  // namespace TutorialVersions

template <>
struct engine::json::EnumNames<TutorialId> {
  static constexpr std::array values{
      std::pair{TutorialId::Core, std::string_view("Core")},
      std::pair{TutorialId::Summon, std::string_view("Summon")},
      std::pair{TutorialId::Deck, std::string_view("Deck")},
      std::pair{TutorialId::LevelUp, std::string_view("LevelUp")},
      std::pair{TutorialId::SkillTree, std::string_view("SkillTree")},
      std::pair{TutorialId::Dummy, std::string_view("Dummy")},
      std::pair{TutorialId::Quests, std::string_view("Quests")},
      std::pair{TutorialId::Shop, std::string_view("Shop")},
      std::pair{TutorialId::AddDummy, std::string_view("AddDummy")},
      std::pair{TutorialId::Blessings, std::string_view("Blessings")},
      std::pair{TutorialId::StarterPack, std::string_view("StarterPack")},
      std::pair{TutorialId::SummonBundles, std::string_view("SummonBundles")},
      std::pair{TutorialId::GearPack, std::string_view("GearPack")},
      std::pair{TutorialId::Foreshadow, std::string_view("Foreshadow")},
      std::pair{TutorialId::Offers, std::string_view("Offers")},
      std::pair{TutorialId::DailyChest, std::string_view("DailyChest")},
      std::pair{TutorialId::BlessingsReveal_Speed, std::string_view("BlessingsReveal_Speed")},
      std::pair{TutorialId::BlessingsReveal_Health, std::string_view("BlessingsReveal_Health")},
      std::pair{TutorialId::BlessingsReveal_Currency, std::string_view("BlessingsReveal_Currency")},
      std::pair{TutorialId::DailyChest_Preset, std::string_view("DailyChest_Preset")},
      std::pair{TutorialId::PlayAnotherLevel, std::string_view("PlayAnotherLevel")},
      std::pair{TutorialId::SpecialSummon, std::string_view("SpecialSummon")},
      std::pair{TutorialId::QuestUnlock, std::string_view("QuestUnlock")},
      std::pair{TutorialId::HintBlessings, std::string_view("HintBlessings")},
      std::pair{TutorialId::BossUnlock, std::string_view("BossUnlock")},
      std::pair{TutorialId::IAPRankUp, std::string_view("IAPRankUp")},
      std::pair{TutorialId::IAPChainOffers, std::string_view("IAPChainOffers")},
      std::pair{TutorialId::FrostGearUnlock, std::string_view("FrostGearUnlock")},
      std::pair{TutorialId::BoneArcherGearUnlock, std::string_view("BoneArcherGearUnlock")},
      std::pair{TutorialId::GrenadeGearUnlock, std::string_view("GrenadeGearUnlock")},
      std::pair{TutorialId::BoneArcherPrewarm, std::string_view("BoneArcherPrewarm")},
      std::pair{TutorialId::FrostPrewarm, std::string_view("FrostPrewarm")},
      std::pair{TutorialId::GrenadePrewarm, std::string_view("GrenadePrewarm")},
      std::pair{TutorialId::GXPMigration, std::string_view("GXPMigration")},
  };
};
