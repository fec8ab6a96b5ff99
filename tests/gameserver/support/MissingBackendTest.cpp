// A backend that cannot run here skips its tests, except under CI, where its
// coverage must not vanish: there the tests fail.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

TEST(MissingBackend, SkipsOutsideCiAndFailsUnderIt) {
  const struct {
    const char* ci;
    MissingBackend expected;
  } cases[] = {
      {nullptr, MissingBackend::Skip},
      {"1", MissingBackend::Fail},
      {"true", MissingBackend::Fail},
      {"", MissingBackend::Fail},  // set, however empty
  };
  for (const auto& c : cases)
    EXPECT_EQ(WhenBackendMissing(c.ci), c.expected) << (c.ci ? c.ci : "unset");
}

void RequireMissingBackend() { BRASSMOOR_REQUIRE_BACKEND(false, "no cluster here"); }

// The harness itself: with CI set, a missing backend is a failure that names why.
TEST(MissingBackend, UnderCiTheTestFailsWithTheReason) {
  const char* before = std::getenv("CI");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("CI", "1", 1);
  EXPECT_FATAL_FAILURE(RequireMissingBackend(), "PostgreSQL cannot run under CI: no cluster here");
  if (saved) ::setenv("CI", saved->c_str(), 1);
  else ::unsetenv("CI");
}

}  // namespace
}  // namespace gameserver::testing
