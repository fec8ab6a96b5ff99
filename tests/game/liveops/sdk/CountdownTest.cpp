// The countdown of an offer: the row of each length of time left, in the
// short and the translated forms, and how often it refreshes.
#include "game/liveops/sdk/Countdown.h"

#include "game/liveops/sdk/TimeProvider.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Countdown is checked in two parts: its static Text over a table of lengths, and the component on
// a live object whose label is refreshed by frame count. Two clocks are involved. The frame count
// comes from the engine, while the live-ops time is a field of FixedProvider that moves when the
// test sets it. The time left and the refresh rate can therefore be driven apart.
class CountdownTest : public testing_support::EngineTest {};

TEST_F(CountdownTest, EachLengthOfTimeLeftHasItsRow) {
  // The limits are exclusive: more than a day shows whole days, more than 12 hours shows whole
  // hours, more than one hour shows h:m:s, and the rest minutes and seconds. Parts are cut, not
  // rounded, so 3 days 5 hours is "3 D". The two forms differ in the day and hour rows alone.
  const struct {
    TimeSpan left;
    const char* shortText;
    const char* translated;
  } cases[] = {
      {TimeSpan(1, 0, 0, 1), "1 D", "1 days left"},
      {TimeSpan(3, 5, 0, 0), "3 D", "3 days left"},
      {TimeSpan(24, 0, 0), "24 H", "Ends in 24 h"},  // exactly one day is not more than one
      {TimeSpan(12, 0, 30), "12 H", "Ends in 12 h"},
      {TimeSpan(12, 0, 0), "12:00:00", "12:00:00"},
      {TimeSpan(1, 0, 1), "01:00:01", "01:00:01"},
      {TimeSpan(1, 0, 0), "60:00", "60:00"},  // one hour exactly: its minutes in all, not 00:00
      {TimeSpan(0, 59, 5), "59:05", "59:05"},
      {TimeSpan(0, 0, 1), "00:01", "00:01"},
      {TimeSpan(), "Last chance!", "Last chance!"},
      {TimeSpan(0, 0, -5), "Last chance!", "Last chance!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Countdown::Text(c.left, true), c.shortText) << c.left.ToString();
    EXPECT_EQ(Countdown::Text(c.left, false), c.translated) << c.left.ToString();
  }
}

class FixedProvider : public IDateTimeProvider {
 public:
  DateTime now{2026, 3, 2, 10, 0, 0, DateTimeKind::Utc};
  DateTime Now() const override { return now; }
  DateTime Today() const override { return now.Date(); }
};

TEST_F(CountdownTest, ARefreshRateUpdatesTheLabelOnlyOnItsMultiplesOfFrames) {
  auto clockOfLiveOps = std::make_shared<FixedProvider>();
  TimeProvider::SetCurrent(clockOfLiveOps);
  // The clock starts at 10:00 on a Monday, inside the window and an hour before its end. The loop
  // below adds at most 95 seconds, so the end is not reached there.
  auto window = std::make_shared<TimeConditions>(
      EntityType::Feature, DateTime(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 3, 2, 11, 0, 0, DateTimeKind::Utc),
      ActiveTimeConfig{ActiveTimeType::Absolute, {}, 0, {TimeSpan(23, 59, 0)}},
      std::vector<engine::DayOfWeek>{engine::DayOfWeek::Monday});
  engine::GameObject* holder = engine::GameObject::Create("countdown");
  auto* label = holder->AddComponent<engine::Text>();
  auto* countdown = holder->AddComponent<Countdown>();
  countdown->_useShortTxt = true;
  countdown->_countdownText = label;
  countdown->Init(true, window, 30);

  std::vector<int32_t> refreshed;
  while (engine::Time::frameCount() < 95) {
    clockOfLiveOps->now = clockOfLiveOps->now.AddSeconds(1);
    // Emptying the label before the frame makes a text found afterwards proof that the component
    // wrote it in that frame.
    label->SetText("");
    Frame();
    if (!label->GetText().empty()) refreshed.push_back(engine::Time::frameCount());
  }
  ASSERT_FALSE(refreshed.empty());
  for (int32_t frame : refreshed) EXPECT_EQ(frame % 30, 0) << frame;
  // Up to frame 95 the multiples of 30 are 30, 60 and 90.
  EXPECT_EQ(refreshed.size(), 3u);

  EXPECT_FALSE(countdown->IsOver());
  // The end belongs to the time after the window: at 11:00:00 exactly the countdown is over.
  clockOfLiveOps->now = DateTime(2026, 3, 2, 11, 0, 0, DateTimeKind::Utc);
  EXPECT_TRUE(countdown->IsOver());
  // The countdown does not keep the window alive. Once the test lets go of it, IsOver turns false
  // although the clock still stands at the end.
  window.reset();
  EXPECT_FALSE(countdown->IsOver()) << "no window, no end";

  countdown->Init(false, {}, -1);
  EXPECT_FALSE(holder->ActiveSelf());
}

}  // namespace
