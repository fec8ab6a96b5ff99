/*
 * Feeds the settings parser invented command lines, environment variables and config files, and
 * checks which source wins and which input is refused. Parse builds the argument array and answers
 * environment lookups from a map, so variables of the real process do not leak in through it.
 * WriteConfig supplies the files inside a temporary folder that goes away after each test.
 * Resolving the data folder is a separate step after parsing and is tested as one.
 */
#include "gameserver/config/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace gameserver {
namespace {

namespace fs = std::filesystem;

class SettingsSources : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array. Its
    // result points into that array, and folder keeps a copy.
    char pattern[] = "/tmp/brassmoor-settings-XXXXXX";
    folder = ::mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::optional<Settings> Parse(std::vector<std::string> args, int* exitCode = nullptr) {
    args.insert(args.begin(), "brassmoor-server");
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, so the loop takes references: pointers into
    // copies would dangle. args must not change after this point.
    for (auto& a : args) argv.push_back(a.c_str());
    int code = 0;
    // A missing name gives nullopt, not an empty text, which keeps "not set" apart from "set to
    // nothing".
    auto env = [this](const std::string& name) -> std::optional<std::string> {
      auto it = environment.find(name);
      if (it == environment.end()) return std::nullopt;
      return it->second;
    };
    auto settings = Settings::FromCommandLine(static_cast<int>(argv.size()), argv.data(), env, code);
    if (exitCode) *exitCode = code;
    return settings;
  }
  std::string WriteConfig(const std::string& text) {
    // A file of its own each: a table of cases writes them all before it reads any.
    std::string path = folder + "/config-" + std::to_string(configs++) + ".json";
    std::ofstream(path) << text;
    return path;
  }

  std::string folder;
  int configs = 0;
  std::map<std::string, std::string> environment;
};

TEST_F(SettingsSources, TheHelpListsTheEnvironmentVariablesAndTheDefaults) {
  int code = -1;
  ::testing::internal::CaptureStdout();
  // Help returns no settings, just as a mistake does; the exit code of 0 is what tells the two
  // apart.
  EXPECT_FALSE(Parse({"--help"}, &code));
  const std::string help = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  for (const char* line : {"BRASSMOOR_ADDRESS     as --address (default 127.0.0.1:7350)", "BRASSMOOR_SERVER_KEY",
                           "BRASSMOOR_DATA", "BRASSMOOR_DATABASE", "BRASSMOOR_CONFIG", "BRASSMOOR_JWT_SECRET",
                           "BRASSMOOR_LIVEOPS_OFFERS", "BRASSMOOR_LIVEOPS_SHOPS",
                           "--session-lifetime 7200, --refresh-lifetime 2592000, --workers 16."})
    EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
}

// One key shows the order: server_key goes from from-config to from-env to from-cli as each
// stronger source is added.
TEST_F(SettingsSources, DefaultsThenConfigThenEnvironmentThenCommandLine) {
  auto defaults = Parse({});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->host, "127.0.0.1");
  EXPECT_EQ(defaults->port, 7350);
  EXPECT_TRUE(defaults->jwtSecret.empty()) << "no built-in secret";
  EXPECT_TRUE(defaults->adminUserIds.empty()) << "no administrator unless the config names one";

  std::string config = WriteConfig(R"({"address":"0.0.0.0:9000","server_key":"from-config","session_lifetime_seconds":60,
    "leaderboards":[{"id":"weekly","sort_order":"asc","operator":"INCREMENT","title":"W"}]})");
  auto fromConfig = Parse({"--config", config});
  ASSERT_TRUE(fromConfig);
  EXPECT_EQ(fromConfig->port, 9000);
  EXPECT_EQ(fromConfig->serverKey, "from-config");
  EXPECT_EQ(fromConfig->sessionLifetimeSeconds, 60);
  ASSERT_EQ(fromConfig->leaderboards.size(), 1u);
  // The sort order asc arrives as descending == false, and the operator's name as an enum value.
  EXPECT_FALSE(fromConfig->leaderboards[0].descending);
  EXPECT_EQ(fromConfig->leaderboards[0].op, ScoreOperator::Increment);

  environment["BRASSMOOR_SERVER_KEY"] = "from-env";
  // The config path can itself come from the environment, so the next call needs no arguments.
  environment["BRASSMOOR_CONFIG"] = config;
  auto fromEnv = Parse({});
  EXPECT_EQ(fromEnv->serverKey, "from-env");
  // The environment sets no address, so the file's port stays: sources are merged value by value.
  EXPECT_EQ(fromEnv->port, 9000);

  // Both variables are still set, so all three sources compete here: port 7351 beats the file's
  // 9000, and 30 seconds beat its 60.
  auto fromCli = Parse({"--server-key", "from-cli", "--address", "127.0.0.1:7351", "--session-lifetime", "30"});
  EXPECT_EQ(fromCli->serverKey, "from-cli");
  EXPECT_EQ(fromCli->port, 7351);
  EXPECT_EQ(fromCli->sessionLifetimeSeconds, 30);
}

TEST_F(SettingsSources, TheLiveOpsDocumentsComeFromEachSource) {
  auto fromConfig = Parse({"--config", WriteConfig(R"({"liveops_offers_file":"c.json","liveops_shops_folder":"c"})")});
  EXPECT_EQ(fromConfig->liveopsOffersFile, "c.json");
  EXPECT_EQ(fromConfig->liveopsShopsFolder, "c");
  environment["BRASSMOOR_LIVEOPS_OFFERS"] = "e.json";
  environment["BRASSMOOR_LIVEOPS_SHOPS"] = "e";
  auto fromEnv = Parse({});
  EXPECT_EQ(fromEnv->liveopsOffersFile, "e.json");
  EXPECT_EQ(fromEnv->liveopsShopsFolder, "e");
  // The variables from above remain set, so this also shows the command line winning over them.
  auto fromCli = Parse({"--liveops-offers", "l.json", "--liveops-shops", "l"});
  EXPECT_EQ(fromCli->liveopsOffersFile, "l.json");
  EXPECT_EQ(fromCli->liveopsShopsFolder, "l");
}

TEST_F(SettingsSources, MistakesStopTheProgramWithAMessage) {
  // Unknown names are refused, not ignored, be it an option or the misspelt adress key, so a
  // typing error cannot quietly leave a default in force. Port 99999 fails because ports end at
  // 65535.
  const std::vector<std::vector<std::string>> bad = {
      {"--address", "no-port"},
      {"--address", "host:99999"},
      {"--session-lifetime", "0"},
      {"--no-such-option"},
      {"--config", WriteConfig(R"({"adress":"127.0.0.1:1"})")},
      {"--config", WriteConfig(R"({"leaderboards":[{"id":"x","operator":"MAX"}]})")},
      {"--config", WriteConfig("not json")},
      {"--config", WriteConfig(R"({"body_bytes_in_flight":1000})")},  // less than one body may hold
      {"--config", WriteConfig(R"({"answer_bytes_in_flight":1000})")},  // less than one answer may hold
      {"--config", WriteConfig(R"({"trusted_proxies":["proxy.internal"]})")},  // a name, not an address
      {"--config", WriteConfig(R"({"client_address_share":0})")},
  };
  for (const auto& args : bad) {
    int code = 0;
    // Both streams are captured to keep the expected messages out of the test output. GoogleTest
    // allows one capture per stream at a time, so each round must fetch both before the next
    // begins.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Parse(args, &code)) << args[0];
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0) << args[0];
  }
}

TEST_F(SettingsSources, TheDataFolderHoldsGeneratedSecretsAndTheDatabase) {
  auto settings = Parse({"--data", folder + "/data"});
  // No secret was given, so this call has to supply one; the lookup finds nothing, as if the
  // environment were empty.
  settings->ResolveDataFolder([](const std::string&) { return std::nullopt; });
  EXPECT_GE(settings->jwtSecret.size(), 32u);
  EXPECT_NE(settings->jwtSecret, settings->serverKey);
  EXPECT_EQ(settings->DatabaseTarget(), folder + "/data/brassmoor.db");
  EXPECT_FALSE(settings->UsesPostgres());

  Settings pg;
  pg.database = "postgresql://user@db.internal/brassmoor";
  EXPECT_TRUE(pg.UsesPostgres());
  // A secret that is set but too short raises an error; it is not silently replaced by a generated
  // one.
  pg.jwtSecret = "short";
  pg.dataDir = folder + "/pg";
  EXPECT_THROW(pg.ResolveDataFolder([](const std::string&) { return std::nullopt; }), SettingsError);
}

TEST(DefaultDataFolder, FollowsTheUserDataFolder) {
  std::map<std::string, std::string> env{{"HOME", "/home/p"}};
  auto lookup = [&](const std::string& n) -> std::optional<std::string> {
    auto it = env.find(n);
    return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  EXPECT_EQ(DefaultDataFolder(lookup), "/home/p/.local/share/brassmoor-server");
  // HOME is still set, so this shows XDG_DATA_HOME taking precedence. The lookup holds env by
  // reference and sees the new entry at once.
  env["XDG_DATA_HOME"] = "/data";
  EXPECT_EQ(DefaultDataFolder(lookup), "/data/brassmoor-server");
}

}  // namespace
}  // namespace gameserver
