#include "game/core/utilities/CSVImporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/LocalHttpServer.h"
#include "support/EngineTest.h"

namespace {

struct SheetRow {
  std::string name;
  int32_t amount = 0;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("name", &SheetRow::name), engine::json::Field("amount", &SheetRow::amount)};
  }
};

class CSVImporterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server.server.Get("/row", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"name":"Coins","amount":5})", "application/json");
    });
    server.server.Get("/list", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("[" + std::string(600, ' ') + "1,2]", "application/json");
    });
    server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Start();
  }
  // The answer comes from the server's thread: frames run until it arrives, bounded at ten seconds.
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    return task.IsCompleted() ? task.Result() : T{};
  }
  testing_support::LocalHttpServer server;
};

TEST_F(CSVImporterTest, ASuccessfulImportLogsTheSizeNotTheBody) {
  SheetRow row = Await(CSVImporter::ImportGoogleSheetAsync<SheetRow>(server.Url("/row")));
  EXPECT_EQ(row.name, "Coins");
  EXPECT_EQ(row.amount, 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Successfully parsed 27 bytes"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Coins"));
}

TEST_F(CSVImporterTest, AnErrorStatusGivesTheDefaultAfterOneErrorLine) {
  SheetRow row = Await(CSVImporter::ImportGoogleSheetAsync<SheetRow>(server.Url("/missing")));
  EXPECT_EQ(row.amount, 0);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error downloading CSV: "));
}

TEST_F(CSVImporterTest, ABodyOfAnotherShapeLogsAtMost500Characters) {
  SheetRow row = Await(CSVImporter::ImportGoogleSheetAsync<SheetRow>(server.Url("/list")));
  EXPECT_EQ(row.name, "");
  auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("JSON deserialization error: ", 0), 0u);
  EXPECT_NE(errors[0].find("Content received: [" + std::string(499, ' ') + "..."), std::string::npos);
}

TEST_F(CSVImporterTest, PlainHttpOutsideTheLoopbackIsRefused) {
  auto task = CSVImporter::ImportGoogleSheetAsync<SheetRow>("http://example.com/sheet");
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error downloading CSV: only https addresses are fetched"));
}

TEST_F(CSVImporterTest, AnUnreachableHostGivesTheDefault) {
  testing_support::LocalHttpServer closed;
  closed.Start();
  closed.Stop();  // nothing listens on its port any more
  std::string url = closed.Url("/row");
  SheetRow row = Await(CSVImporter::ImportGoogleSheetAsync<SheetRow>(url));
  EXPECT_EQ(row.amount, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error downloading CSV: "));
}

}  // namespace
