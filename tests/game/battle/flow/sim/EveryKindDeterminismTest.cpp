// Every authored troop kind, every boss and every spell gear in a short
// battle, against its golden digest: once, again in this process with the
// heap stirred before and during every battle, and once more in a child
// process with a heap of its own, stirred too.
// A battle that remembers a troop by its address instead of its identity
// meets another troop at that address under another heap history, and its
// digest moves. A change of the simulation changes these constants, and its
// commit says why.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "game/battle/troops/TroopLibrary.h"
#include "tests/game/battle/flow/sim/ArenaBattle.h"

namespace {

// Twenty seconds: each kind spawns, fights, dies and is replaced.
constexpr int64_t kFrames = 60 * 20;
constexpr uint64_t kSeed = 7;

struct Golden {
  const char* name;  // a troop definition, or a spell gear with its period ("GearFire@2")
  uint64_t digest;
};

// A troop kind fights on both sides: the board drops it against four grunts and
// one of its own. A boss or structure stands where its named battle puts it.
const Golden kGoldens[] = {
    {"Caveman", 0x87174ae057815f84ull},
    {"TutorialCaveman", 0xebb2f62d3e647e65ull},
    {"Viking", 0x61bb8fda681b3858ull},
    {"Spartan", 0x56845dc3aa345aefull},
    {"BoneArcher", 0xad5e51c5da6185f7ull},
    {"Mummy", 0xb788d3ea139c3d4aull},
    {"Ninja", 0x67d8bf1fa62a1c55ull},
    {"Samurai", 0x389894d177944cc0ull},
    {"ZombieGrunt", 0x5ab7f14bddc92d2eull},
    {"ZombieBrute", 0x7a47b862f63364ddull},
    {"Skeleton", 0xb88cc21ce633c600ull},
    {"CaveBat", 0xd562cb2958b7225dull},
    {"WolfOne", 0x4a92ca5f78af2071ull},
    {"InfectedRat", 0x05d5606500fb3191ull},
    {"Worm", 0x861b64422937ce39ull},
    {"Tribe", 0x26a2f2193a2d101full},
    {"Shaman", 0x8b00fb8deeb91c11ull},
    {"RatSpawn", 0x7f6e0a1a1eb1f1d0ull},
    {"WolfBossSpawn", 0x63229bfcf92a99bfull},
    {"ForestGuardian", 0x7a47b862f63364ddull},
    {"MossQueen", 0xb7afb52eddc3ba48ull},
    {"TheCount", 0x617ca2520ba252e1ull},
    {"TheCountSkeleton", 0x69ec28e561587ef7ull},
    {"Structure", 0xd4975a83ef55354dull},
    {"BigCheese", 0xc30c84831df22ce0ull},
    {"WolfBoss", 0x7e688e73911fd3daull},
    {"Cthulhu", 0xf09754610a7c39abull},
    {"DraculaBoss", 0xdbb910a24950aa01ull},
    {"FireDropper", 0x69bd07ca3fc2a2d9ull},
    {"Firefly", 0x8f759e04262ad90aull},
    {"FrostQueen", 0x47cd0910077aca2cull},
    {"IceWall", 0xf515875ac8a8c69dull},
    {"JetpackMercenary", 0x4ed8954d884c0e21ull},
    {"MechaFairy", 0x637e92b6b06a774dull},
    {"Necro", 0x23114d5b174c64fbull},
    {"RobotBossThree", 0xdbb910a24950aa01ull},
    {"Shade", 0xc2b3fe2361469a57ull},
    {"SnowBunny", 0xd5469193b418b21aull},
    {"TowerOfSkulls", 0x5253409865f1cca5ull},
    {"ForestGolem", 0x559356f04f31746cull},
    {"IceGolem", 0x009ef7730940938bull},
    {"DemonImp", 0xcd8ef15a43479006ull},
    {"DemonKing", 0x4ab95711fbd1c122ull},
    {"RobotBossTwo", 0xa41e3e9359715171ull},
    {"KingRat", 0x892ef6f3ea623433ull},
    {"DraculaBat", 0xd562cb2958b7225dull},
    {"MrD", 0x6e1025ae38a2e152ull},
    {"Rex", 0x7336eb81e0783e9eull},
    {"Vulcan", 0x08ed1e25fbc9461bull},
    {"Flubber", 0xe5d1b33b08cc8787ull},
    {"Valkyrie", 0x931921fcf848e824ull},
    {"Anubis", 0x120caa9be5154fd9ull},
    {"BeamBot", 0xebd397ac9b9af729ull},
    {"Frankenstein", 0x350d692452a79404ull},
    {"DeathKnight", 0x3c6a912af1de3374ull},
    {"Whisper", 0x5c7b6399e4a4a3d7ull},
    {"Minotaur", 0x9e53509f89adf5c2ull},
    {"Sharkbite", 0xaf736aad6ee4614full},
    {"GearArrow@2", 0xc9486482454366b2ull},
    {"GearSunflower@2", 0x9bfa2d442728a0fcull},
    {"GearRock@2", 0x236c78fd9ddc6921ull},
    {"GearPottery@2", 0x615554cb42389580ull},
    {"GearSharpenedStick@2", 0x1400321f112a9c27ull},
    {"GearShovel@2", 0x615554cb42389580ull},
    {"GearBoomerang@2", 0xc5e93858c0cc57ceull},
    {"GearShuriken@2", 0x1779158fc8a23525ull},
    {"GearUndeadArrow@2", 0x291d47c94f867295ull},
    {"GearUndeadEye@2", 0x2d90db28c763e429ull},
    {"GearWatermelon@2", 0xdbece943c7d7ae37ull},
    {"GearVolcano@2", 0x7ba6437457a5ff44ull},
    {"GearKunai@2", 0x236c78fd9ddc6921ull},
    {"GearBone@2", 0x7d5be81ee86e15b6ull},
    {"GearTorch@2", 0x3fa12fb0df77f464ull},
    {"GearFlamingArrow@2", 0x4d420a7e98ddec70ull},
    {"GearFire@2", 0xbb1cb0dbd235c094ull},
    {"GearFrost@2", 0x06e38f5136018815ull},
    {"GearPoison@2", 0x78e108964cf43f41ull},
    {"GearWaterExplosion@2", 0xc3ec9c12af35d3b2ull},
    {"GearOilDrop@2", 0xc62004d20bc2a67aull},
    {"GearCauldron@2", 0xd59a22461d61a2eeull},
    {"GearGrenade@2", 0x1d290d41bbf613ceull},
    {"GearMissile@2", 0xc10b55916eeda9b4ull},
    {"GearFlyingAxe@2", 0x8b11b3c8fb90151aull},
    {"GearHaunchOfMeat@2", 0x40b8b16ef0ae86e3ull},
    {"GearStar@2", 0x4ade3ccfb903e995ull},
    {"GearPepper@2", 0x08c214f374e0d076ull},
    {"GearWateringCan@2", 0x08c214f374e0d076ull},
    {"GearEgg@2", 0x6b6b224ab6ff1a1eull},
    {"GearSword@2", 0x9d27e6c862995f15ull},
    {"GearKnife@2", 0xdf1bae34b3dab823ull},
    {"GearGoldenPick@2", 0xc4c63e22071d0136ull},
    {"GearScythe@2", 0x5cc07517ee62b31eull},
    {"GearSavageBite@2", 0x26731bb6cb59a3d6ull},
    {"GearTheClaw@2", 0xee826dac18947e2full},
    {"GearTargeting@2", 0xea91d17fcf4fa4c1ull},
    {"GearSnake@2", 0x08c214f374e0d076ull},
    {"GearZombieHand@2", 0x465b05d357a91f95ull},
    {"GearTNT@2", 0xe231c3f5fc878bc9ull},
    {"GearExplosiveBarrel@2", 0x03725439b25695a7ull},
    {"GearRollingRock@2", 0x5bf16b050dcad1e9ull},
    {"GearCannon@2", 0x08c214f374e0d076ull},
    {"GearAsteroid@2", 0x30fde07e60d78248ull},
    {"GearZapper@2", 0x6c6741128ee3e64bull},
    {"GearThorHammer@2", 0x96523645ffe6e82cull},
    {"GearDiamondHoe@2", 0x83ba0631ec124f8bull},
    {"GearCorn@2", 0x08c214f374e0d076ull},
};

bool IsSpell(const std::string& name) { return name.find('@') != std::string::npos; }

bool Stands(const ScriptableTroop& troop) {
  return troop.Category == TroopCategory::Boss || troop.Category == TroopCategory::Structure;
}

// Blocks of the sizes a battle's objects take (16 B to 4 KiB), in a pattern
// `turn` chooses, held in a ring. A stir frees the oldest few and makes as
// many new ones: stirred between frames, it takes the addresses the battle
// has just freed, so a troop made next lands elsewhere than it would have.
class HeapChurn {
 public:
  explicit HeapChurn(uint32_t turn) : state_(2654435761u * (turn + 1)), ring_(512 + 97 * turn) {
    for (char*& block : ring_) block = Make();
  }
  ~HeapChurn() {
    for (char* block : ring_) std::free(block);
  }
  HeapChurn(const HeapChurn&) = delete;
  HeapChurn& operator=(const HeapChurn&) = delete;

  void Stir(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      std::free(ring_[next_]);
      ring_[next_] = Make();
      next_ = (next_ + 1) % ring_.size();
    }
  }

 private:
  char* Make() {
    state_ = state_ * 1664525u + 1013904223u;
    auto* block = static_cast<volatile char*>(std::malloc(16 + (state_ >> 8) % 4080));
    block[0] = 1;  // a block never written could be left out of the program
    return const_cast<char*>(block);
  }
  uint32_t state_;
  std::vector<char*> ring_;
  size_t next_ = 0;
};

uint64_t Digest(const std::string& name, const sim_tests::AfterFrame& afterFrame) {
  if (IsSpell(name)) return sim_tests::Battle(name, kSeed, {}, kFrames, afterFrame).digest;
  const ScriptableTroop* troop = SimContent::Resolve(name);
  if (!troop) return 0;
  if (Stands(*troop)) return sim_tests::BossBattle(name, kSeed, kFrames, afterFrame).digest;
  return sim_tests::Battle(name, kSeed, name, kFrames, afterFrame).digest;
}

// The goldens of one shard: the suite runs its shards side by side.
constexpr int kShards = 3;
std::vector<const Golden*> Shard(int shard) {
  std::vector<const Golden*> goldens;
  for (size_t i = shard; i < std::size(kGoldens); i += kShards) goldens.push_back(&kGoldens[i]);
  return goldens;
}

// The digests of the golden battles after `turn`'s churn; with
// `stirEachFrame`, the churn is stirred after every frame of every battle.
std::map<std::string, uint64_t> RunAll(const std::vector<const Golden*>& goldens, uint32_t turn, bool stirEachFrame,
                                       bool backwards) {
  HeapChurn churn(turn);
  sim_tests::AfterFrame stir;
  if (stirEachFrame) stir = [&churn](double) { churn.Stir(8); };
  std::map<std::string, uint64_t> digests;
  for (size_t i = 0; i < goldens.size(); ++i) {
    const std::string name = goldens[backwards ? goldens.size() - 1 - i : i]->name;
    digests[name] = Digest(name, stir);
  }
  return digests;
}

// The same battles in a child process, started now: a fork shares nothing
// with this process from here on, and its churn differs.
class ChildRun {
 public:
  explicit ChildRun(const std::vector<const Golden*>& goldens) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      FILE* out = fdopen(fds[1], "w");
      for (const auto& [name, digest] : RunAll(goldens, 2, true, false))
        std::fprintf(out, "%s %llu\n", name.c_str(), static_cast<unsigned long long>(digest));
      std::fclose(out);
      _exit(0);
    }
    close(fds[1]);
    from_ = fdopen(fds[0], "r");
  }
  // Waits for the child's digests.
  std::map<std::string, uint64_t> Digests() {
    std::map<std::string, uint64_t> digests;
    char name[128];
    unsigned long long digest = 0;
    while (from_ && std::fscanf(from_, "%127s %llu", name, &digest) == 2) digests[name] = digest;
    if (from_) std::fclose(from_);
    from_ = nullptr;
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
    return digests;
  }

 private:
  pid_t pid_ = -1;
  FILE* from_ = nullptr;
};

class EveryKindDeterminismTest : public testing::TestWithParam<int> {};

TEST_P(EveryKindDeterminismTest, EveryKindBossAndSpellGivesItsDigestUnderAnyHeapHistory) {
  const std::vector<const Golden*> goldens = Shard(GetParam());
  ChildRun child(goldens);
  const std::map<std::string, uint64_t> first = RunAll(goldens, 0, false, false);
  const std::map<std::string, uint64_t> again = RunAll(goldens, 1, true, true);
  const std::map<std::string, uint64_t> apart = child.Digests();
  for (const Golden* g : goldens) {
    SCOPED_TRACE(g->name);
    EXPECT_EQ(first.at(g->name), g->digest) << std::hex << "{\"" << g->name << "\", 0x" << first.at(g->name) << "ull},";
    EXPECT_EQ(again.at(g->name), first.at(g->name)) << "another heap history in the same process";
    EXPECT_EQ(apart.count(g->name) ? apart.at(g->name) : 0, first.at(g->name)) << "another process";
  }
}
INSTANTIATE_TEST_SUITE_P(Shards, EveryKindDeterminismTest, testing::Range(0, kShards));

// The goldens name every authored definition and every spell gear, and nothing else.
TEST(EveryKindGoldensTest, TheGoldensCoverEveryAuthoredKindAndSpellGear) {
  std::set<std::string> expected;
  for (const ScriptableTroop* troop : TroopLibrary::All()) expected.insert(troop->ID);
  struct Templates {
    struct Entry {
      std::string Gear;
      static constexpr auto Fields() { return std::tuple{engine::json::Field("Gear", &Entry::Gear)}; }
    };
    std::vector<Entry> Templates;
    static constexpr auto Fields() { return std::tuple{engine::json::Field("Templates", &Templates::Templates)}; }
  } spells;
  std::optional<std::string> text = engine::Resources::ReadText("Spells/Templates.json");
  ASSERT_TRUE(text && engine::json::PopulateFromText(*text, spells));
  for (const auto& entry : spells.Templates)
    if (!entry.Gear.empty()) expected.insert(entry.Gear);
  std::set<std::string> named;
  for (const Golden& g : kGoldens) {
    const std::string name = g.name;
    named.insert(IsSpell(name) ? name.substr(0, name.find('@')) : name);
  }
  EXPECT_EQ(named, expected);
}

}  // namespace
