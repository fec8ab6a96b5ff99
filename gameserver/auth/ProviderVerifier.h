#pragma once
// Proof that a provider credential (an Apple identity token, a Google server
// code, a Facebook token, Game Center's signature…) belongs to a player of that
// provider. Apple and Google identity tokens are checked against the keys those
// providers publish (JwksVerifier) once configured; every provider not
// configured is refused, and the test verifier exists only behind the explicit
// "test_provider_verifier" setting.
#include <memory>
#include <optional>
#include <string>

namespace gameserver {

class ProviderVerifier {
 public:
  virtual ~ProviderVerifier() = default;
  // The provider's id of the player, or nothing when the credential is not accepted.
  virtual std::optional<std::string> Verify(const std::string& provider, const std::string& credential) const = 0;
};

class RefusingVerifier final : public ProviderVerifier {
 public:
  std::optional<std::string> Verify(const std::string&, const std::string&) const override { return std::nullopt; }
};

// Accepts "test:<player id>" for any provider.
class TestVerifier final : public ProviderVerifier {
 public:
  std::optional<std::string> Verify(const std::string& provider, const std::string& credential) const override;
};

}  // namespace gameserver
