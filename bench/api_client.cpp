// The API client's costs: writing and reading the body of a storage write of
// 31 save records (what a full cloud save sends), and 1,000 calls in flight at
// once against a local server, from the first send to the last callback.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/loop/Player.h"
#include "game/server/records/ApiJson.h"
#include "game/server/records/StorageRecords.h"
#include "game/server/transport/Base64.h"
#include "game/server/transport/CairnHttpClient.h"
#include "tests/game/server/RecordingServer.h"

namespace {

// The first two benchmarks time the JSON code alone, and the last one the whole client with its
// HTTP traffic. StorageWrite supplies the request for both JSON benchmarks, and the read benchmark
// parses the text that ApiJson::Write makes of it. The last benchmark gives the client a session
// built from a Jwt token, then runs player frames until each call has reported back.
CairnHttp::WriteStorageObjectsRequest StorageWrite() {
  CairnHttp::WriteStorageObjectsRequest request;
  for (int i = 0; i < 31; ++i) {
    // The value is itself JSON carried as a string, so its quotes and backslashes need escaping
    // again in the body. Record 1 begins {"Level":7,"Name":"Record \"1\"","Items":[100,101 and its
    // items end at 119.
    std::string value = R"({"Level":)" + std::to_string(i * 7) + R"(,"Name":"Record \")" + std::to_string(i) +
                        R"(\"","Items":[)";
    for (int j = 0; j < 20; ++j) value += (j ? "," : "") + std::to_string(i * 100 + j);
    value += R"(],"Stamp":"2026-01-01T12:00:00.0000000Z"})";
    request.Objects->push_back({.Collection = "PlayerData",
                                .Key = "SaveRecord" + std::to_string(i),
                                .Value = value,
                                .Version = i % 2 ? std::string("v") + std::to_string(i) : std::string()});
  }
  return request;
}

void BM_WriteStorageWriteOf31Records(benchmark::State& state) {
  const auto request = StorageWrite();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = CairnHttp::ApiJson::Write(request);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteStorageWriteOf31Records);

void BM_ReadStorageWriteOf31Records(benchmark::State& state) {
  const std::string text = CairnHttp::ApiJson::Write(StorageWrite());
  for (auto _ : state) {
    // A new request for each pass, so reading never starts from an object the previous pass
    // filled; its construction is timed too.
    CairnHttp::WriteStorageObjectsRequest request;
    auto result = CairnHttp::ApiJson::Read(text, request);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(request);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadStorageWriteOf31Records);

// Makes a three-part token whose middle part is the claims in the URL form of Base64, without
// padding: {} encodes to e30= and gives h.e30.s. The outer parts are fixed letters, so it suits
// only a reader that does not check the signature.
std::string Jwt(const std::string& claims) {
  std::string payload = Cairn::Base64::Encode(claims);
  while (!payload.empty() && payload.back() == '=') payload.pop_back();
  for (char& c : payload) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return "h." + payload + ".s";
}

void BM_ThousandCallsInFlight(benchmark::State& state) {
  engine::ResetEngine();
  testing_support::RecordingServer server([](const testing_support::RecordedRequest&) {
    return testing_support::Reply{.status = 200, .body = R"({"player_profile":{}})", .headers = {},
                                  .hold = false, .truncate = false};
  });
  Cairn::CairnHttpClient client("http", "127.0.0.1", server.Port(), "key", nullptr, true, 15, "1.0", "Linux");
  // The exp claim counts Unix seconds and lies decades ahead, so the token does not expire during
  // a run.
  client.AssignSession(Cairn::Session::Restore(Jwt(R"({"exp":4000000000,"uid":"u1"})")));
  engine::Player player;
  const int calls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The callbacks capture these by reference, so the wait below must see all of them before the
    // iteration ends. Each call has to end in exactly one callback; a call that reported to none
    // would keep the loop running.
    int done = 0, failed = 0;
    for (int i = 0; i < calls; ++i)
      client.GetPlayerProfile(
          CairnHttp::GetPlayerProfileReq{}, [&](CairnHttp::GetPlayerProfileResp) { ++done; },
          [&](const Cairn::ApiResponseException&) { ++failed; }, [&](std::exception_ptr) { ++failed; });
    while (done + failed < calls) player.RunFrame();
    if (failed) state.SkipWithError("calls failed");
    server.Clear();
  }
  state.SetItemsProcessed(state.iterations() * calls);
  engine::ResetEngine();
}
// Real time, because waiting for the server's replies uses little CPU time on this thread and
// would be missing from the default figure.
BENCHMARK(BM_ThousandCallsInFlight)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
