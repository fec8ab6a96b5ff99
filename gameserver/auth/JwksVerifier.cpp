/*
 * Turns a provider's signed token into the player id it vouches for. The token's header picks a
 * key by id from the provider's cached set, which is read from a URL or a file when needed; the
 * signature is checked with that key, and then the claims are. Each provider has its own lock
 * around its keys, while the provider map stays unchanged after construction and is read without
 * one. Failures to load keys are logged, and the token is then judged by the keys still held.
 */
#include "gameserver/auth/JwksVerifier.h"

#include <curl/curl.h>
#include <jwt.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/log/Log.h"
#include "game/server/transport/Base64.h"

namespace gameserver {
namespace {

using nlohmann::json;

constexpr size_t kMaxTokenBytes = 8192;
constexpr size_t kMaxJwksBytes = 1 << 20;
constexpr long kFetchTimeoutSeconds = 5;
constexpr int64_t kRefetchSeconds = 60;  // the least time between two fetches of one provider's keys

// JWTs and JWKS use the URL alphabet without padding, so both are restored for the plain decoder:
// "-_8" becomes "+/8=".
std::optional<std::string> DecodeBase64Url(std::string text) {
  for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (text.size() % 4) text += '=';
  return Cairn::Base64::Decode(text);
}

// Makes a C library's free function part of the pointer type, so handles are released on every
// return and throw.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using BignumPtr = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;
using ParamBuildPtr = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using ParamsPtr = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM, OSSL_PARAM_free>>;
using ContextPtr = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using JwtPtr = std::unique_ptr<jwt_t, Deleter<jwt_t, jwt_free>>;

// Reads an unsigned big-endian number, as JWKS stores the modulus and exponent. Throws on bad
// base64 or an empty value.
BignumPtr Bignum(const json& jwk, const char* member) {
  auto bytes = DecodeBase64Url(jwk.at(member).get<std::string>());
  if (!bytes || bytes->empty()) throw std::runtime_error(std::string("bad RSA member ") + member);
  return BignumPtr(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()),
                             nullptr));
}

std::string RsaPublicKeyPem(const json& jwk) {
  // The builder keeps references to these numbers until OSSL_PARAM_BLD_to_param runs, so they must
  // outlive that call.
  BignumPtr n = Bignum(jwk, "n"), e = Bignum(jwk, "e");
  ParamBuildPtr build(OSSL_PARAM_BLD_new());
  if (!n || !e || !build || !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
      !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get()))
    throw std::runtime_error("cannot build RSA key");
  ParamsPtr params(OSSL_PARAM_BLD_to_param(build.get()));
  ContextPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* raw = nullptr;
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) <= 0 ||
      EVP_PKEY_fromdata(context.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
    throw std::runtime_error("cannot build RSA key");
  // Takes ownership before anything below can throw.
  KeyPtr key(raw);
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PUBKEY(bio.get(), key.get()) != 1) throw std::runtime_error("cannot write RSA key");
  char* data = nullptr;
  // data points into the BIO's own buffer, so the text is copied out before bio is freed.
  long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(size));
}

size_t AppendBody(char* data, size_t size, size_t count, void* out) {
  auto& body = *static_cast<std::string*>(out);
  // Returning less than was offered makes curl fail the transfer, so FetchUrl throws instead of
  // handing on a cut document.
  if (body.size() + size * count > kMaxJwksBytes) return 0;  // stops the transfer
  body.append(data, size * count);
  return size * count;
}

std::string FetchUrl(const std::string& url) {
  std::unique_ptr<CURL, Deleter<CURL, curl_easy_cleanup>> curl(curl_easy_init());
  if (!curl) throw std::runtime_error("cannot start a web request");
  std::string body;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kFetchTimeoutSeconds);
  // Keeps curl from using signals for its timeouts, which would be unsafe with several worker
  // threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  CURLcode result = curl_easy_perform(curl.get());
  if (result != CURLE_OK) throw std::runtime_error(curl_easy_strerror(result));
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // curl does not follow redirects by default, so a 302 ends here as an error too.
  if (status != 200) throw std::runtime_error("HTTP status " + std::to_string(status));
  return body;
}

std::string ReadKeysText(const std::string& source) {
  if (source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0) return FetchUrl(source);
  std::ifstream in(source, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + source);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A JWT's "aud" may be one string or an array of them; in an array one match is enough.
bool NamesAudience(const json& aud, const std::string& audience) {
  if (aud.is_string()) return aud.get<std::string>() == audience;
  return aud.is_array() && std::any_of(aud.begin(), aud.end(), [&](const json& a) { return a == audience; });
}

}  // namespace

std::map<std::string, std::string> ReadJwks(const std::string& text) {
  json document = json::parse(text, nullptr, false);
  if (!document.is_object() || !document.contains("keys") || !document["keys"].is_array())
    throw std::runtime_error("not a JWKS document");
  std::map<std::string, std::string> keys;
  for (const json& jwk : document["keys"]) {
    // "use" and "alg" are optional and count as fitting when left out; "kty", "kid", "n" and "e"
    // must be there. Other entries are skipped, so an elliptic-curve key does not spoil the set.
    if (!jwk.is_object() || jwk.value("kty", "") != "RSA" || jwk.value("use", "sig") != "sig" ||
        jwk.value("alg", "RS256") != "RS256" || !jwk.contains("kid") || !jwk["kid"].is_string() ||
        !jwk.contains("n") || !jwk["n"].is_string() || !jwk.contains("e") || !jwk["e"].is_string())
      continue;
    // An entry that passes the filter but holds an unusable number throws, which gives up the
    // whole document. Of two entries with the same id, the later wins.
    keys[jwk["kid"].get<std::string>()] = RsaPublicKeyPem(jwk);
  }
  return keys;
}

struct JwksVerifier::Provider {
  std::string name;
  IdentityProvider settings;
  std::mutex mutex;  // worker threads verify at once
  std::map<std::string, std::string> keys;
  int64_t fetchedAt = 0;   // of the keys held
  int64_t attemptedAt = 0;  // of the last fetch, good or not
  bool tried = false;
  bool fetched = false;

  void Fetch(int64_t now) {
    // Set before the attempt, so a failing source also waits out kRefetchSeconds.
    attemptedAt = now;
    tried = true;
    try {
      // Assigned only once the whole document has been read, so a throw leaves the old keys in
      // place. A good read replaces the set, and keys the provider has withdrawn stop working.
      keys = ReadJwks(ReadKeysText(settings.keys));
      fetchedAt = now;
      fetched = true;
    } catch (const std::exception& e) {
      engine::Log::Warning("cannot read the " + name + " signing keys from " + settings.keys + ": " + e.what());
    }
  }

  // The lock is held through a fetch: other threads asking for this provider wait, then find the
  // new keys instead of fetching again. The key is returned as a copy, since a later fetch may
  // replace the map.
  std::optional<std::string> Key(const std::string& kid, int64_t now) {
    std::lock_guard lock(mutex);
    const bool stale = !fetched || now - fetchedAt >= settings.keysLifetimeSeconds;
    const bool unknown = !keys.contains(kid);
    // With a fetch at 1000 and a lifetime of 3600, an unknown key id causes no fetch at 1030 but
    // does at 1060, and a known one does from 4600. Stale keys still serve when the new fetch
    // fails.
    if (!tried || (now - attemptedAt >= kRefetchSeconds && (stale || unknown))) Fetch(now);
    auto found = keys.find(kid);
    if (found == keys.end()) return std::nullopt;
    return found->second;
  }
};

JwksVerifier::JwksVerifier(const std::map<std::string, IdentityProvider>& providers,
                           std::unique_ptr<ProviderVerifier> others, Clock now)
    : others_(std::move(others)), now_(std::move(now)) {
  for (const auto& [name, settings] : providers) {
    auto provider = std::make_unique<Provider>();
    provider->name = name;
    provider->settings = settings;
    providers_[name] = std::move(provider);
  }
}

// Defined here because destroying the map needs the complete Provider type, which the header only
// declares.
JwksVerifier::~JwksVerifier() = default;

std::optional<std::string> JwksVerifier::Verify(const std::string& providerName, const std::string& credential) const {
  auto entry = providers_.find(providerName);
  // Reached for every provider without settings, so others_ must not be null.
  if (entry == providers_.end()) return others_->Verify(providerName, credential);
  Provider& provider = *entry->second;
  if (credential.empty() || credential.size() > kMaxTokenBytes) return std::nullopt;
  // The header names the key; the algorithm is ours to demand, never the token's to choose.
  auto header = DecodeBase64Url(credential.substr(0, credential.find('.')));
  // Nothing in the header is proven yet; it only selects among published keys, and the signature
  // check below decides.
  if (!header) return std::nullopt;
  json fields = json::parse(*header, nullptr, false);
  if (!fields.is_object() || fields.value("alg", "") != "RS256" || !fields.contains("kid") ||
      !fields["kid"].is_string())
    return std::nullopt;
  const int64_t now = now_();
  auto pem = provider.Key(fields["kid"].get<std::string>(), now);
  if (!pem) return std::nullopt;

  jwt_t* raw = nullptr;
  // Given a key, jwt_decode also checks the signature, so the claims read below come from the
  // provider.
  if (jwt_decode(&raw, credential.c_str(), reinterpret_cast<const unsigned char*>(pem->data()),
                 static_cast<int>(pem->size())) != 0)
    return std::nullopt;
  JwtPtr token(raw);
  if (jwt_get_alg(raw) != JWT_ALG_RS256) return std::nullopt;
  char* grantsText = jwt_get_grants_json(raw, nullptr);
  if (!grantsText) return std::nullopt;
  json claims = json::parse(grantsText, nullptr, false);
  std::free(grantsText);
  if (!claims.is_object()) return std::nullopt;

  const auto& issuers = provider.settings.issuers;
  if (!claims.contains("iss") || !claims["iss"].is_string() ||
      std::find(issuers.begin(), issuers.end(), claims["iss"].get<std::string>()) == issuers.end())
    return std::nullopt;
  if (!claims.contains("aud") || !NamesAudience(claims["aud"], provider.settings.audience)) return std::nullopt;
  // A token is still good in the second "exp" names: 1000 passes at 1000 and fails at 1001. Read
  // as a double, since JWT allows fractions.
  if (!claims.contains("exp") || !claims["exp"].is_number() || claims["exp"].get<double>() < static_cast<double>(now))
    return std::nullopt;
  if (!claims.contains("sub") || !claims["sub"].is_string() || claims["sub"].get<std::string>().empty())
    return std::nullopt;
  return claims["sub"].get<std::string>();
}

}  // namespace gameserver
