#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "fuzz/entries/EntryList.h"
#include "game/server/transport/Base64.h"
#include "gameserver/GameServer.h"

namespace fuzz {

namespace {

// One server per process on a SQLite database of its own, with cheap password
// hashes, a device signed in and a leaderboard to write to.
struct FuzzServer {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brassmoor-fuzz-server-" + std::to_string(::getpid()));
  std::unique_ptr<gameserver::GameServer> server;
  std::string basic;   // "Basic …" with the server key
  std::string bearer;  // "Bearer …" with the signed-in device's session

  FuzzServer() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    gameserver::Settings settings;
    settings.port = 0;
    settings.dataDir = folder.string();
    settings.serverKey = "fuzz-server-key";
    settings.jwtSecret = "fuzz-jwt-secret-of-enough-length-0123456789";
    settings.passwordHashIterations = 1000;
    settings.leaderboards = {{"weekly", true, gameserver::ScoreOperator::Best, "Weekly"},
                             {"total", true, gameserver::ScoreOperator::Increment, "Total"}};
    server = std::make_unique<gameserver::GameServer>(std::move(settings));
    basic = "Basic " + Cairn::Base64::Encode(server->GetSettings().serverKey + ":");
    auto answer = server->Handle({.method = "POST",
                                  .target = "/v2/account/authenticate/device?create=true",
                                  .headers = {{"Authorization", basic}},
                                  .body = R"({"id":"fuzz-device-000000000001"})",
                                  .remoteAddress = "127.0.0.1"});
    auto session = engine::json::Parse(answer.body);
    if (answer.status != 200 || !session || !session->contains("token")) Fail("the fuzz server cannot sign in");
    bearer = "Bearer " + (*session)["token"].get<std::string>();
  }
  ~FuzzServer() {
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// "METHOD TARGET", header lines "Name: value", an empty line, the body. The
// header values "Basic key" and "Bearer session" stand for the real
// credentials, so inputs reach past the authorisation.
gameserver::HttpRequest ParseRequest(std::string_view input, const FuzzServer& fuzz) {
  auto line = [&input] {
    const size_t end = input.find('\n');
    std::string_view text = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return text;
  };
  gameserver::HttpRequest request;
  request.remoteAddress = "127.0.0.1";
  const std::string_view first = line();
  const size_t space = first.find(' ');
  request.method = first.substr(0, space);
  if (space != std::string_view::npos) request.target = first.substr(space + 1);
  for (std::string_view header = line(); !header.empty(); header = line()) {
    const size_t colon = header.find(':');
    std::string name(header.substr(0, colon));
    std::string value(colon == std::string_view::npos ? std::string_view() : header.substr(colon + 1));
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if (value == "Basic key") value = fuzz.basic;
    if (value == "Bearer session") value = fuzz.bearer;
    request.headers.emplace_back(std::move(name), std::move(value));
  }
  request.body = input;
  return request;
}

}  // namespace

// The input: one request in the form above. Every answer has an HTTP status
// and a JSON body, whatever was asked.
void Server(std::string_view input) {
  static const FuzzServer fuzz;
  const gameserver::HttpResponse answer = fuzz.server->Handle(ParseRequest(input, fuzz));
  if (answer.status < 100 || answer.status > 599) Fail("an answer without an HTTP status");
  if (!engine::json::Parse(answer.body)) Fail("an answer whose body is not JSON");
}

}  // namespace fuzz
