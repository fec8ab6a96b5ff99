/*
 * Drives a BlessingsManager through activation, expiry, reload and locking, and checks the saved
 * levels beside the multipliers it reports. A test activates a boost, which starts a timer and
 * advances the saved sub-level; ending that timer by hand makes the blessing claimable again. The
 * record in CairnManager is shared between test and manager, so a value written there is what the
 * manager works from. Settings and the testers' switch are static, which is why they are reset
 * around each test. The services have to be booted before the manager component is created.
 */
#include <gtest/gtest.h>

#include "engine/io/SecureStore.h"
#include "engine/log/Log.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerManager.h"
#include "game/kernel/BaseGameContext.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/sdk/AccessProcess.h"
#include "game/shop/BlessingsManager.h"

namespace {

// The numbers expected below follow one rule: the boost is 50% at saved level 0 and 5 points more
// per level, so level 1 gives 55% and level 9 gives 95%. Without a running timer the multiplier is
// 1.0, while the percentage can be read at any time.
class BlessingsManagerTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // Static settings outlive a test, so a LevelToUnlock or SubLevelsPerLevel changed by one test
    // would otherwise reach the next.
    BlessingsManager::Settings = {};
    engine::SecureStore::Set(&secure);
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    CreateContext([this](Services::ServiceLocator& services) {
      services.Add(*cairn)
          .Add(std::make_unique<RemoteConfigService>())
          .Add(std::make_unique<NotificationService>())
          .Add(std::make_unique<TimerManager>(cairn->TimerSaveStore()))
          .Add(std::make_unique<SaveGameService>(DataFolder()));
    });
    ASSERT_TRUE(Boot());
    // Created after Boot has succeeded, so the timer, notification and data services registered
    // above are in place when the component starts.
    blessings = engine::GameObject::Create("Blessings")->AddComponent<BlessingsManager>();
  }
  void TearDown() override {
    BlessingsManager::Settings = {};
    BlessingsManager::ForceDeactivateBlessings = false;
    CoreServicesTest::TearDown();
  }
  // Returns a reference into the live record, indexed by the enum's value. Tests use it both to
  // seed a state before acting and to read what the manager stored.
  SaveData::BlessingSave& Saved(BlessingType type) {
    return cairn->GetData<SaveData::BlessingsData>()->Blessings[static_cast<size_t>(type)];
  }
  // Completes the timer at once instead of waiting out its 20 minutes. The pointer is not tested,
  // so a boost of this type has to be running.
  void EndBoost(BlessingType type) { blessings->RunningTimer(type)->Complete(); }

  engine::MemorySecureStore secure;
  CairnManager* cairn = nullptr;
  BlessingsManager* blessings = nullptr;
};

TEST_F(BlessingsManagerTest, FiveSpeedActivationsFromZeroReachLevelOneAt55Percent) {
  std::vector<int32_t> subLevels;
  auto sub = blessings->SubLevelChanged(BlessingType::Speed).Subscribe([&](int32_t v) { subLevels.push_back(v); });
  int posted = 0;
  auto bus = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationMeta::ActivateBlessing, [&](NotificationEventData) { ++posted; });
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Speed), 1.0f);
  for (int i = 0; i < 5; ++i) {
    // A running boost refuses another activation, so the previous one is ended first. Nothing ends
    // the fifth, and the multiplier and time-left checks below depend on it still running.
    if (i > 0) EndBoost(BlessingType::Speed);
    ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Speed));
  }
  // The fifth step fills the level: the sub-level goes 4 to 0 instead of showing 5, and the level
  // rises from 0 to 1.
  EXPECT_EQ(subLevels, (std::vector<int32_t>{1, 2, 3, 4, 0}));
  EXPECT_EQ(Saved(BlessingType::Speed).Level, 1);
  EXPECT_EQ(Saved(BlessingType::Speed).SubLevel, 0);
  EXPECT_EQ(blessings->GetBlessingIncreasePercentage(BlessingType::Speed), 55.0f);
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Speed), 1.55f);
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Health), 1.0f);
  EXPECT_EQ(posted, 5);
  EXPECT_EQ(blessings->RunningTimer(BlessingType::Speed)->TimeLeft, engine::TimeSpan::FromMinutes(20));
}

TEST_F(BlessingsManagerTest, ARunningBoostRefusesASecondActivation) {
  ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Currency));
  EXPECT_FALSE(blessings->IsBlessingClaimable(BlessingType::Currency));
  EXPECT_FALSE(blessings->ActivateBlessing(BlessingType::Currency));
  EXPECT_EQ(Saved(BlessingType::Currency).SubLevel, 1);
  EndBoost(BlessingType::Currency);
  EXPECT_TRUE(blessings->IsBlessingClaimable(BlessingType::Currency));
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Currency), 1.0f) << "a completed timer";
}

TEST_F(BlessingsManagerTest, TheTopLevelStillBoostsButRisesNoFurther) {
  // Levels are stored from zero, so 9 is the tenth and last. Activation still starts the timer,
  // but neither level nor sub-level moves, and the boost is 50 + 9 * 5 = 95%.
  Saved(BlessingType::Health).Level = 9;
  ASSERT_TRUE(blessings->IsMaxed(BlessingType::Health));
  ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Health));
  EXPECT_EQ(Saved(BlessingType::Health).Level, 9);
  EXPECT_EQ(Saved(BlessingType::Health).SubLevel, 0);
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Health), 1.95f);
}

TEST_F(BlessingsManagerTest, ALockedFeatureBoostsNothingEvenWithARunningTimer) {
  ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Speed));
  BlessingsManager::Settings.LevelToUnlock = 3;
  // The stored value counts from zero while LevelToUnlock counts from one: 1 is the second level
  // and stays locked, 2 is the third and meets the 3. The timer runs throughout, so the boost
  // returns without a new activation.
  cairn->GetData<GameParams>()->AnalyticsTracking = 1;
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Speed), 1.0f);
  cairn->GetData<GameParams>()->AnalyticsTracking = 2;
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Speed), 1.5f);
}

TEST_F(BlessingsManagerTest, StoredLevelsAndAuthoredCountsOutsideTheirRangeAreBroughtBack) {
  Saved(BlessingType::Speed).Level = 40;
  Saved(BlessingType::Currency).Level = -3;
  BlessingsManager::Settings.SubLevelsPerLevel = 0;
  // The capture has to exist before Load, which then logs a single error for the three bad values
  // together.
  engine::LogCapture log;
  blessings->Load();
  EXPECT_EQ(BlessingsManager::Settings.SubLevelsPerLevel, 5);
  EXPECT_EQ(Saved(BlessingType::Speed).Level, 9);
  EXPECT_EQ(Saved(BlessingType::Currency).Level, 0);
  EXPECT_EQ(blessings->GetBlessingIncreasePercentage(BlessingType::Speed), 95.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(BlessingsManagerTest, ABoostThatRanWhileTheGameWasClosedResumesWithWhatIsLeft) {
  ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Speed));
  // Closed 5 minutes into the boost and back 10 minutes later: the timer
  // service restores the tagged timer with its end time, 5 minutes away.
  engine::Object::Destroy(&blessings->GetGameObject());
  Frame();
  auto* timers = BaseGameContext::Get<TimerManager>();
  // The 20-minute timer is taken away first so that the same id can carry one with five minutes
  // left. The new manager finds its boost by that id.
  ASSERT_TRUE(timers->RemoveTimer(BlessingsManager::TimerId(BlessingType::Speed)));
  timers->New(engine::TimeSpan::FromMinutes(5), BlessingsManager::TimerId(BlessingType::Speed));
  blessings = engine::GameObject::Create("Blessings")->AddComponent<BlessingsManager>();
  ASSERT_TRUE(blessings->IsActive(BlessingType::Speed));
  EXPECT_EQ(blessings->RunningTimer(BlessingType::Speed)->TimeLeft, engine::TimeSpan::FromMinutes(5));
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Speed), 1.5f);
  // Picking up a restored timer is not an activation, so the sub-level stays at the 1 earned
  // before closing.
  EXPECT_EQ(Saved(BlessingType::Speed).SubLevel, 1);
  EXPECT_EQ(Saved(BlessingType::Speed).TimerId, "BlessingsData_0_");
  EndBoost(BlessingType::Speed);
  EXPECT_TRUE(blessings->IsBlessingClaimable(BlessingType::Speed));
}

TEST_F(BlessingsManagerTest, TheTestersSwitchTurnsBoostsOffOnlyBehindTheTesterGate) {
  ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Health));
  BlessingsManager::ForceDeactivateBlessings = true;
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Health), 1.5f) << "a player's device";
#ifdef BRASSMOOR_DEBUG_TOOLS
  // The switch is already on here, yet it had no effect above; it counts once both access flags
  // are set. TearDown does not touch these flags, so they are put back at the end of the block.
  AccessProcess::SetTrustedUser(true);
  AccessProcess::SetAccess(true);
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Health), 1.0f);
  BlessingsManager::ForceDeactivateBlessings = false;
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Health), 1.5f);
  AccessProcess::SetTrustedUser(false);
  AccessProcess::SetAccess(false);
#endif
}

}  // namespace
