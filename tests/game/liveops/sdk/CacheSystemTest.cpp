// The live-ops cache files: build defaults, updates only on a changed text,
// and whole replacement.
#include "game/liveops/sdk/CacheSystem.h"

#include <filesystem>
#include <fstream>

#include "engine/io/File.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// These tests run CacheSystem on real files in the test's data folder and judge it by the file's
// text, its write time and the log. A test either lets the constructor write its default or places
// a file by hand through PathOf, then opens a cache of the same name over it. SetUp creates the
// folder after the base set-up, because the tests write into it directly. Where entries are
// checked for absence, the log is cleared first, so that what the constructor logged does not
// count.
class CacheSystemTest : public testing_support::EngineTest {
 protected:
  std::string PathOf(const std::string& name) const { return engine::File::Combine(DataFolder(), name); }
  void SetUp() override {
    EngineTest::SetUp();
    fs::create_directories(DataFolder());
  }
};

TEST_F(CacheSystemTest, TheBuildDefaultIsTheFirstTextOnlyWhenNoFileExists) {
  CacheSystem fresh("offers.json", R"({"built":1})");
  EXPECT_EQ(fresh.ReadCache(), R"({"built":1})");

  ASSERT_TRUE(engine::File::WriteAllText(PathOf("shop.json"), R"({"kept":1})"));
  CacheSystem existing("shop.json", R"({"built":1})");
  EXPECT_EQ(existing.ReadCache(), R"({"kept":1})");

  // With no default given, the constructor creates no file, and the missing file reads as an empty
  // text instead of failing.
  CacheSystem none("transactions.json");
  EXPECT_EQ(none.ReadCache(), "");
  EXPECT_FALSE(fs::exists(PathOf("transactions.json")));
  none.UpdateCacheIfNeeded("");
  EXPECT_FALSE(fs::exists(PathOf("transactions.json"))) << "an empty text creates no file";
}

TEST_F(CacheSystemTest, AnUpdateRewritesTheFileOnlyWhenTheTextChanged) {
  CacheSystem cache("offers.json", R"({"v":1})");
  // The constructor has already written the default, so the file exists and has a write time to
  // compare with.
  const auto written = fs::last_write_time(cache.FilePath());
  log.Clear();
  cache.UpdateCacheIfNeeded(R"({"v":1})");
  EXPECT_EQ(fs::last_write_time(cache.FilePath()), written);
  EXPECT_TRUE(log.Entries().empty());

  cache.UpdateCacheIfNeeded(R"({"v":2})");
  EXPECT_EQ(cache.ReadCache(), R"({"v":2})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log,
                           "OrvaneLive data change at " + cache.FilePath() + ", updating the cache..."));
  EXPECT_FALSE(fs::exists(engine::File::TempPath(cache.FilePath()))) << "no temporary file is left";

  // A comparison by length alone would miss this change.
  cache.UpdateCacheIfNeeded(R"({"v":3})");  // the same length, one character apart
  EXPECT_EQ(cache.ReadCache(), R"({"v":3})");
}

TEST_F(CacheSystemTest, AByteOrderMarkSelectsTheEncodingAndDeleteLogsEitherWay) {
  // The length 6 is given because the text holds zero bytes, and a plain C string would end at the
  // first one. The bytes are the mark FF FE, then { and } as two bytes each, low byte first.
  std::ofstream(PathOf("utf16.json"), std::ios::binary) << std::string("\xFF\xFE{\0}\0", 6);
  std::ofstream(PathOf("utf8.json"), std::ios::binary) << "\xEF\xBB\xBF{}";
  EXPECT_EQ(CacheSystem("utf16.json").ReadCache(), "{}");
  EXPECT_EQ(CacheSystem("utf8.json").ReadCache(), "{}");
  // E9 opens a three-byte sequence in UTF-8, but a quote follows it, so the text cannot be
  // decoded.
  std::ofstream(PathOf("latin1.json"), std::ios::binary) << "{\"name\":\"caf\xE9\"}";
  log.Clear();
  CacheSystem latin1("latin1.json");
  EXPECT_EQ(latin1.ReadCache(), "") << "a text that is not UTF-8 is no document";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, latin1.FilePath() + " is not valid text"));

  CacheSystem cache("utf8.json");
  cache.DeleteCache();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Cache file " + cache.FilePath() + " deleted."));
  // The file is already gone: the second call logs that instead of the deletion.
  cache.DeleteCache();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Cache file " + cache.FilePath() + " does not exist."));
}

TEST(CacheChecksum, IsTheLowerCaseHexSha256OfTheText) {
  EXPECT_EQ(CacheSystem::GetChecksum(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(CacheSystem::GetChecksum("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
