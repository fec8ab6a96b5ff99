#pragma once
// The one enumeration of every item id: currencies, gears (the player's, the
// enemies' and the structures'), tokens, experience cards, chests and boss
// items. The numbers are saved (pending rewards keep the number) and ranges
// of them are tested below, so no value may ever change; 157 and 158 are
// unused. The names are the text form in JSON keys, CSV tables and remote
// tables, spelling mistakes included ("Controlller").
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/text/Parse.h"

enum class ItemNames : int32_t {
  UNDEFINED = -1,
  BlueCoins = 0,
  GreenCoins = 1,
  Diamonds = 2,
  FreeChest = 3,
  PaidChest = 4,
  MiniGear = 5,
  SkipTicket = 6,
  GoldCoins = 7,
  GearAcorn = 8,
  GearAnubis = 9,
  GearArrow = 10,
  GearAsteroid = 11,
  GearBeamBot = 12,
  GearBeeGrenade = 13,
  GearBone = 14,
  GearBoomerang = 15,
  GearBrain = 16,
  GearBreakable = 17,
  GearCactus = 18,
  GearCannon = 19,
  GearCauldron = 20,
  GearCaveman = 21,
  GearCoin = 22,
  GearCoinCofinControlller = 23,
  GearCorn = 24,
  GearCrippledFour = 25,
  GearCrippledOne = 26,
  GearCrippledThree = 27,
  GearCrippledTwo = 28,
  GearDeathKnight = 29,
  GearDefaultSpinner = 30,
  GearDiamondHoe = 31,
  GearEgg = 32,
  GearExplosiveBarrel = 33,
  GearFire = 34,
  GearFlamingArrow = 35,
  GearFlyingAxe = 36,
  GearChompy = 37,
  GearFrost = 38,
  GearGoldenPick = 39,
  GearGrenade = 40,
  GearGuardian = 41,
  GearHaunchOfMeat = 42,
  GearHeavy = 43,
  GearJuiceBuff = 44,
  GearKingMonkey = 45,
  GearKnife = 46,
  GearKunai = 47,
  GearFirefly = 48,
  GearMining = 49,
  GearMinotaur = 50,
  GearMissile = 51,
  GearMoneyTree = 52,
  GearMrD = 53,
  GearMultiplierFour = 54,
  GearMultiplierOne = 55,
  GearMultiplierThree = 56,
  GearMultiplierTwo = 57,
  GearMummy = 58,
  GearMushroom = 59,
  GearNecro = 60,
  GearNegativeOne = 61,
  GearNinja = 62,
  GearOilDrop = 63,
  GearPepper = 64,
  GearPoison = 65,
  GearPottery = 66,
  GearProductionFour = 67,
  GearProductionOne = 68,
  GearProductionThree = 69,
  GearProductionTwo = 70,
  GearRaiseUndead = 71,
  GearRock = 72,
  GearRollingRock = 73,
  GearSamurai = 74,
  GearSavageBite = 75,
  GearScythe = 76,
  GearSharpenedStick = 77,
  GearShotgun = 78,
  GearShovel = 79,
  GearShuriken = 80,
  GearSnake = 81,
  GearSpartan = 82,
  GearSpecialIncomeControlller = 83,
  GearSpeedup = 84,
  GearStar = 85,
  GearStone = 86,
  GearSunflower = 87,
  GearSunFour = 88,
  GearSunOne = 89,
  GearSunThree = 90,
  GearSunTwo = 91,
  GearSword = 92,
  GearTargeting = 93,
  GearTheClaw = 94,
  GearTheCount = 95,
  GearThorHammer = 96,
  GearTNT = 97,
  GearTorch = 98,
  GearTribe = 99,
  GearUndeadArrow = 100,
  GearUndeadEye = 101,
  GearUZI = 102,
  GearViking = 103,
  GearVolcano = 104,
  GearWaterExplosion = 105,
  GearWateringCan = 106,
  GearWatermelon = 107,
  GearZapper = 108,
  GearZombieBrute = 109,
  GearZombieGrunt = 110,
  GearZombieHand = 111,
  GearBoneArcher = 112,
  GearFlubber = 113,
  GearHatred = 114,
  GearEmber = 115,
  GearFireDropper = 116,
  GearVulcan = 117,
  GearCaveBat = 118,
  GearRex = 119,
  GearFlyingDemon = 120,
  GearIceGolem = 121,
  GearInfectedRat = 122,
  GearInfectedWolf = 123,
  GearLittleMonster = 124,
  GearMohawkBat = 125,
  GearMossQueen = 126,
  GearNecromancerSpawn = 127,
  GearPossessedRat = 128,
  GearRaiseUndeadSkeleton = 129,
  GearRobotBossThree = 130,
  GearRobotBossTwo = 131,
  GearRobotBossMelee = 132,
  GearRobotBossRanged = 133,
  GearShaman = 134,
  GearSheep = 135,
  GearSkeleton = 136,
  GearStructure = 137,
  GearTheCountSkeleton = 138,
  GearTutorialCaveman = 139,
  GearWolfOne = 140,
  GearWorm = 141,
  GearWhisper = 142,
  GearCthulhu = 143,
  GearForestGolem = 144,
  GearValkyrie = 145,
  GearFrostQueen = 146,
  RankToken = 147,
  MysterySummonToken = 148,
  GearShade = 149,
  GearSharkbite = 150,
  GearTowerOfSkulls = 151,
  GearJetpackMercenary = 152,
  GearMechaFairy = 153,
  GearSnowBunny = 154,
  GearWolfBoss = 155,
  GearWolfBossSpawn = 156,
  GearBigCheese = 159,
  GearRatKing = 160,
  GearRatSpawn = 161,
  GearBruteWorm = 162,
  GearBruteSkeleton = 163,
  GearDummyEvilCorp = 164,
  GearDummyInfernals = 165,
  GearDummyPrimals = 166,
  GearDummySavages = 167,
  GearDummyUndead = 168,
  GearDummy = 169,
  SpecialSummonToken = 170,
  LegendarySummonToken = 171,
  GearEpicRandom = 172,
  GearLegendaryRandom = 173,
  Gxp = 174,
  GxpCardCommon = 175,
  GxpCardUncommon = 176,
  GxpCardRare = 177,
  GxpCardEpic = 178,
  GxpCardLegendary = 179,
  ChestWood = 180,
  ChestSteel = 181,
  ChestBronze = 182,
  ChestSilver = 183,
  ChestGold = 184,
  BossGem = 185,
  BossModeTicket = 186,
  GearSkeletonSpawn = 187,
  GearSkeletonTankSpawn = 188,
  GearDraculaBoss = 189,
  FrankensteinBoss = 190,
  GearDraculaBat = 191,
  GearIceWall = 192,
};

template <>
struct engine::json::EnumNames<ItemNames> {
  static const std::array<std::pair<ItemNames, std::string_view>, 192> values;
};

namespace ItemNamesHelper {

// `GearDummyEvilCorp` to `GearDummy`.
constexpr bool IsDummy(ItemNames id) { return id >= ItemNames::GearDummyEvilCorp && id <= ItemNames::GearDummy; }
// `Gxp` and the five experience cards.
constexpr bool IsGXP(ItemNames id) { return id >= ItemNames::Gxp && id <= ItemNames::GxpCardLegendary; }
// `ChestWood` to `ChestGold`.
constexpr bool IsDailyChest(ItemNames id) { return id >= ItemNames::ChestWood && id <= ItemNames::ChestGold; }
constexpr bool IsRandomGear(ItemNames id) {
  return id == ItemNames::GearEpicRandom || id == ItemNames::GearLegendaryRandom;
}
// True for the values the enumeration names (a number read from data may be
// any integer).
inline bool IsDefined(ItemNames id) { return !engine::json::EnumToString(id).empty(); }
// Every id whose name begins with "Gear", ascending: the dummies, the random
// gears and the enemy and structure gears included.
std::vector<ItemNames> GetGearList();
std::vector<ItemNames> GetSummonTokenList();

// The value of E named by `text`, letter case ignored, or a decimal number
// that is one of E's defined values; `fallback` for blank text and anything
// else (an undefined number must not become a value nothing can handle).
template <engine::json::NamedEnum E>
E ToEnum(std::string_view text, E fallback = E{}) {
  std::string_view trimmed = engine::Strings::Trim(text);
  if (trimmed.empty()) return fallback;
  if (auto named = engine::json::EnumFromString<E>(trimmed, true)) return *named;
  int64_t number = 0;
  if (!engine::Strings::TryParse(trimmed, number)) return fallback;
  for (const auto& [value, name] : engine::json::EnumNames<E>::values)
    if (static_cast<int64_t>(value) == number) return value;
  return fallback;
}

// The defined value of `text`, exact names only (or a defined decimal value);
// none otherwise. For tables whose bad rows are skipped.
template <engine::json::NamedEnum E>
std::optional<E> TryParseExact(std::string_view text) {
  std::string_view trimmed = engine::Strings::Trim(text);
  if (auto named = engine::json::EnumFromString<E>(trimmed, false)) return named;
  int64_t number = 0;
  if (trimmed.empty() || !engine::Strings::TryParse(trimmed, number)) return std::nullopt;
  for (const auto& [value, name] : engine::json::EnumNames<E>::values)
    if (static_cast<int64_t>(value) == number) return value;
  return std::nullopt;
}

}  // namespace ItemNamesHelper
