// The views that announce the features unlocked at a level: the new deck
// slot's view exactly at the levels where a slot opens.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"

namespace {

class FeatureViewsTest : public ::testing::Test {
 protected:
  void SetUp() override { MainMenuTemplates::RegisterAll(); }
  void TearDown() override { engine::Templates::Clear(); }
  FeatureUnlockerService unlocker;
};

TEST_F(FeatureViewsTest, TheSlotViewComesAtTheLevelsWhereADeckSlotOpens) {
  const engine::Prefab* slot = engine::Templates::Find(FeatureUnlockerServiceSO::SlotUnlockViewPath);
  ASSERT_NE(slot, nullptr);
  // The built-in slot levels are -1, -1, -1, 1, 6, 14, 24, 39.
  for (auto [level, shown] : {std::pair{6, true}, std::pair{1, true}, std::pair{39, true}, std::pair{7, false},
                              std::pair{0, false}}) {
    auto views = unlocker.GetUnlockedFeatureViewsPrefabsAtLevel(level);
    if (shown) EXPECT_EQ(views, std::vector<const engine::Prefab*>{slot}) << level;
    else EXPECT_TRUE(views.empty()) << level;
  }
}

TEST_F(FeatureViewsTest, ASettingWithoutTheSlotViewAnnouncesNothing) {
  FeatureUnlockerService bare(FeatureUnlockerServiceSO{.FeatureUnlockerViews = {}});
  EXPECT_TRUE(bare.GetUnlockedFeatureViewsPrefabsAtLevel(6).empty());
  FeatureUnlockerService unregistered(FeatureUnlockerServiceSO{.FeatureUnlockerViews = {{"SlotUnlock", "Views/Nowhere"}}});
  EXPECT_TRUE(unregistered.GetUnlockedFeatureViewsPrefabsAtLevel(6).empty());
}

}  // namespace
