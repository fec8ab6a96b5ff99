// The stored form of a chained offer's state and its key.
#include "game/liveops/game/ChainedOfferSave.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/liveops/features/Feature.h"

namespace {

using engine::json::Json;

// Pins how a chained offer's progress survives between sessions, and which step opens its grand
// prize. JSON is read into a state, changed and written back over the same document, so both
// directions and the members the state does not know are covered together. The key half goes the
// same way: an offer id and end date become one string, which splits back into both.
TEST(ChainedOfferSaveTest, TheStoredFormLeavesDefaultsOutAndKeepsWhatItDoesNotKnow) {
  Json stored = Json::parse(R"({"$type": "ChainedOfferSave", "CurrentStepIndex": 2, "SeenAt": "x"})");
  std::optional<ChainedOfferSave> state = ChainedOfferSave::From(stored);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->CurrentStepIndex, 2);
  EXPECT_FALSE(state->IsCompleted);
  EXPECT_FALSE(state->Pending);
  state->CurrentStepIndex = 0;
  // Written over the document that still holds step 2, so a field back at its default has to be
  // erased from it. Merely skipping it would bring the old step 2 back at the next read.
  state->WriteTo(stored);
  EXPECT_EQ(stored.dump(), R"({"$type":"ChainedOfferSave","SeenAt":"x"})");

  Json fresh;
  ChainedOfferSave{false, 1, std::nullopt}.WriteTo(fresh);
  EXPECT_EQ(fresh.dump(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":1})");

  for (const char* other : {R"({"$type": "OfferSave", "CurrentStepIndex": 1})", R"({"CurrentStepIndex": 1})", "3"})
    EXPECT_FALSE(ChainedOfferSave::From(Json::parse(other))) << other;
}

TEST(ChainedOfferSaveTest, AKeyIsTheIdAndTheEndInWholeSecondsSplitAtTheLastBar) {
  const engine::DateTime end(638'000'000'012'345'678, engine::DateTimeKind::Utc);
  // A second is 10,000,000 ticks, so the last 2,345,678 ticks of the end are dropped.
  EXPECT_EQ(OfferKeys::Make("chain_spring", end), "chain_spring|638000000010000000");
  EXPECT_EQ(OfferKeys::Make("chain_spring", engine::DateTime(638'000'000'019'999'999)),
            "chain_spring|638000000010000000") << "a tick later in the same second: the same key";

  struct Case {
    const char* key;
    const char* id;  // null: not a key
    int64_t ticks;
  };
  // Only the last bar separates, so an id may itself hold bars. The end must be all digits and fit
  // in 64 bits.
  const Case cases[] = {
      {"chain_spring|638000000010000000", "chain_spring", 638'000'000'010'000'000},
      {"a|b|42", "a|b", 42},
      {"|7", "", 7},
      {"chain_spring", nullptr, 0},
      {"chain_spring|", nullptr, 0},
      {"chain_spring|12x", nullptr, 0},
      {"chain_spring|-5", nullptr, 0},
      {"chain_spring|99999999999999999999", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto parts = OfferKeys::Split(c.key);
    ASSERT_EQ(parts.has_value(), c.id != nullptr);
    if (!parts) continue;
    EXPECT_EQ(parts->offerId, c.id);
    EXPECT_EQ(parts->end.Ticks(), c.ticks);
  }
}

}  // namespace

TEST(ChainedOfferSaveTest, TheGrandPrizeIsClaimableAtTheLastStepOfAChainedOfferOnly) {
  engine::LogCapture log;
  NPO chain;
  for (int i = 0; i < 3; ++i) chain.Features.push_back(std::make_unique<Offer>());
  // Three features make index 2 the last step; index 3 is already past it.
  for (auto [current, claimable] : {std::pair{0, false}, {1, false}, {2, true}, {3, false}})
    EXPECT_EQ((ChainedOfferSave{false, current, std::nullopt}.IsGrandPrizeClaimable(chain)), claimable) << current;
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Feature is not a NPO"));
  EXPECT_FALSE((ChainedOfferSave{false, 0, std::nullopt}.IsGrandPrizeClaimable(Offer())));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Feature is not a NPO"));
}
