// Wheels: draws by weight with and without repeating the last reward, the
// pay-first and spin-first spins, paid rerolls up to the day's limit, and the
// drawn state kept across a restart.
#include "game/liveops/features/Spin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The unnamed namespace keeps this class apart from a class of the same name in another test file.
// `now` drives both methods, so moving it past midnight also changes the day.
class MovableProvider : public IDateTimeProvider {
 public:
  DateTime now{2026, 3, 2, 15, 0, 0, DateTimeKind::Utc};
  DateTime Now() const override { return now; }
  DateTime Today() const override { return now.Date(); }
};

// A wheel of three rewards (1, 2 and 3 gems) weighted 1, 0, 3, free to spin and to reroll twice a day.
std::string WheelRecord(const std::string& extra = "") {
  // `extra` goes in just before the closing brace, so it has to begin with a comma. A member
  // repeated there replaces the one above: `, "rerollLimit": 0` turns the limit of 2 into 0.
  return R"({"type": "SPIN", "id": "wheel", "name": "wheel", "triggers": ["open"], "rerollLimit": 2,
    "probabilities": [1, 0, 3], "spinPrice": {"type": "FREE"}, "rerollPrice": {"type": "FREE"},
    "rewards": [{"hashId": "r0", "items": [{"itemId": "gems", "quantity": 1}]},
                {"hashId": "r1", "items": [{"itemId": "gems", "quantity": 2}]},
                {"hashId": "r2", "items": [{"itemId": "gems", "quantity": 3}]}])" +
         extra + "}";
}

class SpinTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(DataFolder());
    TimeProvider::SetCurrent(clockOfLiveOps);
    // The handler captures this fixture, so it has to be set again for each test. It adds up the
    // quantities of the rewards and answers with `grant`, which lets a test read what was paid out
    // from `granted`.
    TransactionRegistry::Initialize([this](Transaction& t) {
      for (const auto& entry : t.Rewards()) granted += entry.quantity;
      return grant;
    });
  }
  // The wheel of `record`, drawing the values of `draws` in turn.
  std::unique_ptr<Spin> Built(const std::string& record) {
    std::string error;
    auto config = FeaturesConfig::Read(R"({"offers":[)" + record + "]}", &error);
    EXPECT_TRUE(config) << error;
    if (!config) return nullptr;
    std::unique_ptr<IFeature> feature = FeatureFactory::ToFeature(config->offers.at(0));
    auto* wheel = dynamic_cast<Spin*>(feature.get());
    EXPECT_NE(wheel, nullptr);
    if (!wheel) return nullptr;
    // Ownership is let go only once the cast has succeeded. On the early return above, `feature`
    // still owns the object and frees it.
    feature.release();
    std::unique_ptr<Spin> built(wheel);
    // The replaced draw makes the wheel predictable: it notes the bound it was asked for and hands
    // out the next prepared value, or 0 when none is left. It captures the fixture, so the wheel
    // must not outlive the test.
    built->draw = [this](int32_t bound) {
      bounds.push_back(bound);
      const int32_t value = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
      return value;
    };
    return built;
  }
  // Collects the statuses raised while `act` runs, in the order they come, so a test can compare
  // the whole sequence and not just the last state.
  std::vector<std::string> Heard(Spin& wheel, const std::function<void()>& act) {
    std::vector<std::string> heard;
    auto listen = wheel.statusChanged.Subscribe([&](const std::string& s, IFeature*) { heard.push_back(s); });
    act();
    return heard;
  }

  std::shared_ptr<MovableProvider> clockOfLiveOps = std::make_shared<MovableProvider>();
  // `draws` is used up from the front, while `bounds` grows with each draw until a test clears it.
  std::vector<int32_t> draws, bounds;
  int32_t granted = 0;
  bool grant = true;
};

TEST_F(SpinTest, ADrawPicksTheFirstRewardWhoseRunningWeightExceedsTheValue) {
  auto wheel = Built(WheelRecord());
  ASSERT_TRUE(wheel);
  // The running weights are 1, 1 and 4. The value 0 is below 1 and picks reward 0. The values 1 to
  // 3 are first exceeded by 4 and pick reward 2. Reward 1 adds no weight and is not picked.
  const struct {
    int32_t value, index;
  } cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 2}};
  for (const auto& c : cases) {
    draws = {c.value};
    EXPECT_EQ(wheel->DrawWithReplacement(), c.index) << c.value;
  }
  EXPECT_EQ(bounds, (std::vector<int32_t>{4, 4, 4, 4})) << "values below the total of the weights";

  wheel->SetRewardIndex(2);
  draws = {0};
  bounds.clear();
  EXPECT_EQ(wheel->DrawWithoutRepeat(), 0) << "without the last reward the weights are 1, 0";
  EXPECT_EQ(bounds, (std::vector<int32_t>{1}));
  wheel->SetRewardIndex(0);
  // Without reward 0 the weights are 0 and 3, so the value 2 lands on position 1 of the shortened
  // list, which is reward 2 of the full one.
  draws = {2};
  EXPECT_EQ(wheel->DrawWithoutRepeat(), 2) << "positions past the removed one move up by one";

  // Both lists are cut to one entry so that they still match. Leaving out the only reward would
  // leave no weight to draw from.
  wheel->probabilities = {5};
  wheel->rewards.resize(1);
  EXPECT_EQ(wheel->DrawWithoutRepeat(), 0) << "a wheel of one reward keeps drawing it";
}

TEST_F(SpinTest, AWheelIsValidWithOneNonNegativeWeightPerRewardAndSomethingToDraw) {
  EXPECT_TRUE(Built(WheelRecord())->IsDataValid());
  // In turn: two weights for three rewards, a negative weight, a total of 0, and a total one past
  // the largest int32_t, the type that a draw takes as its bound.
  const char* invalid[] = {
      R"(, "probabilities": [1, 3])",
      R"(, "probabilities": [1, -1, 3])",
      R"(, "probabilities": [0, 0, 0])",
      R"(, "probabilities": [2147483647, 1, 0])",
  };
  for (const char* weights : invalid) {
    // A later member of the same name is read over the first.
    auto wheel = Built(WheelRecord(weights));
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(wheel->IsDataValid()) << weights;
  }
  EXPECT_FALSE(Built(WheelRecord(R"(, "rewards": [])"))->IsDataValid());
}

TEST_F(SpinTest, ASpinFirstWheelTurnsFreeAndKeepsWhatItDrewAcrossARestart) {
  auto wheel = Built(WheelRecord());
  // An index of -1 marks a wheel that has not been spun, and RewardObtained then returns null.
  // Callers have to check for it.
  EXPECT_EQ(wheel->RewardIndex(), -1);
  EXPECT_EQ(wheel->RerollCount(), 0);
  EXPECT_FALSE(wheel->SpinUsed());
  EXPECT_EQ(wheel->RewardObtained(), nullptr);

  // The value 3 of a total of 4 picks reward 2, worth 3 gems. The record names no spin type, so
  // the wheel spins first: the spin chooses the reward and Purchase grants it.
  draws = {3};
  EXPECT_EQ(Heard(*wheel, [&] { wheel->SpinWheel(); }), (std::vector<std::string>{"SpinCompleted"}));
  EXPECT_EQ(granted, 0) << "nothing is bought by the spin itself";
  EXPECT_EQ(Heard(*wheel, [&] { wheel->Purchase(); }), (std::vector<std::string>{"PurchaseStarted", "PurchaseRewarded"}));
  EXPECT_EQ(granted, 3);

  ASSERT_TRUE(engine::Preferences::Save());
  engine::Preferences::Reload();
  // A new wheel with the same id finds the stored index and the used spin without spinning.
  auto again = Built(WheelRecord());
  EXPECT_EQ(again->RewardIndex(), 2);
  EXPECT_TRUE(again->SpinUsed());
  ASSERT_NE(again->RewardObtained(), nullptr);
  EXPECT_EQ(again->RewardObtained()->hashId, "r2");
  EXPECT_EQ(again->GetContextParameters().at("feature_id"), "wheel");

  // The stored index 2 no longer fits two rewards. It is checked against the list when read, so
  // the purchase fails and returns to Idle instead of reading past the end.
  again->rewards.resize(2);
  EXPECT_EQ(again->RewardObtained(), nullptr) << "a stored index past a shorter document's rewards gives nothing";
  EXPECT_EQ(Heard(*again, [&] { again->Purchase(); }), (std::vector<std::string>{"PurchaseStarted", "PurchaseFailed", "Idle"}));
}

TEST_F(SpinTest, APayFirstWheelIsPaidBeforeItCompletesAndAFailedPaymentLeavesItIdle) {
  auto wheel = Built(WheelRecord(R"(, "spinType": "PAY_FIRST")"));
  draws = {0};
  // Compared with a spin-first wheel, the purchase runs inside SpinWheel and SpinCompleted comes
  // only after the reward is granted.
  EXPECT_EQ(Heard(*wheel, [&] { wheel->SpinWheel(); }),
            (std::vector<std::string>{"PurchaseStarted", "PurchaseRewarded", "SpinCompleted"}));
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(wheel->SpinUsed());

  // No currency is held: the payment fails.
  auto refused = Built(WheelRecord(
      R"(, "id": "wheel2", "spinType": "PAY_FIRST", "spinPrice": {"type": "VIRTUAL_CURRENCY", "currencyType": "diamonds", "amount": 5})"));
  // The second wheel has its own id, so it does not pick up the index and the used spin stored for
  // "wheel". The value 3 picks reward 2.
  draws = {3};
  EXPECT_EQ(Heard(*refused, [&] { refused->SpinWheel(); }),
            (std::vector<std::string>{"PurchaseStarted", "PurchaseFailed", "Idle"}));
  // The draw comes before the payment, so a valid index does not mean that the spin was paid for.
  // SpinUsed tells that.
  EXPECT_EQ(refused->RewardIndex(), 2) << "the drawn index stays";
  EXPECT_FALSE(refused->SpinUsed());
}

TEST_F(SpinTest, RerollsDrawAgainUntilTheDaysLimitWhichLastsUntilMidnight) {
  auto wheel = Built(WheelRecord());
  wheel->drawMode = DrawMode::NoReplacement;
  draws = {0};
  wheel->SpinWheel();
  draws = {0};  // of the weights 0, 3 left without reward 0
  // The value 0 does not fall below the first weight, 0, but does fall below the running total of
  // 3. That is position 1 without reward 0, so reward 2.
  EXPECT_EQ(Heard(*wheel, [&] { wheel->Reroll(); }),
            (std::vector<std::string>{"RerollStarted", "RerollPurchased", "SpinCompleted"}));
  EXPECT_EQ(wheel->RewardIndex(), 2);
  draws = {0};  // of the weights 1, 0 left without reward 2
  // The second reroll reaches the limit of 2. The limit is announced before the spin completes,
  // and the reroll that reaches it still gives its reward.
  EXPECT_EQ(Heard(*wheel, [&] { wheel->Reroll(); }),
            (std::vector<std::string>{"RerollStarted", "RerollPurchased", "SpinLimitedReached", "SpinCompleted"}));
  EXPECT_EQ(wheel->RerollCount(), 2);
  EXPECT_EQ(wheel->RewardIndex(), 0);
  EXPECT_TRUE(Heard(*wheel, [&] { wheel->Reroll(); }).empty()) << "past the limit a reroll is refused";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "wheel has no reroll left today"));

  clockOfLiveOps->now = DateTime(2026, 3, 2, 16, 30, 0, DateTimeKind::Utc);
  EXPECT_FALSE(wheel->CanUse());
  EXPECT_EQ(wheel->errorMessage, "ReRoll limit reached. Still in cooldown for 07:30:00 hours");
  EXPECT_FALSE(wheel->TryTrigger("open", false));

  clockOfLiveOps->now = DateTime(2026, 3, 3, 0, 0, 0, DateTimeKind::Utc);
  // The attempt to trigger is what notices that midnight has passed. It clears the index, the
  // count and the used spin before the wheel is offered again.
  EXPECT_TRUE(wheel->TryTrigger("open", false));
  EXPECT_EQ(wheel->RewardIndex(), -1) << "the day's limit over, the stored spin is cleared";
  EXPECT_EQ(wheel->RerollCount(), 0);
  EXPECT_FALSE(wheel->SpinUsed());
  // The default of 9 shows that a 0 is really stored and that the count was not just cleared in
  // memory.
  EXPECT_EQ(engine::Preferences::GetInt("rerollCountwheel", 9), 0);
}

TEST_F(SpinTest, AWheelWithNoRerollLimitAllowsNoReroll) {
  // A limit of 0 means no rerolls at all, not an unlimited number.
  auto wheel = Built(WheelRecord(R"(, "rerollLimit": 0)"));
  draws = {0};
  wheel->SpinWheel();
  EXPECT_TRUE(Heard(*wheel, [&] { wheel->Reroll(); }).empty());
  EXPECT_EQ(wheel->RewardIndex(), 0);
}

}  // namespace
