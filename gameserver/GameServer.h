#pragma once
// The whole server assembled from its settings: the database (migrated at
// start), the token service, the verifier, the outbox and the HTTP API.
#include <memory>

#include "gameserver/config/Settings.h"
#include "gameserver/http/HttpMessage.h"

namespace gameserver {

class ConnectionPool;
class Repository;
class TokenService;
class ProviderVerifier;
class Outbox;
class HttpApi;
struct Services;

class GameServer {
 public:
  // `settings` must have its data folder and secrets resolved.
  explicit GameServer(Settings settings);
  ~GameServer();

  void Start();  // listens on the configured address; throws when it cannot
  void Stop();
  int Port() const;
  // One request through the whole request handling, in-process, without the
  // network (tests and the fuzz target); works whether started or not.
  HttpResponse Handle(const HttpRequest& request) const;
  const Settings& GetSettings() const { return settings_; }
  Repository& GetRepository() { return *repository_; }

 private:
  Settings settings_;
  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<Repository> repository_;
  std::unique_ptr<TokenService> tokens_;
  std::unique_ptr<ProviderVerifier> verifier_;
  std::unique_ptr<Outbox> outbox_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<HttpApi> api_;
};

}  // namespace gameserver
