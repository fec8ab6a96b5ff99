// The live-ops routes: the offers document and the shop catalogues, served as
// they are to anyone who asks (the game asks before it signs in).
#include <memory>
#include <string>

#include "engine/text/PlainName.h"
#include "gameserver/api/LiveOpsDocuments.h"
#include "gameserver/api/Services.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {
namespace {

// "<bundle>/<shop id>.json": the shop id, or a refusal that names the form.
std::string ShopIdOf(std::string_view rest) {
  constexpr std::string_view kSuffix = ".json";
  const size_t slash = rest.find('/');
  if (slash != 0 && slash != std::string_view::npos) {
    std::string_view file = rest.substr(slash + 1);
    if (file.ends_with(kSuffix)) {
      file.remove_suffix(kSuffix.size());
      if (engine::IsPlainName(file)) return std::string(file);
    }
  }
  throw ApiError(GrpcCode::INVALID_ARGUMENT,
                 "a shop catalogue is asked for as <bundle>/<shop id>.json, the id of 1 to 64 letters, digits, "
                 "'_' and '-'");
}

std::string Served(const std::shared_ptr<const std::string>& bytes, const char* what) {
  if (!bytes) throw ApiError(GrpcCode::NOT_FOUND, std::string("no live-ops ") + what + " is served here");
  return *bytes;
}

}  // namespace

void RegisterLiveOpsEndpoints(HttpApi& api, const Services& services) {
  const Settings& settings = services.settings;
  std::shared_ptr<ServedFile> offers;
  if (!settings.liveopsOffersFile.empty()) offers = std::make_shared<ServedFile>(settings.liveopsOffersFile);
  std::shared_ptr<ServedShops> shops;
  if (!settings.liveopsShopsFolder.empty()) shops = std::make_shared<ServedShops>(settings.liveopsShopsFolder);

  // The query carries the player's segment and device; one document serves all.
  api.Route("GET", "/liveops/api/offers", Auth::Public, [offers](RequestContext&) {
    return Served(offers ? offers->Current() : nullptr, "offers document");
  });
  api.Route("GET", "/liveops/cdn/(.*)", Auth::Public, [shops](RequestContext& c) {
    const std::string shopId = ShopIdOf(c.PathPart(1));
    return Served(shops ? shops->Current(shopId) : nullptr, "shop catalogue");
  });
}

}  // namespace gameserver
