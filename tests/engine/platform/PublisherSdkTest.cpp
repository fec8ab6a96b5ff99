/*
 * Drives the SDK through its start-up and its analytics output, both set by one Configure call.
 * Start-up is counted in engine frames: once it ends, subscribers get the result and remote items
 * can be looked up. Analytics calls are recorded in memory and, with a path set, reach the file on
 * a pause or an explicit flush. The SDK is used through static calls, so what one Configure sets
 * lasts until the next Configure or an engine reset.
 */
#include "engine/platform/PublisherSdk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/File.h"
#include "engine/loop/Player.h"

#include "support/EngineTest.h"

namespace {

using namespace engine;

class PublisherSdkTest : public testing_support::EngineTest {
 protected:
  // With zero frames initialisation is already over when PublisherSdk::Configure returns, so the
  // remote configuration is handed over before that call.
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
    // With zero frames the SDK is finished before the subscription exists, yet the count must
    // still be 1: the callback then runs inside the subscribe call.
    int calls = 0, finishedAt = -1;
    auto s = PublisherSdk::SubscribeOnInitFinished([&](const SdkInitResult& r) {
      ++calls;
      EXPECT_EQ(r.CountryCode, "FR");
    });
    for (int frame = 0; frame <= 10; ++frame) {
      // The check comes before Frame(), so the index equals the frames already run: 0 means done
      // straight after Configure, 4 means done after four frames.
      if (PublisherSdk::IsInitialized() && finishedAt < 0) finishedAt = frame;
      Frame();
    }
    EXPECT_EQ(finishedAt, c.finishedAtFrame);
    EXPECT_EQ(calls, c.finishedAtFrame < 0 ? 0 : 1);
    // The item was set before Configure in each case, but a lookup finds it only once
    // initialisation has finished.
    EXPECT_EQ(PublisherSdk::RemoteItem("Record") != nullptr, c.finishedAtFrame >= 0);
  }
}

TEST_F(PublisherSdkTest, ALateSubscriberIsCalledAtOnceAndADroppedOneNever) {
  Configure(2);
  int dropped = 0;
  {
    // The subscription lasts as long as the returned handle; leaving this block ends it before the
    // second frame can fire the callback.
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

// Lines wait in memory until the application pauses; without a file they are
// only recorded. A file that cannot be written is logged and the game goes on.
TEST_F(PublisherSdkTest, AnalyticsLinesAreBufferedUntilAPauseAndRecordedInOrder) {
  PublisherSdk::OnItemTransaction(json::Json::object());  // no file configured: recorded only, no error
  EXPECT_EQ(PublisherSdk::RecordedEvents().size(), 1u);
  std::filesystem::create_directories(DataFolder());
  const std::string path = File::Combine(DataFolder(), "analytics.jsonl");
  PublisherSdk::Configure({.initFrames = 0, .analyticsPath = path});
  // Configuring again clears the record, so the transaction above does not count towards the two
  // events expected below.
  EXPECT_TRUE(PublisherSdk::RecordedEvents().empty());
  PublisherSdk::TrackCustomEvent("level_outcome", {{"level", "3"}, {"state", "win"}}, nullptr, nullptr, nullptr);
  PublisherSdk::OnGameFinished({{"status", false}, {"level", "3"}});
  EXPECT_FALSE(File::ReadAllText(path).has_value()) << "buffered until the pause";
  // The game counts although its status is false.
  EXPECT_EQ(PublisherSdk::GetGameCount(), 1);
  Player player;
  player.Pause(true);
  EXPECT_EQ(File::ReadAllText(path).value_or(""),
            "{\"event\":\"TrackCustomEvent\",\"params\":{\"eventName\":\"level_outcome\",\"type\":null,"
            "\"analyticsProviders\":null,\"eventProperties\":{\"level\":\"3\",\"state\":\"win\"},"
            "\"eventContextProperties\":null}}\n"
            "{\"event\":\"OnGameFinished\",\"params\":{\"status\":false,\"level\":\"3\"}}\n");
  // Writing the lines out does not empty the record.
  ASSERT_EQ(PublisherSdk::RecordedEvents().size(), 2u);
  EXPECT_EQ(PublisherSdk::RecordedEvents()[1]["event"], "OnGameFinished");
  // No analytics error may exist yet, otherwise the check at the end could pass on an old message.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Analytics"));

  PublisherSdk::Configure({.initFrames = 0, .analyticsPath = File::Combine(DataFolder(), "no/such/folder.jsonl")});
  PublisherSdk::TrackFunnel("ftue", "lost", json::Json::object());
  PublisherSdk::FlushAnalytics();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics lines could not be written"));
}

}  // namespace
