/*
 * Merges the server's configuration from its sources into one Settings value and stops the start
 * when a value cannot be used. FromCommandLine parses the arguments first but applies them last:
 * it loads the config file over the defaults, lets the environment fill what the arguments left
 * open, then checks the merged result. ResolveDataFolder has to follow, since until then the data
 * folder, the JWT secret and the server key may be empty, and DatabaseTarget builds its default
 * path from that folder. FromCommandLine turns a SettingsError into a printed line and exit code
 * 2, while ResolveDataFolder lets it reach the caller.
 */
#include "gameserver/config/Settings.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "gameserver/auth/Crypto.h"
#include "gameserver/http/ClientAddress.h"

namespace gameserver {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Least length, in characters, of a secret read from the data folder and of the JWT secret
// whatever its source. A shorter one is refused, not padded or replaced.
constexpr size_t kMinSecretLength = 32;

// The match is exact, so "best" in small letters is refused. An unknown word throws instead of
// falling back to Best, which would let a mistyped operator score a leaderboard by the wrong rule
// unnoticed.
ScoreOperator OperatorFromText(const std::string& text) {
  if (text == "NO_OVERRIDE") return ScoreOperator::NoOverride;
  if (text == "BEST") return ScoreOperator::Best;
  if (text == "SET") return ScoreOperator::Set;
  if (text == "INCREMENT") return ScoreOperator::Increment;
  if (text == "DECREMENT") return ScoreOperator::Decrement;
  throw SettingsError("unknown leaderboard operator \"" + text + "\"");
}

// Gives the value of LeaderboardDefinition::descending: "desc" is true, a higher score ranks
// better; "asc" is false, as a board of lap times would want.
bool DescendingFromText(const std::string& text) {
  if (text == "desc") return true;
  if (text == "asc") return false;
  throw SettingsError("leaderboard sort_order must be \"desc\" or \"asc\", not \"" + text + "\"");
}

// Converts one JSON value and turns the library's exception into a SettingsError that names the
// member, so the operator sees which entry to correct. `name` serves the message alone; the caller
// has already picked the value.
template <class T>
T Get(const json& value, const char* name) {
  try {
    return value.get<T>();
  } catch (const json::exception&) {
    throw SettingsError(std::string("config member \"") + name + "\" has the wrong type");
  }
}

// Builds one provider from its config object. The name is checked before the object is looked at,
// and a mistyped member is refused by name, so it cannot silently leave a default in force.
IdentityProvider ReadIdentityProvider(const std::string& provider, const json& entry) {
  if (provider != "apple" && provider != "google")
    throw SettingsError("identity_providers: \"" + provider + "\" is not a token provider (apple, google)");
  if (!entry.is_object()) throw SettingsError("identity_providers." + provider + " must be an object");
  IdentityProvider out;
  for (const auto& [name, value] : entry.items()) {
    const char* n = name.c_str();
    if (name == "issuers") out.issuers = Get<std::vector<std::string>>(value, n);
    else if (name == "audience") out.audience = Get<std::string>(value, n);
    else if (name == "keys") out.keys = Get<std::string>(value, n);
    else if (name == "keys_lifetime_seconds") out.keysLifetimeSeconds = Get<int64_t>(value, n);
    else throw SettingsError("unknown member \"" + name + "\" in identity_providers." + provider);
  }
  // Checked after the loop because the members may come in any order. A missing member and one
  // given as "" or [] look the same here and are both refused; keys_lifetime_seconds may be left
  // out and then stays at 3600.
  if (out.issuers.empty() || out.audience.empty() || out.keys.empty())
    throw SettingsError("identity_providers." + provider + " needs \"issuers\", \"audience\" and \"keys\"");
  return out;
}

// Members left out keep the struct's defaults: {"id": "weekly"} alone gives a descending board
// with the Best operator and an empty title. The id has no usable default, hence the check after
// the loop.
LeaderboardDefinition ReadLeaderboard(const json& in) {
  if (!in.is_object()) throw SettingsError("each leaderboard must be an object");
  LeaderboardDefinition def;
  for (const auto& [name, value] : in.items()) {
    if (name == "id") def.id = Get<std::string>(value, "id");
    else if (name == "sort_order") def.descending = DescendingFromText(Get<std::string>(value, "sort_order"));
    else if (name == "operator") def.op = OperatorFromText(Get<std::string>(value, "operator"));
    else if (name == "title") def.title = Get<std::string>(value, "title");
    else throw SettingsError("unknown leaderboard member \"" + name + "\"");
  }
  if (def.id.empty()) throw SettingsError("a leaderboard needs an \"id\"");
  return def;
}

// Reads a secret from its file in the data folder, or creates it there.
std::string LoadOrCreateSecret(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file);
    std::string secret;
    // Takes the first line without its newline, which matches the single line written below;
    // further lines in the file are ignored.
    std::getline(in, secret);
    if (secret.size() < kMinSecretLength) throw SettingsError("the secret in " + file.string() + " is too short");
    return secret;
  }
  std::string secret = crypto::RandomHex(32);
  // The secret is written under a temporary name beside the target and renamed once complete. A
  // start cut short while writing thus leaves no partial secret under the name the next start
  // reads.
  fs::path temp = file;
  temp += ".tmp";
  {
    // Created owner-only before anything is written into it.
    std::ofstream out(temp, std::ios::trunc);
    if (!out) throw SettingsError("cannot write " + temp.string() + ": " + ReasonOf(std::error_code(errno, std::generic_category())));
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    out << secret << "\n";
    // The stream buffers its output, so a full disk may show up only when it is flushed. Without
    // this the check below could pass and the rename would put an incomplete secret in place.
    out.flush();
    if (!out) throw SettingsError("cannot write " + temp.string() + ": " + ReasonOf(std::error_code(errno, std::generic_category())));
  }
  // The block above has ended, so the stream is closed before its file is renamed.
  fs::rename(temp, file, ec);
  if (ec) throw SettingsError("cannot write " + file.string() + ": " + ReasonOf(ec));
  return secret;
}

}  // namespace

// Lowers a leading ASCII capital so that the text reads on after a colon in a longer message; the
// rest is unchanged, and an empty text stays empty.
std::string ReasonOf(const std::error_code& ec) {
  std::string text = ec.message();
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// Writes `host` and `port` only on success, so a refused text leaves the caller's values as they
// were. Neither part may be empty: ":7350" and "localhost:" both fail.
bool ParseAddress(const std::string& text, std::string& host, int& port) {
  // The last colon separates the port, so a host may hold colons itself: "::1:7350" gives host
  // "::1" and port 7350.
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string portText = text.substr(colon + 1);
  // Digits only, and at most five of them, keeps std::stoi from throwing or overflowing: the
  // largest text that gets through is "99999", which the range check then refuses.
  if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) return false;
  int p = std::stoi(portText);
  if (p > 65535) return false;
  host = text.substr(0, colon);
  port = p;
  return true;
}

// Wraps the process environment in the function type that the settings code takes, so a caller can
// pass another source of variables. An unset variable gives nothing, while one set to "" gives an
// empty string; fromEnv treats the two differently.
Settings::Environment ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

// An empty variable counts as unset here, as otherwise the folder would become a relative path.
// With HOME=/home/game and no XDG_DATA_HOME the result is
// /home/game/.local/share/brassmoor-server.
std::string DefaultDataFolder(const Settings::Environment& environment) {
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty()) return (fs::path(*xdg) / "brassmoor-server").string();
  if (auto home = environment("HOME"); home && !home->empty())
    return (fs::path(*home) / ".local" / "share" / "brassmoor-server").string();
  // With neither variable set the folder is relative, so it depends on the directory the server is
  // started from.
  return "brassmoor-server-data";
}

// Overwrites just the members the file names. An error part way through leaves the earlier members
// applied, so the object should be dropped after a throw, as FromCommandLine does.
void Settings::ApplyConfigFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SettingsError("cannot read config file " + path);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, malformed JSON comes back as a discarded value, which is not an
  // object either, so the next check covers both cases.
  json config = json::parse(text.str(), nullptr, false);
  if (!config.is_object()) throw SettingsError("config file " + path + " is not a JSON object");
  // The parser's object keeps its members sorted by name, not in file order, so no branch may rely
  // on another having run. Rules that compare two members belong in FromCommandLine, after every
  // source is merged.
  for (const auto& [name, value] : config.items()) {
    const char* n = name.c_str();
    if (name == "address") {
      if (!ParseAddress(Get<std::string>(value, n), host, port)) throw SettingsError("config address must be HOST:PORT");
    } else if (name == "server_key") serverKey = Get<std::string>(value, n);
    else if (name == "jwt_secret") jwtSecret = Get<std::string>(value, n);
    else if (name == "data") dataDir = Get<std::string>(value, n);
    else if (name == "database") database = Get<std::string>(value, n);
    else if (name == "session_lifetime_seconds") sessionLifetimeSeconds = Get<int64_t>(value, n);
    else if (name == "refresh_lifetime_seconds") refreshLifetimeSeconds = Get<int64_t>(value, n);
    else if (name == "workers") workers = Get<int>(value, n);
    else if (name == "password_hash_workers") passwordHashWorkers = Get<int>(value, n);
    else if (name == "database_pool") databasePool = Get<int>(value, n);
    else if (name == "max_body_bytes") maxBodyBytes = Get<size_t>(value, n);
    else if (name == "body_bytes_in_flight") bodyBytesInFlight = Get<size_t>(value, n);
    else if (name == "max_answer_bytes") maxAnswerBytes = Get<size_t>(value, n);
    else if (name == "answer_bytes_in_flight") answerBytesInFlight = Get<size_t>(value, n);
    else if (name == "header_bytes_in_flight") headerBytesInFlight = Get<size_t>(value, n);
    else if (name == "max_connections") maxConnections = Get<size_t>(value, n);
    else if (name == "client_address_share") clientAddressShare = Get<size_t>(value, n);
    else if (name == "trusted_proxies") {
      // A list in the file replaces the one held so far instead of adding to it.
      trustedProxies.clear();
      for (const auto& text : Get<std::vector<std::string>>(value, n)) {
        // What is stored is the form NormalAddress returns, not the operator's spelling; an empty
        // return means the text was not an address.
        std::string address = NormalAddress(text);
        if (address.empty()) throw SettingsError("trusted_proxies: \"" + text + "\" is not an IP address");
        trustedProxies.push_back(address);
      }
    }
    else if (name == "idle_timeout_ms") idleTimeoutMs = Get<int64_t>(value, n);
    else if (name == "header_timeout_ms") headerTimeoutMs = Get<int64_t>(value, n);
    else if (name == "body_grace_ms") bodyGraceMs = Get<int64_t>(value, n);
    else if (name == "min_body_bytes_per_second") minBodyBytesPerSecond = Get<size_t>(value, n);
    else if (name == "password_hash_iterations") passwordHashIterations = Get<int>(value, n);
    else if (name == "password_hash_queue") passwordHashQueue = Get<size_t>(value, n);
    else if (name == "password_failures_per_account") passwordFailuresPerAccount = Get<int>(value, n);
    else if (name == "password_failures_per_client") passwordFailuresPerClient = Get<int>(value, n);
    else if (name == "login_code_lifetime_seconds") loginCodeLifetimeSeconds = Get<int64_t>(value, n);
    else if (name == "login_code_attempts") loginCodeAttempts = Get<int>(value, n);
    else if (name == "login_limit_window_seconds") loginLimitWindowSeconds = Get<int64_t>(value, n);
    else if (name == "login_codes_per_address") loginCodesPerAddress = Get<int>(value, n);
    else if (name == "login_codes_per_client") loginCodesPerClient = Get<int>(value, n);
    else if (name == "login_guesses_per_address") loginGuessesPerAddress = Get<int>(value, n);
    else if (name == "profile_leaderboard") profileLeaderboard = Get<std::string>(value, n);
    else if (name == "admin_user_ids") adminUserIds = Get<std::vector<std::string>>(value, n);
    else if (name == "update_urls") updateUrls = Get<std::map<std::string, std::string>>(value, n);
    else if (name == "liveops_offers_file") liveopsOffersFile = Get<std::string>(value, n);
    else if (name == "liveops_shops_folder") liveopsShopsFolder = Get<std::string>(value, n);
    else if (name == "test_provider_verifier") testProviderVerifier = Get<bool>(value, n);
    else if (name == "identity_providers") {
      if (!value.is_object()) throw SettingsError("config \"identity_providers\" must be an object");
      // Providers not named in the file are dropped as well, so the object given is the complete
      // set.
      identityProviders.clear();
      for (const auto& [provider, entry] : value.items()) identityProviders[provider] = ReadIdentityProvider(provider, entry);
    }
    else if (name == "leaderboards") {
      if (!value.is_array()) throw SettingsError("config \"leaderboards\" must be a list");
      leaderboards.clear();
      for (const auto& entry : value) leaderboards.push_back(ReadLeaderboard(entry));
    } else if (name == "public_objects") {
      if (!value.is_array()) throw SettingsError("config \"public_objects\" must be a list");
      // This also removes the built-in PlayerData/SharedData entry: a file that lists other
      // objects must repeat it to keep it, and [] leaves no public object.
      publicObjects.clear();
      // A missing member is replaced by a JSON null, which Get refuses as the wrong type, so an
      // incomplete entry stops the start instead of yielding an empty name.
      for (const auto& entry : value)
        publicObjects.push_back({Get<std::string>(entry.value("collection", json()), "collection"),
                                 Get<std::string>(entry.value("key", json()), "key")});
    } else {
      throw SettingsError("unknown config member \"" + name + "\" in " + path);
    }
  }
}

std::optional<Settings> Settings::FromCommandLine(int argc, const char* const* argv, const Environment& environment,
                                                  int& exitCode) {
  CLI::App app{"brassmoor-server: the Brassmoor game server"};
  // Optionals tell an option that was not given from one given with the default's value. Only the
  // former may be filled from the environment or leave the config file's value standing.
  std::optional<std::string> address, serverKey, data, database, config, liveopsOffers, liveopsShops;
  std::optional<int64_t> sessionLifetime, refreshLifetime;
  std::optional<int> workers;
  app.add_option("--address", address, "HOST:PORT to listen on (default 127.0.0.1:7350)");
  app.add_option("--server-key", serverKey, "key the clients send with Basic authorisation (else generated)");
  app.add_option("--data", data, "data folder (database file, secrets, e-mail outbox)");
  app.add_option("--database", database, "database URL: a SQLite file path, or postgresql://…");
  app.add_option("--config", config, "JSON config file");
  app.add_option("--session-lifetime", sessionLifetime, "session token lifetime in seconds");
  app.add_option("--refresh-lifetime", refreshLifetime, "refresh token lifetime in seconds");
  app.add_option("--workers", workers, "request worker threads");
  app.add_option("--liveops-offers", liveopsOffers, "the live-ops offers document to serve (a JSON file)");
  app.add_option("--liveops-shops", liveopsShops, "the folder of live-ops shop catalogues to serve (<shop id>.json)");
  // A fresh Settings supplies the numbers in the help text, so they follow the initialisers in the
  // header when those change.
  const Settings defaults;
  app.footer("Environment (an option on the command line wins over its variable):\n"
             "  BRASSMOOR_ADDRESS     as --address (default " + defaults.host + ":" + std::to_string(defaults.port) + ")\n"
             "  BRASSMOOR_SERVER_KEY  as --server-key (default: made once and kept as server-key in the data folder)\n"
             "  BRASSMOOR_DATA        as --data (default $XDG_DATA_HOME/brassmoor-server, else\n"
             "                        ~/.local/share/brassmoor-server)\n"
             "  BRASSMOOR_DATABASE    as --database (default brassmoor.db in the data folder)\n"
             "  BRASSMOOR_CONFIG      as --config (default none)\n"
             "  BRASSMOOR_JWT_SECRET  the session tokens' signing secret (default: made once and kept as\n"
             "                        jwt-secret in the data folder)\n"
             "  BRASSMOOR_LIVEOPS_OFFERS  as --liveops-offers (default none: the offers route answers 404)\n"
             "  BRASSMOOR_LIVEOPS_SHOPS   as --liveops-shops (default none: the shop route answers 404)\n"
             "Defaults of the other options: --session-lifetime " + std::to_string(defaults.sessionLifetimeSeconds) +
             ", --refresh-lifetime " + std::to_string(defaults.refreshLifetimeSeconds) + ", --workers " +
             std::to_string(defaults.workers) + ".");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CLI11 derives its help signal from ParseError, so this handler must stand before the general
    // one, or --help would be reported as an error with code 2.
    exitCode = app.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "brassmoor-server: %s\nRun with --help for the options.\n", e.what());
    exitCode = 2;
    return std::nullopt;
  }

  Settings settings;
  try {
    // Fills an option from its variable unless the command line gave it. A variable set to ""
    // still counts as given: an empty BRASSMOOR_DATA clears the config file's folder and leads to
    // the default one, while an empty BRASSMOOR_ADDRESS is refused.
    auto fromEnv = [&](const char* name, std::optional<std::string>& target) {
      if (!target) {
        if (auto value = environment(name)) target = *value;
      }
    };
    // The config path must be settled before the other variables are applied: the file is read
    // over the defaults here, and the assignments below then win over it.
    fromEnv("BRASSMOOR_CONFIG", config);
    if (config) settings.ApplyConfigFile(*config);
    fromEnv("BRASSMOOR_ADDRESS", address);
    fromEnv("BRASSMOOR_SERVER_KEY", serverKey);
    fromEnv("BRASSMOOR_DATA", data);
    fromEnv("BRASSMOOR_DATABASE", database);
    fromEnv("BRASSMOOR_LIVEOPS_OFFERS", liveopsOffers);
    fromEnv("BRASSMOOR_LIVEOPS_SHOPS", liveopsShops);
    // This secret has no command-line option, so the variable goes straight over the config file's
    // value.
    if (auto secret = environment("BRASSMOOR_JWT_SECRET")) settings.jwtSecret = *secret;
    if (address && !ParseAddress(*address, settings.host, settings.port))
      throw SettingsError("--address must be HOST:PORT, not \"" + *address + "\"");
    if (serverKey) settings.serverKey = *serverKey;
    if (data) settings.dataDir = *data;
    if (database) settings.database = *database;
    if (liveopsOffers) settings.liveopsOffersFile = *liveopsOffers;
    if (liveopsShops) settings.liveopsShopsFolder = *liveopsShops;
    if (sessionLifetime) settings.sessionLifetimeSeconds = *sessionLifetime;
    if (refreshLifetime) settings.refreshLifetimeSeconds = *refreshLifetime;
    if (workers) settings.workers = *workers;
    // The checks run on the merged values, so they hold for a number from any source, and they
    // come before anything is created on disk.
    if (settings.sessionLifetimeSeconds <= 0 || settings.refreshLifetimeSeconds <= 0)
      throw SettingsError("token lifetimes must be positive");
    settings.CheckDatabaseScheme();
    if (settings.workers <= 0 || settings.passwordHashWorkers <= 0 || settings.databasePool <= 0)
      throw SettingsError("workers and pool must be positive");
    if (settings.idleTimeoutMs <= 0 || settings.headerTimeoutMs <= 0 || settings.bodyGraceMs <= 0)
      throw SettingsError("time-outs must be positive");
    if (settings.minBodyBytesPerSecond == 0) throw SettingsError("min_body_bytes_per_second must be positive");
    // If the shared budget were smaller than one permitted body, a body of full size could never
    // be admitted. The defaults, 1 MiB against 64 MiB, leave room for 64 such bodies; the next
    // check keeps the same rule for answers.
    if (settings.bodyBytesInFlight < settings.maxBodyBytes)
      throw SettingsError("body_bytes_in_flight must be at least max_body_bytes");
    if (settings.answerBytesInFlight < settings.maxAnswerBytes)
      throw SettingsError("answer_bytes_in_flight must be at least max_answer_bytes");
    // The share is a divisor, each address being allowed 1/client_address_share, so zero has no
    // meaning here.
    if (settings.clientAddressShare == 0 || settings.maxConnections == 0 || settings.passwordHashQueue == 0)
      throw SettingsError("client_address_share, max_connections and password_hash_queue must be positive");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brassmoor-server: %s\n", e.what());
    exitCode = 2;
    return std::nullopt;
  }
  exitCode = 0;
  return settings;
}

// Runs after FromCommandLine and creates what is absent: the folder first, because the secrets are
// written into it. On later starts the stored secrets are read back, so tokens signed before a
// restart can still be verified.
void Settings::ResolveDataFolder(const Environment& environment) {
  if (dataDir.empty()) dataDir = DefaultDataFolder(environment);
  std::error_code ec;
  // Permissions are set just on a folder created here; one that exists already keeps those its
  // owner gave it.
  if (!fs::exists(dataDir, ec)) {
    fs::create_directories(dataDir, ec);
    if (ec) throw SettingsError("cannot create data folder " + dataDir + ": " + ReasonOf(ec));
    // The database, the secrets and the outbox are the owner's alone.
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  if (jwtSecret.empty()) jwtSecret = LoadOrCreateSecret(fs::path(dataDir) / "jwt-secret");
  // A stored secret has passed this test while loading; here it catches a short one from the
  // config file or the environment.
  if (jwtSecret.size() < kMinSecretLength)
    throw SettingsError("the JWT secret must be at least " + std::to_string(kMinSecretLength) + " characters");
  if (serverKey.empty()) serverKey = LoadOrCreateSecret(fs::path(dataDir) / "server-key");
}

void Settings::CheckDatabaseScheme() const {
  const size_t scheme = database.find("://");
  if (scheme == std::string::npos || database.rfind("sqlite://", 0) == 0 || UsesPostgres()) return;
  throw SettingsError("unknown database scheme \"" + database.substr(0, scheme) +
                      "\": use a SQLite file path, sqlite://PATH or postgresql://…");
}

bool Settings::UsesPostgres() const {
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

// With no database set the path depends on dataDir, so ResolveDataFolder must have run first.
std::string Settings::DatabaseTarget() const {
  if (database.empty()) return (fs::path(dataDir) / "brassmoor.db").string();
  if (database.rfind("sqlite://", 0) == 0) return database.substr(9);
  return database;
}

}  // namespace gameserver
