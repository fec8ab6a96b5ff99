// The meta locks from the player's MetaSave: entries without a key are
// skipped, an entry a converted save held locked keeps its level when it
// opens, and a second manager gives way to the first.
#include <gtest/gtest.h>

#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/WorldMetaLockManager.h"

using engine::GameObject;

namespace {

class WorldMetaLockManagerTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The records must be loaded before a test edits them or makes a lock manager, so the set-up
    // runs pending work until InitializeAsync completes. If it doesn't, the ASSERT keeps the test
    // body from running.
    cairn = GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    auto init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  }
  // Gives a reference to the live record, so a test can seed it before Make and later read back
  // what Unlock wrote. It dereferences without a check and needs the finished set-up.
  MetaSave& Saved() { return *cairn->GetData<MetaSave>(); }
  WorldMetaLockManager* Make(const char* name) {
    return GameObject::Create(name)->AddComponent<WorldMetaLockManager>();
  }

  CairnManager* cairn = nullptr;
};

TEST_F(WorldMetaLockManagerTest, ConvertedEntriesLoadWithoutTheKeylessAndALockedOneKeepsItsLevel) {
  Saved().UnlockDetails = {{.Key = "", .IsUnlocked = true, .UnlockLevel = 1},
                           {.Key = "RankOffers", .IsUnlocked = false, .UnlockLevel = 4},
                           {.Key = "CustomGears", .IsUnlocked = true, .UnlockLevel = 2}};
  WorldMetaLockManager* locks = Make("WorldMetaLockManager");
  UnlockDetail detail;
  EXPECT_FALSE(locks->TryGetUnlockDetail("", detail));
  ASSERT_TRUE(locks->TryGetUnlockDetail("CustomGears", detail));
  EXPECT_TRUE(detail.IsUnlocked);
  // Differs from the stored 4, so the two sources of a level can be told apart: RankOffers must
  // still say 4 and the new IAPShop 12.
  cairn->GetData<GameParams>()->AnalyticsTracking = 12;
  locks->Unlock("RankOffers");
  ASSERT_TRUE(locks->TryGetUnlockDetail("RankOffers", detail));
  EXPECT_TRUE(detail.IsUnlocked);
  EXPECT_EQ(detail.UnlockLevel, 4) << "created before, at level counter 4";
  locks->Unlock("IAPShop");
  ASSERT_TRUE(locks->TryGetUnlockDetail("IAPShop", detail));
  EXPECT_EQ(detail.UnlockLevel, 12) << "new: the current level counter";
  bool rankOffersSaved = false;
  // The scan depends on neither the order nor the number of entries; one entry that meets all
  // three conditions is enough.
  for (const UnlockDetail& saved : Saved().UnlockDetails)
    rankOffersSaved |= saved.Key == "RankOffers" && saved.IsUnlocked && saved.UnlockLevel == 4;
  EXPECT_TRUE(rankOffersSaved);
}

TEST_F(WorldMetaLockManagerTest, ASecondManagerSaysSoAndDestroysItself) {
  WorldMetaLockManager* first = Make("First");
  WorldMetaLockManager* second = Make("Second");
  // Taken while the second manager still exists, the Ref turns false once its object is destroyed,
  // which the raw pointer could not show.
  engine::Ref<WorldMetaLockManager> gone = second;
  Frame();
  EXPECT_FALSE(gone);
  EXPECT_EQ(WorldMetaLockManager::Instance(), first);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Instance of this singleton already exists! New: Second | Existing: First"));
}

}  // namespace
