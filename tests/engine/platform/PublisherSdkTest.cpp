#include "engine/platform/PublisherSdk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/File.h"

#include "support/EngineTest.h"

namespace {

using namespace engine;

class PublisherSdkTest : public testing_support::EngineTest {
 protected:
  void Configure(int32_t frames) {
    PublisherSdk::SetRemoteConfiguration(json::Json::parse(R"({"Record": {"x": 1}})"));
    PublisherSdk::Settings settings;
    settings.initFrames = frames;
    settings.result.CountryCode = "FR";
    PublisherSdk::Configure(settings);
  }
};

TEST_F(PublisherSdkTest, InitialisationFinishesAfterTheConfiguredFrames) {
  struct Case {
    int32_t frames;
    int finishedAtFrame;  // -1: never within 10 frames
  } cases[] = {{0, 0}, {1, 1}, {4, 4}, {PublisherSdk::kNever, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    ResetEngine();
    Time::SetClock(&clock);
    Configure(c.frames);
    int calls = 0, finishedAt = -1;
    auto s = PublisherSdk::SubscribeOnInitFinished([&](const SdkInitResult& r) {
      ++calls;
      EXPECT_EQ(r.CountryCode, "FR");
    });
    for (int frame = 0; frame <= 10; ++frame) {
      if (PublisherSdk::IsInitialized() && finishedAt < 0) finishedAt = frame;
      Frame();
    }
    EXPECT_EQ(finishedAt, c.finishedAtFrame);
    EXPECT_EQ(calls, c.finishedAtFrame < 0 ? 0 : 1);
    EXPECT_EQ(PublisherSdk::RemoteItem("Record") != nullptr, c.finishedAtFrame >= 0);
  }
}

TEST_F(PublisherSdkTest, ALateSubscriberIsCalledAtOnceAndADroppedOneNever) {
  Configure(2);
  int dropped = 0;
  {
    auto s = PublisherSdk::SubscribeOnInitFinished([&](const SdkInitResult&) { ++dropped; });
  }
  Frames(3);
  EXPECT_EQ(dropped, 0);
  int late = 0;
  auto s = PublisherSdk::SubscribeOnInitFinished([&](const SdkInitResult&) { ++late; });
  EXPECT_EQ(late, 1);
  EXPECT_EQ(PublisherSdk::RemoteItem("Absent"), nullptr);
}

TEST_F(PublisherSdkTest, AMissingFileIsLoggedAndGivesAnEmptyConfiguration) {
  PublisherSdk::Settings settings;
  settings.initFrames = 0;
  settings.remoteConfigPath = ::testing::TempDir() + "no_such_remote_config.json";
  PublisherSdk::Configure(settings);
  EXPECT_TRUE(PublisherSdk::IsInitialized());
  EXPECT_EQ(PublisherSdk::RemoteItem("GameplayConfig"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote configuration file not found"));
}

TEST_F(PublisherSdkTest, AnalyticsEventsAreAppendedAsJsonLinesOrDroppedWithoutAFile) {
  PublisherSdk::TrackEvent("dropped", json::Json::object());  // no file configured: nothing, no error
  std::filesystem::create_directories(DataFolder());
  const std::string path = File::Combine(DataFolder(), "analytics.jsonl");
  PublisherSdk::Configure({.initFrames = 0, .analyticsPath = path});
  PublisherSdk::TrackEvent("wave_start", {{"wave", 1}});
  PublisherSdk::TrackEvent("mission_finish", {{"won", false}, {"level", 3}});
  EXPECT_EQ(File::ReadAllText(path).value_or(""),
            "{\"event\":\"wave_start\",\"params\":{\"wave\":1}}\n"
            "{\"event\":\"mission_finish\",\"params\":{\"won\":false,\"level\":3}}\n");
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Analytics"));

  PublisherSdk::Configure({.initFrames = 0, .analyticsPath = File::Combine(DataFolder(), "no/such/folder.jsonl")});
  PublisherSdk::TrackEvent("lost", json::Json::object());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics event \"lost\" could not be written"));
}

}  // namespace
