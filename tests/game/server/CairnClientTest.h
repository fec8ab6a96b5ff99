#pragma once
// A client of a recording server on 127.0.0.1, with counted re-authentications
// and tokens made to order.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "game/server/RecordingServer.h"
#include "game/server/transport/Base64.h"
#include "game/server/transport/CairnHttpClient.h"
#include "support/EngineTest.h"

namespace testing_support {

// A JWT whose payload is `claims` (the header and signature are not read).
inline std::string MakeJwt(const std::string& claims) {
  std::string payload = Cairn::Base64::Encode(claims);
  while (!payload.empty() && payload.back() == '=') payload.pop_back();
  for (char& c : payload) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return "eyJhbGciOiJIUzI1NiJ9." + payload + ".c2ln";
}

class CountingCallbacks : public Cairn::ICairnCallbacks {
 public:
  void ReAuthenticate() override { ++calls; }
  int calls = 0;
};

class CairnClientTest : public EngineTest {
 protected:
  static constexpr const char* kServerKey = "server-key";

  void SetUp() override {
    EngineTest::SetUp();
    client = MakeClient();
  }
  std::unique_ptr<Cairn::CairnHttpClient> MakeClient() {
    return std::make_unique<Cairn::CairnHttpClient>("http", "127.0.0.1", server.Port(), kServerKey, &callbacks, true,
                                                     15, "1.2.3", "Android");
  }
  void SignIn(const std::string& uid = "u1") {
    client->AssignSession(Cairn::Session::Restore(MakeJwt(R"({"exp":4000000000,"uid":")" + uid + "\"}")));
  }
  template <class T>
  bool Finish(engine::Task<T>& task) {
    return PumpUntil([&] { return task.IsCompleted(); });
  }

  RecordingServer server;
  CountingCallbacks callbacks;
  std::unique_ptr<Cairn::CairnHttpClient> client;
};

}  // namespace testing_support
