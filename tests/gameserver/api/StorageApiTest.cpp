#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "gameserver/api/Services.h"
#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class StorageApi : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto session = server->SignInDevice("storage-device-1");
    token = session["token"];
    userId = session["user_id"];
  }

  static json Object(const std::string& key, const std::string& value, const json& version) {
    json o{{"collection", "PlayerData"}, {"key", key}, {"value", value}};
    if (!version.is_null()) o["version"] = version;
    return o;
  }
  Reply Write(const std::string& as, const json& objects) {
    return server->Bearer(as, "PUT", "/v2/storage", json{{"objects", objects}}.dump());
  }
  Reply Read(const std::string& as, const json& ids) {
    return server->Bearer(as, "POST", "/v2/storage", json{{"object_ids", ids}}.dump());
  }
  static json Id(const std::string& key, const std::string& user = {}) {
    json id{{"collection", "PlayerData"}, {"key", key}};
    if (!user.empty()) id["user_id"] = user;
    return id;
  }

  std::string token, userId;
};

TEST_P(StorageApi, WritesAckInRequestOrderAndReadsLeaveOutMissingObjects) {
  Reply w = Write(token, json::array({Object("Wallet", R"({"Coins":5})", ""), Object("Deck", "{}", "")}));
  ASSERT_EQ(w.status, 200) << w.body.dump();
  ASSERT_EQ(w.body["acks"].size(), 2u);
  EXPECT_EQ(w.body["acks"][0]["key"], "Wallet");
  EXPECT_EQ(w.body["acks"][1]["key"], "Deck");
  EXPECT_EQ(w.body["acks"][0]["user_id"], userId);

  // An object asked for twice is answered twice, whole both times.
  Reply r = Read(token, json::array({Id("Wallet"), Id("Never"), Id("Deck", userId), Id("Wallet")}));
  ASSERT_EQ(r.status, 200) << r.body.dump();
  ASSERT_EQ(r.body["objects"].size(), 3u);
  EXPECT_EQ(r.body["objects"][2], r.body["objects"][0]);
  EXPECT_EQ(r.body["objects"][0]["key"], "Wallet");
  EXPECT_EQ(r.body["objects"][0]["value"], R"({"Coins":5})");  // the save record's text, unchanged
  EXPECT_EQ(r.body["objects"][0]["version"], w.body["acks"][0]["version"]);
  EXPECT_EQ(r.body["objects"][1]["key"], "Deck");
  // The cloud save parses the update time as a date-time with offset.
  EXPECT_EQ(r.body["objects"][0]["update_time"].get<std::string>().back(), 'Z');
}

TEST_P(StorageApi, AnAnswerLargerThanTheSocketTakesAtOnceArrivesWhole) {
  // Eight objects near the body limit each: an answer of about 7 MB, more than
  // a loopback socket takes in one write, so its rest goes out as the client reads.
  server->Restart([](Settings& s) { s.maxAnswerBytes = size_t{8} << 20; });
  const std::string value(server->GetSettings().maxBodyBytes * 7 / 8, 'v');
  json ids = json::array();
  for (int i = 0; i < 8; ++i) {
    const std::string key = "Large" + std::to_string(i);
    ASSERT_EQ(Write(token, json::array({Object(key, value, nullptr)})).status, 200) << key;
    ids.push_back(Id(key));
  }
  for (int round = 0; round < 2; ++round) {  // and the connection goes on serving after it
    Reply r = Read(token, ids);
    ASSERT_EQ(r.status, 200) << "round " << round;
    ASSERT_EQ(r.body["objects"].size(), 8u);
    EXPECT_EQ(r.body["objects"][7]["value"], value);
  }
}

TEST_P(StorageApi, AReadPastTheAnswerLimitIsRefused) {
  server->Restart([](Settings& s) { s.maxAnswerBytes = 64 * 1024; });
  const std::string value(40 * 1024, 'v');
  ASSERT_EQ(Write(token, json::array({Object("Half1", value, nullptr), Object("Half2", value, nullptr)})).status, 200);
  Reply both = Read(token, json::array({Id("Half1"), Id("Half2")}));
  EXPECT_EQ(both.status, 429) << "80 KiB of values";
  EXPECT_EQ(both.Code(), 8);
  EXPECT_EQ(Read(token, json::array({Id("Half1")})).status, 200);
  // Within the limit as stored, past it once encoded: every quote is sent escaped.
  ASSERT_EQ(Write(token, json::array({Object("Quotes", std::string(40 * 1024, '"'), nullptr)})).status, 200);
  EXPECT_EQ(Read(token, json::array({Id("Quotes")})).Code(), 8);
}

TEST_P(StorageApi, AHundredObjectReadPastTheAnswerLimitIsRefusedAtOnceOnANewAccount) {
  // 5 MB of values on a table as young as a new server's, past the 4 MiB
  // answer limit: the database must learn that without going over the values
  // again for every row, on the first read as on the next.
  json ids = json::array(), batch = json::array();
  for (int i = 0; i < 100; ++i) {
    const std::string key = "Large" + std::to_string(i);
    batch.push_back(Object(key, std::string(50000, 'v'), nullptr));
    ids.push_back(Id(key));
    if (batch.size() == 16 || i == 99) {
      ASSERT_EQ(Write(token, batch).status, 200) << key;
      batch = json::array();
    }
  }
  for (const char* which : {"first", "second"}) {
    Reply r = Read(token, ids);
    EXPECT_EQ(r.status, 429) << "the " << which << " read";
    EXPECT_EQ(r.Code(), 8) << "the " << which << " read";
  }
}

TEST_P(StorageApi, VersionRules) {
  std::string v1 = Write(token, json::array({Object("Wallet", "1", "")})).body["acks"][0]["version"];
  struct Case {
    const char* what;
    json version;
    int status;
  };
  const Case cases[] = {
      {"empty version on an existing object", "", 400},
      {"a version that was never current", "0123", 400},
      {"the current version", v1, 200},
      {"the previous version after it moved on", v1, 400},
      {"no version at all overwrites", nullptr, 200},
  };
  for (const auto& c : cases) {
    Reply r = Write(token, json::array({Object("Wallet", c.what, c.version)}));
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
    if (c.status == 400) {
      EXPECT_EQ(r.Code(), 3) << c.what;
    }
  }
}

TEST_P(StorageApi, OneStaleVersionRefusesTheWholeBatch) {
  std::string v = Write(token, json::array({Object("A", "a1", "")})).body["acks"][0]["version"];
  Reply r = Write(token, json::array({Object("A", "a2", v), Object("B", "b1", ""), Object("C", "c1", "stale")}));
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.Code(), 3);
  Reply read = Read(token, json::array({Id("A"), Id("B"), Id("C")}));
  ASSERT_EQ(read.body["objects"].size(), 1u) << "B must not have been written";
  EXPECT_EQ(read.body["objects"][0]["value"], "a1");
  EXPECT_EQ(read.body["objects"][0]["version"], v);
}

TEST_P(StorageApi, OtherPlayersSeeOnlyTheSharedRecord) {
  Write(token, json::array({Object("SharedData", "public", ""), Object("Wallet", "private", "")}));
  std::string other = server->SignInDevice("storage-device-2")["token"];
  Reply r = Read(other, json::array({Id("SharedData", userId), Id("Wallet", userId)}));
  ASSERT_EQ(r.status, 200);
  ASSERT_EQ(r.body["objects"].size(), 1u);
  EXPECT_EQ(r.body["objects"][0]["key"], "SharedData");
  EXPECT_EQ(r.body["objects"][0]["user_id"], userId);
  // Nobody writes into another player's objects: a write always lands on the writer's own.
  Write(other, json::array({Object("SharedData", "mine", nullptr)}));
  EXPECT_EQ(Read(token, json::array({Id("SharedData")})).body["objects"][0]["value"], "public");
}

TEST_P(StorageApi, DeleteRemovesOnlyTheNamedObjects) {
  Write(token, json::array({Object("A", "1", ""), Object("B", "2", "")}));
  Reply d = server->Bearer(token, "PUT", "/v2/storage/delete",
                           json{{"object_ids", json::array({{{"collection", "PlayerData"}, {"key", "A"}}})}}.dump());
  EXPECT_EQ(d.status, 200);
  Reply r = Read(token, json::array({Id("A"), Id("B")}));
  ASSERT_EQ(r.body["objects"].size(), 1u);
  EXPECT_EQ(r.body["objects"][0]["key"], "B");
}

// Writers that all saw the same version race to replace it: exactly one wins,
// every other gets code 3, and the stored value is the winner's.
TEST_P(StorageApi, ConcurrentWritersOfOneRecordNeverLoseAnUpdate) {
  std::string base = Write(token, json::array({Object("Wallet", "start", "")})).body["acks"][0]["version"];
  constexpr int kWriters = 12;
  std::atomic<int> wins{0}, conflicts{0}, other{0};
  std::vector<std::string> winnerValue(kWriters);
  std::vector<std::thread> threads;
  for (int i = 0; i < kWriters; ++i) {
    threads.emplace_back([&, i] {
      TestServer& s = *server;
      httplib::Client client("127.0.0.1", s.Server().Port());
      auto result = client.Put("/v2/storage", {{"Authorization", "Bearer " + token}},
                               json{{"objects", json::array({Object("Wallet", "writer " + std::to_string(i), base)})}}.dump(),
                               "");
      if (!result) {
        ++other;
        return;
      }
      auto body = json::parse(result->body, nullptr, false);
      if (result->status == 200) {
        ++wins;
        winnerValue[i] = "writer " + std::to_string(i);
      } else if (result->status == 400 && body.value("code", 0) == 3) {
        ++conflicts;
      } else {
        ++other;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(wins.load(), 1);
  EXPECT_EQ(conflicts.load(), kWriters - 1);
  EXPECT_EQ(other.load(), 0);
  std::string stored = Read(token, json::array({Id("Wallet")})).body["objects"][0]["value"];
  EXPECT_NE(std::find(winnerValue.begin(), winnerValue.end(), stored), winnerValue.end()) << stored;
}

BRASSMOOR_BOTH_BACKENDS(StorageApi);

// Update times travel as RFC 3339 UTC text with microseconds, written by hand.
TEST(FormatTime, WritesEveryFieldPaddedAcrossLeapDaysAndYearEnds) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "1970-01-01T00:00:00.000000Z"},
      {951782400'000123, "2000-02-29T00:00:00.000123Z"},
      {1798761599'999999, "2026-12-31T23:59:59.999999Z"},
      {4107585909'050000, "2100-03-01T12:05:09.050000Z"},
  };
  for (const auto& [micros, text] : cases) EXPECT_EQ(FormatTime(micros), text) << micros;
}

}  // namespace
}  // namespace gameserver::testing
