#pragma once
// Everything the server can be told, and where it is told: built-in defaults,
// then the JSON config file (--config), then the environment, then the command
// line; a later source wins. Secrets (the server key and the JWT secret) have
// no built-in value: when none is given they are generated on first start and
// kept in the data folder, readable by the owner only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace gameserver {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ScoreOperator { NoOverride, Best, Set, Increment, Decrement };

struct LeaderboardDefinition {
  std::string id;
  bool descending = true;  // true: a higher score ranks better
  ScoreOperator op = ScoreOperator::Best;
  std::string title;
};

struct PublicObject {
  std::string collection;
  std::string key;
};

// A provider whose identity tokens are RS256 JWTs signed with keys it publishes
// as a JWKS (Apple's identity tokens, Google's ID tokens).
struct IdentityProvider {
  std::vector<std::string> issuers;  // "iss" must be one of these
  std::string audience;              // our app's id at the provider: "aud" must name it
  std::string keys;                  // the JWKS: an http:// or https:// address, or a file path
  int64_t keysLifetimeSeconds = 3600;  // fetched keys are used this long before being fetched again
};

struct Settings {
  std::string host = "127.0.0.1";
  int port = 7350;  // 0 picks a free port (tests)
  std::string serverKey;
  std::string jwtSecret;
  std::string dataDir;
  std::string database;  // empty: SQLite file in the data folder; postgresql://… selects PostgreSQL
  int64_t sessionLifetimeSeconds = 7200;
  int64_t refreshLifetimeSeconds = 30 * 24 * 3600;
  int workers = 16;            // request handler threads
  int passwordHashWorkers = 2;  // threads for the deliberately slow password hashes
  int databasePool = 18;  // one connection for each of those threads: none waits for another to finish its statements
  size_t maxBodyBytes = 1 << 20;
  // The request bodies of all connections together: past it a new body is
  // refused with 503 before it is read, so many connections each under the
  // body limit cannot grow memory without bound.
  size_t bodyBytesInFlight = size_t{64} << 20;
  // One answer: a read that would answer more is refused (code 8) and should ask for less.
  size_t maxAnswerBytes = size_t{4} << 20;
  // The answers waiting for slow readers together: past it an answer is replaced by 503.
  size_t answerBytesInFlight = size_t{64} << 20;
  // The headers still arriving together: past it a header is answered 503.
  size_t headerBytesInFlight = size_t{16} << 20;
  // Past it a newcomer takes the place of the connection idle longest.
  size_t maxConnections = 10000;
  // Each client address may hold 1/client_address_share of the connections and
  // of each budget above: a client that fills its own share only stops itself.
  size_t clientAddressShare = 8;
  // Proxies whose X-Forwarded-For header names the client; the header of any
  // other peer is ignored, since a client could name any address in it.
  std::vector<std::string> trustedProxies;
  int64_t idleTimeoutMs = 30000;    // a kept-alive connection with no request closes after this
  int64_t headerTimeoutMs = 10000;  // a request's header must be complete this long after its first byte
  // A body arriving for longer than this must have come at min_body_bytes_per_second
  // on average since it began, or its connection closes: a dripped body holds its room briefly.
  int64_t bodyGraceMs = 5000;
  size_t minBodyBytesPerSecond = 1024;
  int passwordHashIterations = 210000;
  // Sign-ins waiting for a hashing thread, of them as many from one client
  // address as there are hashing threads; past either one is answered 503 at once.
  size_t passwordHashQueue = 64;
  // Wrong passwords per login limit window, at one account and from one client
  // address; past either a try is refused without hashing, until the window ends.
  int passwordFailuresPerAccount = 20;
  int passwordFailuresPerClient = 10;
  int64_t loginCodeLifetimeSeconds = 600;
  int loginCodeAttempts = 5;  // guesses of one code
  // E-mail login codes per window: sent to one address, asked for by one client
  // address, and guesses at one address across all its codes. Past a limit a
  // request for a code still answers {} and sends nothing; a guess is refused.
  int64_t loginLimitWindowSeconds = 600;
  int loginCodesPerAddress = 3;
  int loginCodesPerClient = 10;
  int loginGuessesPerAddress = 10;
  std::vector<LeaderboardDefinition> leaderboards;
  std::string profileLeaderboard;  // whose score and rank a profile shows; empty: none
  std::vector<PublicObject> publicObjects{{"PlayerData", "SharedData"}};
  std::map<std::string, std::string> updateUrls;  // platform name ("ANDROID", "IOS") → store address
  std::vector<std::string> adminUserIds;  // accounts allowed the debug and admin operations; none by default
  bool testProviderVerifier = false;      // accept "test:<id>" provider credentials; never in production
  // The live-ops documents, served as they are from files the operator
  // provides: one offers document, and a folder of shop catalogues named
  // "<shop id>.json". Empty: that route answers 404.
  std::string liveopsOffersFile;
  std::string liveopsShopsFolder;
  // "apple", "google": verified against their published keys. A provider not
  // configured here is refused (or takes test credentials, with the setting above).
  std::map<std::string, IdentityProvider> identityProviders;

  // Parses the command line over the other sources. Returns nothing when the
  // program should stop (help shown, or an error already printed) with `exitCode`.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;
  static std::optional<Settings> FromCommandLine(int argc, const char* const* argv, const Environment& environment,
                                                 int& exitCode);
  // Reads a JSON config file over these settings. Unknown members are refused.
  void ApplyConfigFile(const std::string& path);
  // Fills the data folder default and loads or creates the stored secrets.
  void ResolveDataFolder(const Environment& environment);

  // Refuses a database URL of a scheme no backend serves (mysql://…), rather than take it for a file name.
  void CheckDatabaseScheme() const;
  std::string DatabaseTarget() const;  // the SQLite path or the PostgreSQL URL
  bool UsesPostgres() const;
};

// The default data folder: $XDG_DATA_HOME/brassmoor-server, else ~/.local/share/brassmoor-server.
std::string DefaultDataFolder(const Settings::Environment& environment);
Settings::Environment ProcessEnvironment();
bool ParseAddress(const std::string& text, std::string& host, int& port);
// A system error's text as the server's messages put it: "permission denied".
std::string ReasonOf(const std::error_code& ec);

}  // namespace gameserver
