/*
 * The constructor builds the whole server in dependency order, from database pool to HTTP API, and
 * registers the endpoints; nothing listens until Start. Requests can also be passed straight to
 * Handle, which gives them to the same API object.
 */
#include "gameserver/GameServer.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "gameserver/api/Services.h"
#include "gameserver/auth/JwksVerifier.h"

namespace gameserver {

GameServer::GameServer(Settings settings) : settings_(std::move(settings)) {
  const bool postgres = settings_.UsesPostgres();
  // Both openers feed the same pool, so nothing built after this line depends on the backend
  // chosen.
  auto database = postgres ? OpenPostgres(settings_.DatabaseTarget()) : OpenSqlite(settings_.DatabaseTarget());
  pool_ = std::make_unique<ConnectionPool>(std::move(database), static_cast<size_t>(settings_.databasePool));
  repository_ = std::make_unique<Repository>(*pool_);
  // Migration comes before the endpoints are registered, so no handler runs against a schema that
  // has not been migrated.
  repository_->Migrate();
  tokens_ = std::make_unique<TokenService>(settings_.jwtSecret, settings_.sessionLifetimeSeconds,
                                           settings_.refreshLifetimeSeconds);
  std::unique_ptr<ProviderVerifier> unconfigured;
  if (settings_.testProviderVerifier) {
    engine::Log::Warning("provider sign-ins accept test credentials: never run like this in production");
    unconfigured = std::make_unique<TestVerifier>();
  } else {
    unconfigured = std::make_unique<RefusingVerifier>();
  }
  // With no identity providers the fallback verifier handles sign-ins alone; otherwise
  // JwksVerifier takes ownership of it.
  if (settings_.identityProviders.empty())
    verifier_ = std::move(unconfigured);
  else
    verifier_ = std::make_unique<JwksVerifier>(settings_.identityProviders, std::move(unconfigured), UnixNow);
  outbox_ = std::make_unique<Outbox>((std::filesystem::path(settings_.dataDir) / "outbox.jsonl").string());
  // Dereferences the repository, tokens, verifier and outbox, so all four must exist by now.
  services_ = std::make_unique<Services>(Services{settings_, *repository_, *tokens_, *verifier_, *outbox_});
  api_ = std::make_unique<HttpApi>(settings_, *repository_, *tokens_);
  RegisterAccountEndpoints(*api_, *services_);
  RegisterStorageEndpoints(*api_, *services_);
  RegisterLeaderboardEndpoints(*api_, *services_);
  RegisterProfileEndpoints(*api_, *services_);
  RegisterServiceEndpoints(*api_, *services_);
  RegisterLiveFeatureEndpoints(*api_, *services_);
  RegisterConfigEndpoints(*api_, *services_);
  RegisterLiveOpsEndpoints(*api_, *services_);
}

// Stop does not reset api_, so after an explicit Stop the API's own Stop is called a second time
// here.
GameServer::~GameServer() { Stop(); }

void GameServer::Start() {
  api_->Start(settings_.host, settings_.port);
  // Logs the port the API reports, not the configured one, which is why this follows api_->Start.
  engine::Log::Info("brassmoor-server listening on " + settings_.host + ":" + std::to_string(api_->Port()) + " (" +
                    (settings_.UsesPostgres() ? "PostgreSQL" : "SQLite " + settings_.DatabaseTarget()) + ")");
}

void GameServer::Stop() {
  if (api_) api_->Stop();
}

int GameServer::Port() const { return api_->Port(); }

HttpResponse GameServer::Handle(const HttpRequest& request) const { return api_->Handle(request); }

}  // namespace gameserver
