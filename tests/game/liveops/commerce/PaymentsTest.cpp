// A rewarded-video price is paid one video after the other: all watched pay
// it, the first one skipped fails it there, and no video is asked for after.
#include "game/liveops/commerce/Payments.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "support/EngineTest.h"

namespace {

using engine::PublisherSdk::AdFormat;
using engine::PublisherSdk::AdOutcome;

class RewardedVideoPaymentTest : public testing_support::EngineTest {
 protected:
  void StartSdk() {
    engine::PublisherSdk::Settings settings;
    // The SDK is ready at once and a video loads in one frame, so the two frames below are enough
    // to have the first one ready before a payment starts.
    settings.initFrames = 0;
    settings.ads.rewarded.loadFrames = 1;
    // The outcome of a show for which nothing was queued. A video shown beyond a case's list would
    // therefore complete and raise the show count.
    settings.ads.rewarded.outcome = {AdOutcome::Kind::Completed, 2};
    engine::PublisherSdk::Configure(settings);
    Frames(2);  // the first video loads
  }
};

TEST_F(RewardedVideoPaymentTest, EveryVideoMustBeWatchedToItsEnd) {
  struct Case {
    const char* name;
    std::vector<AdOutcome::Kind> outcomes;  // of the shows, in order
    PaymentState end;
    int shows;
  };
  const Case cases[] = {
      {"three watched", {AdOutcome::Kind::Completed, AdOutcome::Kind::Completed, AdOutcome::Kind::Completed},
       PaymentState::Paid, 3},
      {"the second skipped", {AdOutcome::Kind::Completed, AdOutcome::Kind::Skipped}, PaymentState::Failed, 2},
      {"the first skipped", {AdOutcome::Kind::Skipped}, PaymentState::Failed, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh engine, since the show count and queued outcomes belong to the SDK
    // and not to the payment. The reset also drops the test clock, so it is set again before the
    // SDK starts.
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    StartSdk();
    for (AdOutcome::Kind kind : c.outcomes) engine::PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, {kind, 2});
    auto price = std::make_shared<RewardedVideoPrice>();
    price->type = "REWARD_VIDEO";
    // Three videos are due in every case. With the second one skipped, the payment stops after 2
    // shows and the third is not requested.
    price->amount = 3;
    RewardedVideoPayment payment(price);
    std::vector<PaymentState> heard;
    auto s = payment.stateChanged.Subscribe([&](PaymentState state) { heard.push_back(state); });
    payment.Start();
    EXPECT_TRUE(RunUntil([&] { return payment.State() == c.end; }));
    Frames(10);  // nothing more is shown once it ended
    // Two changes only: the videos watched in between are not announced as states of their own.
    EXPECT_EQ(heard, (std::vector<PaymentState>{PaymentState::Started, c.end}));
    EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), c.shows);
  }
}

TEST_F(RewardedVideoPaymentTest, NoVideoReadyFailsAtOnce) {
  engine::PublisherSdk::Settings settings;
  settings.initFrames = 0;
  // Without fill no video ever loads, however many frames pass.
  settings.ads.rewarded.fill = false;
  engine::PublisherSdk::Configure(settings);
  Frames(2);
  auto price = std::make_shared<RewardedVideoPrice>();
  price->amount = 1;
  RewardedVideoPayment payment(price);
  EXPECT_FALSE(payment.CanAfford());
  // Started although it cannot be afforded. The state is read with no frame in between, so the
  // failure has to come from inside Start.
  payment.Start();
  EXPECT_EQ(payment.State(), PaymentState::Failed);
  EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), 0);
}

}  // namespace
