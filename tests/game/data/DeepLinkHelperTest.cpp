/*
 * Runs a table of links through DeepLinkHelper::TryParseUrl and checks the returned flag together
 * with all three outputs. The outputs matter on failure too: a well-formed query with a bad value
 * still reports what it read, while a malformed one reports nothing.
 */
#include "game/data/DeepLinkHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(DeepLinkHelper, ReadsTheKeyTheEnvironmentAndTheVariantOfAVerificationLink) {
  using E = CairnEnvironmentType;
  struct Case {
    const char* url;
    bool parsed;
    const char* key;
    std::optional<E> environment;
    const char* variant;
  };
  const Case cases[] = {
      {"brassmoor://verify?key=abc&environment=Staging&variant=B", true, "abc", E::Staging, "B"},
      {"brassmoor://verify?environment=prod&key=k1", true, "k1", E::Prod, ""},
      {"brassmoor://verify?key=k1&environment=LOCAL&utm=x", true, "k1", E::Local, ""},
      {"brassmoor://verify?key=k1&environment=Nowhere&variant=A", false, "k1", std::nullopt, "A"},
      {"brassmoor://verify?key=&environment=Dev", false, "", E::Dev, ""},
      {"brassmoor://verify?key=k1&environment=Dev&variant", false, "", std::nullopt, ""},
      {"brassmoor://verify?key=k1&", false, "", std::nullopt, ""},
      {"brassmoor://verify/key=k1", false, "", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The outputs start with stale values, so a parse that fails without writing them is caught.
    // "key=k1&" must turn "old" into an empty key, not leave it.
    std::string key = "old", variant = "old";
    std::optional<E> environment = E::Dev;
    EXPECT_EQ(DeepLinkHelper::TryParseUrl(c.url, key, environment, variant), c.parsed);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(environment, c.environment);
    EXPECT_EQ(variant, c.variant);
  }
}

}  // namespace
