#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "game/battle/flow/sim/SimHost.h"
#include "tests/game/battle/flow/sim/ArenaBattle.h"
#include "game/battle/flow/sim/SimulateCommand.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"

namespace {

using sim_tests::Battle;

// The board's authored troops against the three-fight level's authored
// enemies: archers hold the line, cavemen ahead of slow heavy spartans let enemies through.
TEST(AuthoredSimulationTest, TheLoadoutDecidesTheBattleAndTheSeedReplaysIt) {
  SimResult archers = Battle("BoneArcher", 7);
  EXPECT_EQ(archers.result, "win");
  EXPECT_EQ(archers.fightsWon, 3);
  SimResult spartans = Battle("Caveman,Spartan", 7);
  EXPECT_EQ(spartans.result, "loss");
  EXPECT_LT(spartans.fightsWon, 3);

  SimResult again = Battle("Caveman,Spartan", 7);
  EXPECT_EQ(again.result, spartans.result);
  EXPECT_EQ(again.digest, spartans.digest);
  EXPECT_EQ(again.frames, spartans.frames);
  EXPECT_NE(Battle("BoneArcher", 8).digest, archers.digest);
}

// Named battles of data-driven troops and their digests. A change of the
// simulation changes these constants, and its commit says why.
TEST(AuthoredSimulationTest, DataDrivenTroopsFightTheirNamedBattles) {
  struct Named {
    const char* loadout;
    uint64_t seed;
    const char* enemy;
    bool vurur;  // the remote record lists "Vurur": the Viking throws with its data-driven skill
    const char* result;
    uint64_t digest;
  };
  auto& record = RemoteConfigOrDefaults<TroopBehavioursABTest>();
  const std::vector<std::string> saved = record.NewTroops;
  const Named battles[] = {
      {"Ninja", 7, "", false, "win", 0x048973b35eb8adfdull},
      {"Ninja", 8, "", false, "win", 0x7ccfcb59a2fe8ab6ull},
      {"Caveman", 7, "TheCount", false, "win", 0x602f6eacc5137439ull},
      {"Viking", 7, "", true, "win", 0x86fb8284a4a7566eull},
      {"Viking", 7, "", false, "win", 0xc11190685b0970a6ull},  // by hand, as before the data-driven skills
  };
  for (const Named& n : battles) {
    SCOPED_TRACE(testing::Message() << n.loadout << " seed " << n.seed << " " << n.enemy << (n.vurur ? " vurur" : ""));
    record.NewTroops = n.vurur ? std::vector<std::string>{TroopBehavioursABTest::VURUR} : saved;
    SimResult battle = Battle(n.loadout, n.seed, n.enemy);
    EXPECT_EQ(battle.result, n.result);
    EXPECT_EQ(battle.digest, n.digest) << std::hex << battle.digest;
  }
  record.NewTroops = saved;
}

// `brassmoor --simulate 1 --loadout Ninja --seed 7`: the Ninja fights (it never
// says it idles), the same seed prints the same battle and another seed another.
TEST(AuthoredSimulationTest, TheNinjaLoadoutReplaysItsSeedAndNeverIdles) {
  engine::LogCapture log;
  auto line = [](uint64_t seed) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulateCommand({.level = 1, .seed = seed, .loadout = "Ninja"}, out, err), 0);
    std::string first;
    std::getline(std::istringstream(out.str()) >> std::ws, first);
    return first;
  };
  const std::string seven = line(7);
  EXPECT_NE(seven.find(R"("digest":"048973b35eb8adfd")"), std::string::npos) << seven;
  EXPECT_EQ(line(7), seven);
  EXPECT_NE(line(8), seven);
  for (engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error})
    for (const std::string& text : log.Texts(level)) EXPECT_EQ(text.find("idle"), std::string::npos) << text;
}

TEST(AuthoredSimulationTest, ALoadoutNamesAuthoredTroopsOnly) {
  EXPECT_EQ(SimContent::Loadout("Caveman,,Viking").size(), 2u);
  EXPECT_TRUE(SimContent::Loadout("NoSuchTroop").empty());
  EXPECT_TRUE(SimContent::Loadout("").empty());
}

}  // namespace

namespace {

// `--remote FILE`: the battles read the records the file serves, as the game
// reads the publisher's; the file's Viking throws "Vurur" exactly as a Viking
// whose record lists it does.
TEST(AuthoredSimulationTest, ARemoteFileServesTheRecordsTheBattleReads) {
  const std::string folder = testing::TempDir() + "brassmoor-remote-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  auto write = [&](const char* name, const char* text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
  };
  auto run = [](const SimulateArgs& args, std::string* error = nullptr) {
    std::ostringstream out, err;
    const int code = RunSimulateCommand(args, out, err);
    if (error) *error = err.str();
    std::string battle;  // the battle's line; the last one times the run
    std::getline(std::istringstream(out.str()), battle);
    return code == 0 ? battle : "exit " + std::to_string(code);
  };
  const std::string vurur = write("vurur.json", R"({"TroopBehavioursABTest": {"NewTroops": ["Vurur"]}})");
  const std::string byHand = run({.level = 1, .seed = 7, .loadout = "Viking"});
  const std::string served = run({.level = 1, .seed = 7, .loadout = "Viking", .remote = vurur});
  EXPECT_NE(served, byHand);
  auto& record = RemoteConfigOrDefaults<TroopBehavioursABTest>();
  record.NewTroops = {TroopBehavioursABTest::VURUR};
  EXPECT_EQ(run({.level = 1, .seed = 7, .loadout = "Viking"}), served);
  record.NewTroops.clear();
  EXPECT_EQ(run({.level = 1, .seed = 7, .loadout = "Viking"}), byHand) << "nothing of the file stays";

  struct Bad {
    std::string path;
    const char* message;
  } bad[] = {{write("list.json", "[1, 2]"), "it is not a JSON object"},
             {write("broken.json", "{\"TroopBehavioursABTest\": "), "it is not a JSON object"},
             {folder + "/missing.json", "it cannot be read"}};
  for (const Bad& b : bad) {
    std::string error;
    EXPECT_EQ(run({.level = 1, .seed = 7, .loadout = "Viking", .remote = b.path}, &error), "exit 2");
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
