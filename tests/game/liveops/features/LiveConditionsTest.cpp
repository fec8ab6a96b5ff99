// The conditions of live offers on a clock the test moves: showings a day
// and between showings, purchase limits and cool-downs, time windows and the
// wheels' daily limit, each kept across a restart.
#include <memory>

#include "engine/io/Preferences.h"
#include "game/liveops/features/Conditionnal.h"
#include "game/liveops/features/CustomConditions.h"
#include "game/liveops/features/FrequencyConditions.h"
#include "game/liveops/features/PurchaseConditions.h"
#include "game/liveops/features/SpinConditions.h"
#include "game/liveops/features/TimeConditions.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

// Today() is derived from `now`, so a test that assigns `now` moves both the time and the calendar
// day and the two cannot disagree.
class MovableProvider : public IDateTimeProvider {
 public:
  DateTime now{2026, 3, 2, 10, 0, 0, DateTimeKind::Utc};  // a Monday
  DateTime Now() const override { return now; }
  DateTime Today() const override { return now.Date(); }
};

class LiveConditionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The provider is handed over as a shared pointer, so a later write to clockOfLiveOps->now is
    // seen by conditions that already exist.
    TimeProvider::SetCurrent(clockOfLiveOps);
  }
  // The preferences written to their file and read back, as a new process would.
  static void Restart() {
    // Conditions built before this call keep their own memory, so a test has to build a new one
    // under the same id to see what was really stored. The assertion ends this helper and not the
    // calling test.
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Reload();
  }
  // Linking comes after construction and gives the id that ends the preference keys, as in
  // "Feature.TriggerCountKeyoffer1". Two conditions of one kind and holder type made here
  // therefore share their stored values, which is how the second one in a test stands for the next
  // process.
  template <class Condition, class... Args>
  static std::unique_ptr<Condition> Linked(Args... args) {
    auto condition = std::make_unique<Condition>(args...);
    condition->LinkToId("offer1");
    return condition;
  }
  // A window with an empty list of days opens on no day, so windows that are tested for something
  // else need all seven.
  static std::vector<DayOfWeek> EveryDay() {
    return {DayOfWeek::Sunday,   DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
            DayOfWeek::Thursday, DayOfWeek::Friday, DayOfWeek::Saturday};
  }

  // This is the clock of the conditions. It is separate from the base fixture's `clock`, through
  // which one test changes the device's local offset.
  std::shared_ptr<MovableProvider> clockOfLiveOps = std::make_shared<MovableProvider>();
};

TEST_F(LiveConditionsTest, CappingAllowsSoManyShowingsADayAndSurvivesARestart) {
  // The arguments are a cap of 2 showings a day and a frequency of 0, so the cap alone can refuse
  // here: the checks pass with 0 and 1 showings counted and fail with 2.
  auto capping = Linked<FrequencyConditions>(EntityType::Feature, 2, 0);
  for (int showing = 0; showing < 2; ++showing) {
    EXPECT_TRUE(capping->CanUse()) << showing;
    capping->OnStatusChanged("Shown", nullptr);
  }
  EXPECT_FALSE(capping->CanUse());
  EXPECT_EQ(capping->ErrorMessage(), "Capping reached");
  EXPECT_EQ(engine::Preferences::GetInt("Feature.TriggerCountKeyoffer1"), 2);

  Restart();
  auto again = Linked<FrequencyConditions>(EntityType::Feature, 2, 0);
  EXPECT_FALSE(again->CanUse());
  // This is 2026-03-03 00:00, only 14 hours after the showings at 10:00. The count therefore falls
  // with the change of date and not after 24 hours.
  clockOfLiveOps->now = clockOfLiveOps->now.AddDays(1).Date();
  EXPECT_TRUE(again->CanUse()) << "a new day of the clock";
}

TEST_F(LiveConditionsTest, FrequencyWaitsForTheNthTryAfterAShowingAndSurvivesARestart) {
  // A cap of 999 is far above the one showing made, so a refusal below can come only from the
  // frequency of 3.
  auto frequency = Linked<FrequencyConditions>(EntityType::Feature, 999, 3);
  EXPECT_TRUE(frequency->CanUse()) << "never shown: whatever the frequency";
  frequency->OnStatusChanged("Shown", nullptr);
  frequency->OnStatusChanged("TryTrigger", nullptr);
  EXPECT_FALSE(frequency->CanUse());
  EXPECT_EQ(frequency->ErrorMessage(), "Frequency reached");
  frequency->OnStatusChanged("TryTrigger", nullptr);
  EXPECT_FALSE(frequency->CanUse());

  Restart();
  auto again = Linked<FrequencyConditions>(EntityType::Feature, 999, 3);
  // The new object has heard no status, so the 2 comes from the preferences. The next try makes it
  // 3, which reaches the frequency and opens the condition.
  EXPECT_EQ(again->TriedCount(), 2);
  again->OnStatusChanged("TryTrigger", nullptr);
  EXPECT_TRUE(again->CanUse());
  again->Reset();
  // The default of -1 tells a stored 0 from an absent key: Reset leaves zeros behind and does not
  // remove the keys.
  EXPECT_EQ(engine::Preferences::GetInt("Feature.showOnceKeyoffer1", -1), 0);
  EXPECT_EQ(engine::Preferences::GetInt("Feature.triedCountKeyoffer1", -1), 0);

  // With a cap of 1, this one showing would have closed a feature.
  auto campaign = Linked<FrequencyConditions>(EntityType::Campaign, 1, 0);
  campaign->OnStatusChanged("Shown", nullptr);
  EXPECT_TRUE(campaign->CanUse()) << "only a feature's showings are counted";
}

TEST_F(LiveConditionsTest, ACooldownReadsTheSameAfterARestartWhateverTheDevicesOffset) {
  auto purchase = Linked<PurchaseConditions>(EntityType::Feature, 24, 0);
  purchase->OnStatusChanged("PurchaseRewarded", nullptr);
  // The date is stored in UTC, marked by the Z, with seven decimals of a second. That makes the
  // text independent of the device's time zone.
  EXPECT_EQ(engine::Preferences::GetString("Feature.LastPurchasedDateKeyoffer1"), "2026-03-02T10:00:00.0000000Z");
  clockOfLiveOps->now = clockOfLiveOps->now.AddHours(5);
  EXPECT_FALSE(purchase->CanUse());
  EXPECT_EQ(purchase->ErrorMessage(), "Still in cooldown: 5.000/24 hours");

  // Were the stored text read as local time, the elapsed time would be off by 5 hours 45 minutes
  // and the message below would no longer say 5.000.
  clock.SetLocalOffset(TimeSpan(5, 45, 0));
  Restart();
  auto again = Linked<PurchaseConditions>(EntityType::Feature, 24, 0);
  EXPECT_FALSE(again->CanUse());
  EXPECT_EQ(again->ErrorMessage(), "Still in cooldown: 5.000/24 hours");
  // 5 + 19 hours make exactly 24, so the cool-down is over at its last instant and not just after
  // it. The passing check also empties the message of the earlier refusal.
  clockOfLiveOps->now = clockOfLiveOps->now.AddHours(19);
  EXPECT_TRUE(again->CanUse());
  EXPECT_EQ(again->ErrorMessage(), "");
}

TEST_F(LiveConditionsTest, PurchasesAreDatedOrCountedByTheHoldersKind) {
  // No cool-down and a limit of 2. For a campaign a rewarded purchase and a completed chain each
  // add one, so the second status reaches the limit.
  auto campaign = Linked<PurchaseConditions>(EntityType::Campaign, 0, 2);
  campaign->OnStatusChanged("PurchaseRewarded", nullptr);
  EXPECT_TRUE(campaign->CanUse());
  campaign->OnStatusChanged("NPOCompleted", nullptr);
  EXPECT_FALSE(campaign->CanUse());
  EXPECT_EQ(campaign->ErrorMessage(), "Purchase limit reached");
  campaign->Reset();
  EXPECT_TRUE(campaign->CanUse());

  auto feature = Linked<PurchaseConditions>(EntityType::Feature, 0, 1);
  feature->OnStatusChanged("PurchaseRewarded", nullptr);
  EXPECT_TRUE(feature->CanUse()) << "a feature's own purchases are dated, not counted";

  // It is linked by hand to an id of its own, away from the purchase that `feature` has just dated
  // under "offer1".
  auto chain = std::make_unique<NPOPurchaseConditions>(EntityType::Feature, 24);
  chain->LinkToId("chain1");
  chain->OnStatusChanged("PurchaseRewarded", nullptr);
  EXPECT_TRUE(chain->CanUse()) << "a step bought starts no cool-down";
  chain->OnStatusChanged("NPOCompleted", nullptr);
  EXPECT_FALSE(chain->CanUse());
}

TEST_F(LiveConditionsTest, AStoredDateThatDoesNotReadIsNoneAndOneInTheFutureCountsFromNow) {
  // The text is stored before the condition is linked, so it is there whenever the condition comes
  // to read it. An unreadable date leaves the condition open and logs an error.
  engine::Preferences::SetString("Feature.LastPurchasedDateKeyoffer1", "yesterday");
  auto unread = Linked<PurchaseConditions>(EntityType::Feature, 24, 0);
  EXPECT_TRUE(unread->CanUse());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to parse the stored last time purchased: yesterday"));

  // The date is three days ahead of the clock. Taken as it stands it would block until 6 March at
  // 10:00. Counted from the first check, on 2 March at 10:00, the 24 hours end on 3 March at
  // 10:00.
  engine::Preferences::SetString("Feature.LastPurchasedDateKeyoffer1", "2026-03-05T10:00:00.0000000Z");
  auto future = Linked<PurchaseConditions>(EntityType::Feature, 24, 0);
  EXPECT_FALSE(future->CanUse());
  EXPECT_EQ(future->ErrorMessage(), "Still in cooldown: 0.000/24 hours");
  clockOfLiveOps->now = clockOfLiveOps->now.AddHours(5);
  EXPECT_FALSE(future->CanUse());
  EXPECT_EQ(future->ErrorMessage(), "Still in cooldown: 5.000/24 hours") << "counted from the first check";
  clockOfLiveOps->now = clockOfLiveOps->now.AddHours(19);
  EXPECT_TRUE(future->CanUse());
  size_t warned = 0;
  // Each comparison adds 0 or 1. A total of 1 after three checks shows that the future date is
  // dealt with once and not found again at each check.
  for (const std::string& text : log.Texts(engine::LogLevel::Warning)) warned += text.find("in the future") != std::string::npos;
  EXPECT_EQ(warned, 1u);
}

TEST_F(LiveConditionsTest, TimeWindowsOpenBetweenTheirDatesDaysAndHours) {
  const DateTime monday(2026, 3, 2, 0, 0, 0, DateTimeKind::Utc);
  // `until` is 16 March at 00:00. The "after the end" case asks at exactly that instant and is
  // refused, so the end date lies outside the window.
  const DateTime from = monday, until = monday.AddDays(14);
  const struct {
    const char* name;
    // DateTime::MinValue() as the end means no end: the window with only a start is still open
    // three years later.
    DateTime start, end;
    // The last member holds the closing time of the day. 23:59 includes the whole of that minute,
    // so 23:59:59.5 is open, while 00:00 is not read as the coming midnight and leaves the window
    // shut all day.
    ActiveTimeConfig active;
    std::vector<DayOfWeek> days;
    DateTime at;
    bool open;
    std::string error;
  } cases[] = {
      {"to 23:59 open to midnight", from, until, {ActiveTimeType::Absolute, {}, 0, {TimeSpan(23, 59, 0)}}, EveryDay(),
       monday.AddHours(23).AddMinutes(59).AddSeconds(59.5), true, ""},
      {"to 00:00 never", from, until, {ActiveTimeType::Absolute, {}, 0, {TimeSpan()}}, EveryDay(), monday.AddHours(12),
       false, "Current time (12:00:00) is out of bound: 00:00:00 - 00:00:00"},
      {"no days never", from, until, {ActiveTimeType::Absolute, {}, 0, {TimeSpan(23, 59, 0)}}, {}, monday.AddHours(12),
       false, "Today (Monday) is not an active day: "},
      {"other days", from, until, {ActiveTimeType::Absolute, {}, 0, {TimeSpan(23, 59, 0)}},
       {DayOfWeek::Saturday, DayOfWeek::Sunday}, monday.AddHours(12), false,
       "Today (Monday) is not an active day: Saturday, Sunday"},
      {"after the end", from, until, {ActiveTimeType::Absolute, {}, 0, {TimeSpan(23, 59, 0)}}, EveryDay(), until, false,
       "Given date (2026-03-16 00:00:00) is out of bound: 2026-03-02 00:00:00 - 2026-03-16 00:00:00"},
      {"only a start", from, DateTime::MinValue(), {ActiveTimeType::Absolute, {}, 0, {TimeSpan(23, 59, 0)}},
       EveryDay(), monday.AddYears(3), true, ""},
  };
  for (const auto& c : cases) {
    // These windows are not linked to an id, since an absolute window is decided by its
    // configuration and the date asked about.
    TimeConditions window(EntityType::Feature, c.start, c.end, c.active, c.days);
    EXPECT_EQ(window.IsActive(c.at), c.open) << c.name;
    // The message is set by the IsActive call above, so the order of the two checks matters.
    if (!c.open) EXPECT_EQ(window.ErrorMessage(), c.error) << c.name;
  }
}

TEST_F(LiveConditionsTest, ARelativeWindowClosesOneTickPastItsMinutesAfterTheFirstShowing) {
  const DateTime start(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
  // The 30 days, the closing time and the days are all wide enough to stay open, which leaves the
  // 60 minutes as the one thing that can close this window.
  auto window = Linked<TimeConditions>(EntityType::Feature, start, start.AddDays(30),
                                       ActiveTimeConfig{ActiveTimeType::Relative, {}, 60, {TimeSpan(23, 59, 0)}},
                                       EveryDay());
  const DateTime shown = clockOfLiveOps->now;
  window->OnStatusChanged("Shown", nullptr);
  EXPECT_EQ(window->GetRemainingTime(shown), TimeSpan::FromMinutes(60));
  Restart();
  // This object never hears "Shown", so the start of its hour can come only from the preferences.
  auto again = Linked<TimeConditions>(EntityType::Feature, start, start.AddDays(30),
                                      ActiveTimeConfig{ActiveTimeType::Relative, {}, 60, {TimeSpan(23, 59, 0)}},
                                      EveryDay());
  EXPECT_TRUE(again->IsActive(shown.AddMinutes(60)));
  // 11:00:00 itself is still inside and one tick later, 100 nanoseconds, is outside. The message
  // prints whole seconds and so shows 11:00:00 as the end.
  EXPECT_FALSE(again->IsActive(shown.AddMinutes(60).AddTicks(1)));
  EXPECT_EQ(again->ErrorMessage(), "Activation time is over: 2026-03-02 10:00:00 - 2026-03-02 11:00:00");
}

TEST_F(LiveConditionsTest, AWheelsRerollLimitHoldsUntilTheNextMidnight) {
  clockOfLiveOps->now = DateTime(2026, 3, 2, 15, 0, 0, DateTimeKind::Utc);
  auto spin = Linked<SpinConditions>(EntityType::Feature);
  // Both conditions add to the same counter, so the check for 1 also rules out a second notice
  // from the first object.
  int over = 0;
  auto subscription = spin->cooldownOver.Subscribe([&] { ++over; });
  spin->OnStatusChanged("SpinLimitedReached", nullptr);
  Restart();
  auto again = Linked<SpinConditions>(EntityType::Feature);
  auto againOver = again->cooldownOver.Subscribe([&] { ++over; });
  // From 16:30 to midnight is 7 hours 30 minutes. A full day counted from the spin at 15:00 would
  // leave 22 hours 30 minutes.
  clockOfLiveOps->now = DateTime(2026, 3, 2, 16, 30, 0, DateTimeKind::Utc);
  EXPECT_FALSE(again->CanUse());
  EXPECT_EQ(again->ErrorMessage(), "ReRoll limit reached. Still in cooldown for 07:30:00 hours");
  clockOfLiveOps->now = DateTime(2026, 3, 3, 0, 0, 0, DateTimeKind::Utc);
  // Hearing a status at midnight is enough to end the limit: it raises cooldownOver and removes
  // the stored date before CanUse is asked.
  again->OnStatusChanged("Triggered", nullptr);
  EXPECT_EQ(over, 1) << "the stored spin is cleared once";
  EXPECT_FALSE(engine::Preferences::HasKey("Feature.RerollLimitReachedDateoffer1"));
  EXPECT_TRUE(again->CanUse());
}

TEST_F(LiveConditionsTest, AHolderPassesWhenEveryConditionItDoesNotIgnorePasses) {
  Conditionnal holder;
  EXPECT_TRUE(holder.AddCondition(Linked<FrequencyConditions>(EntityType::Feature, 1, 0)));
  // The refused condition is dropped and the cap of 1 stays in force, as the "Capping reached"
  // after a single showing confirms.
  EXPECT_FALSE(holder.AddCondition(Linked<FrequencyConditions>(EntityType::Feature, 5, 0))) << "one of each kind";
  EXPECT_TRUE(holder.AddCondition(Linked<NPOPurchaseConditions>(EntityType::Feature, 24)));
  EXPECT_TRUE(holder.AddCondition(Linked<PurchaseConditions>(EntityType::Feature, 24, 0)))
      << "the exact kind counts, not its base";
  for (const auto& condition : holder.conditions) condition->OnStatusChanged("Shown", nullptr);
  EXPECT_FALSE(holder.CanUse());
  EXPECT_EQ(holder.errorMessage, "Capping reached");
  // The flags given to CanUse name the conditions to skip, and they can be joined with |.
  EXPECT_TRUE(holder.CanUse(ConditionFlags::Frequency));
  holder.GetCondition<PurchaseConditions>()->OnStatusChanged("NPOCompleted", nullptr);
  EXPECT_FALSE(holder.CanUse(ConditionFlags::Frequency));
  EXPECT_EQ(holder.errorMessage, "Still in cooldown: 0.000/24 hours");
  EXPECT_TRUE(holder.CanUse(ConditionFlags::Frequency | ConditionFlags::Purchase));

  // Here the flag names what is reset, not what is skipped. Had the frequency been left alone, its
  // cap of 1 would still refuse the check below.
  holder.ResetConditions(ConditionFlags::Frequency);
  EXPECT_TRUE(holder.CanUse(ConditionFlags::Purchase));
}

TEST_F(LiveConditionsTest, ARecordGivesOnlyTheConditionsItAsksFor) {
  Conditionnal none;
  // An empty record gives a campaign nothing, whereas a feature would still get its ownership
  // condition.
  none.ToConditions(Conditions{}, EntityType::Campaign);
  EXPECT_TRUE(none.conditions.empty());

  Conditions frequencyOnly;
  frequencyOnly.frequency = 1;
  Conditionnal one;
  one.ToConditions(frequencyOnly, EntityType::ShopEntry);
  ASSERT_EQ(one.conditions.size(), 1u);
  EXPECT_NE(one.GetCondition<FrequencyConditions>(), nullptr);

  Conditions all;
  // One value is set for each kind: the cap gives Frequency, the limit Purchase, the start date
  // Time and the tag Custom. The fifth condition comes from the holder being a feature.
  all.capping = 3;
  all.purchaseLimit = 1;
  all.startDate = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  all.tags = {"AppearAt:1|3"};
  Conditionnal five;
  five.ToConditions(all, EntityType::Feature);
  // An assertion, because the lines below index the list. They also fix the order in which the
  // conditions are added.
  ASSERT_EQ(five.conditions.size(), 5u);
  EXPECT_EQ(ConditionExtensions::GetFlag(five.conditions[0].get()), ConditionFlags::Frequency);
  EXPECT_EQ(ConditionExtensions::GetFlag(five.conditions[1].get()), ConditionFlags::Purchase);
  EXPECT_EQ(ConditionExtensions::GetFlag(five.conditions[2].get()), ConditionFlags::Time);
  EXPECT_EQ(ConditionExtensions::GetFlag(five.conditions[3].get()), ConditionFlags::Custom);
  EXPECT_EQ(ConditionExtensions::GetFlag(five.conditions[4].get()), ConditionFlags::NonConsumable)
      << "a feature's conditions always end with the ownership one";
  // The record has a start date but names no days or hours, which is read as no restriction and
  // logged. With no end date either, the window is open in 2030 one second before midnight.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "open all day, every day"));
  EXPECT_TRUE(five.GetCondition<TimeConditions>()->IsActive(DateTime(2030, 6, 1, 23, 59, 59, DateTimeKind::Utc)));
}

}  // namespace
