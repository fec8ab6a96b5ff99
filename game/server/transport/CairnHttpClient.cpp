#include "game/server/transport/CairnHttpClient.h"

#include <sstream>

#include "game/server/transport/Base64.h"

namespace Cairn {

namespace {

bool DefaultPort(const std::string& scheme, int32_t port) {
  return (scheme == "https" && port == 443) || (scheme == "http" && port == 80);
}

int64_t UnixSeconds(engine::DateTime utc) {
  return (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

}  // namespace

CairnHttpClient::CairnHttpClient(std::string scheme, std::string host, int32_t port, std::string serverKey,
                                 ICairnCallbacks* callbacks, bool autoRefreshSession, int32_t timeout,
                                 std::string version, std::string platform)
    : adapter_(callbacks),
      timeout_(timeout),
      scheme_(std::move(scheme)),
      host_(std::move(host)),
      _autoRefresh(autoRefreshSession),
      _serverKey(std::move(serverKey)),
      logger_(&NullLogger::Instance),
      _version(std::move(version)),
      _platform(std::move(platform)) {
  baseUri_ = scheme_ + "://" + host_ + (DefaultPort(scheme_, port) ? "" : ":" + std::to_string(port));
  adapter_.SetLogger(logger_);
}

void CairnHttpClient::SetLogger(ILogger* logger) {
  logger_ = logger;
  adapter_.SetLogger(logger);
}

engine::WebHeaders CairnHttpClient::MetadataHeaders() const {
  return {{"Grpc-metadata-Version", _version},
          {"Grpc-metadata-Platform", _platform},
          {"Grpc-metadata-SentAt", std::to_string(UnixSeconds(engine::DateTime::UtcNow()))}};
}

std::string CairnHttpClient::Authorization(Auth auth) const {
  if (auth == Auth::Basic) return "Basic " + Base64::Encode(_serverKey + ":");
  if (!state_->session) throw engine::InvalidOperation("The call needs a session, and the client has none.");
  return "Bearer " + state_->session->AuthToken();
}

std::string CairnHttpClient::GetCookieString() const {
  std::string out;
  for (const std::string& line : adapter_.CookieContainer()) {
    // host \t subdomains \t path \t secure \t expiry \t name \t value
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    if (fields.size() < 7) continue;
    std::string domain = fields[0];
    if (domain.rfind("#HttpOnly_", 0) == 0) domain.erase(0, 10);
    bool subdomains = fields[1] == "TRUE";
    if (!domain.empty() && domain[0] == '.') domain.erase(0, 1);
    bool hostMatches = domain == host_ ||
                       (subdomains && host_.size() > domain.size() &&
                        host_.compare(host_.size() - domain.size() - 1, std::string::npos, "." + domain) == 0);
    if (!hostMatches || fields[2] != "/" || (fields[3] == "TRUE" && scheme_ != "https")) continue;
    if (!out.empty()) out += ';';
    out += fields[5] + "=" + fields[6];
  }
  return out;
}

}  // namespace Cairn
