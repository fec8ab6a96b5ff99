// The data folder and the game server come from settings: the command line
// first, then the environment, then a config file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/File.h"
#include "engine/loop/Application.h"
#include "game/data/CairnServer.h"
#include "game/data/DataSettings.h"
#include "game/data/profile/PlayerProfileManager.h"
#include "support/EngineTest.h"

namespace {

class DataSettingsTest : public testing_support::EngineTest {};

TEST_F(DataSettingsTest, TheCommandLineWinsOverTheConfigFile) {
  const std::string path = engine::File::Combine(DataFolder(), "brassmoor.json");
  ASSERT_TRUE(engine::File::WriteAllText(
      path, R"({"data":"/tmp/from-file","server":"https://play.example.com","server_key":"file-key",)"
            R"("geoip":"https://geo.example.com"})"));
  DataSettings settings;
  // Stands in for the flag, set before the file is read. ReadConfigFile fills only what is still
  // unset, so the file's server address loses here while its data folder, key and GeoIP address
  // are taken.
  settings.serverUrl = "http://127.0.0.1:9000";
  std::string error;
  ASSERT_TRUE(settings.ReadConfigFile(path, &error)) << error;
  ASSERT_TRUE(settings.Apply(&error)) << error;
  EXPECT_EQ(engine::Application::persistentDataPath(), "/tmp/from-file");
  const auto& env = CairnServer::ConfiguredEnvironment();
  ASSERT_TRUE(env.has_value());
  EXPECT_EQ(env->host, "127.0.0.1");
  EXPECT_EQ(env->port, 9000);
  EXPECT_EQ(env->serverKey, "file-key");
  EXPECT_EQ(PlayerProfileManager::GeoIpBaseUrl(), "https://geo.example.com");
}

TEST_F(DataSettingsTest, BadSettingsAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    DataSettings settings;
  };
  // The fields are positional: the second is the server address, the third its key, the fourth the
  // GeoIP address. Each case breaks one rule, so a refusal points to that rule.
  for (const Case& c : {Case{"no key", {std::nullopt, "https://play.example.com", std::nullopt}},
                        Case{"plain http far away", {std::nullopt, "http://play.example.com", "k"}},
                        Case{"not an address", {std::nullopt, "play", "k"}},
                        Case{"GeoIP in clear far away", {std::nullopt, std::nullopt, std::nullopt, "http://geo.example.com"}},
                        Case{"GeoIP not an address", {std::nullopt, std::nullopt, std::nullopt, "geo"}}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(c.settings.Apply(&error));
    EXPECT_FALSE(error.empty());
  }
  DataSettings missing;
  std::string error;
  EXPECT_FALSE(missing.ReadConfigFile(engine::File::Combine(DataFolder(), "none.json"), &error));
  // A server is optional: empty settings apply without error and leave no environment configured.
  EXPECT_TRUE(DataSettings{}.Apply(&error)) << "no server: offline";
  EXPECT_FALSE(CairnServer::ConfiguredEnvironment().has_value());
}

TEST_F(DataSettingsTest, TheKeyCanComeFromTheEnvironment) {
  ::setenv("BRASSMOOR_SERVER_KEY", "env-key", 1);
  DataSettings settings;
  // The variable exists only around this call, so later tests in the same process do not pick it
  // up.
  settings.ReadEnvironment();
  ::unsetenv("BRASSMOOR_SERVER_KEY");
  EXPECT_EQ(settings.serverKey, "env-key");
  DataSettings given;
  given.serverKey = "flag";
  ::setenv("BRASSMOOR_SERVER_KEY", "env-key", 1);
  // The environment fills a missing key only, so the one already given stays.
  given.ReadEnvironment();
  ::unsetenv("BRASSMOOR_SERVER_KEY");
  EXPECT_EQ(given.serverKey, "flag");
}

}  // namespace
