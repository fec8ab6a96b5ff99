#pragma once
// The addresses of the two live-ops documents: the offers request on the
// live-ops service and the shop catalogue on its host. Every name that comes
// from outside (the publisher's parameters, the remote shop id) is escaped or
// checked, so it can add no parameter and reach no other path.
#include <string>

namespace OrvaneLive {
inline constexpr const char* kVersion = "3.3.0";  // sent with every offers request
}  // namespace OrvaneLive

class IUrlHandler {
 public:
  virtual ~IUrlHandler() = default;
  // Empty when no live-ops service is configured: nothing is downloaded.
  virtual std::string GetURL() = 0;
};

class OfferUrlHandler : public IUrlHandler {
 public:
  // The base address is the service of the server choice saved now.
  OfferUrlHandler();
  std::string GetURL() override;
  // Debug cohorts or segments are saved: the simulation form is asked for.
  static bool isSimulation();

 private:
  std::string _platform = "android";
  std::string _url;
};

class ShopUrlHandler : public IUrlHandler {
 public:
  // The address's form (host, simulation or not, status) is fixed now.
  ShopUrlHandler();
  std::string GetURL() override;
  // The remote shop id, or "default" when there is none or it is not 1 to 64
  // letters, digits, '_' and '-' (with a warning).
  static std::string ShopId();

 private:
  static constexpr const char* kPlaceholder = "{shopId}";
  std::string _url;  // with the placeholder
};
