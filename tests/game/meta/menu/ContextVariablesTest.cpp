// The context's variables in a booted game: the last-connection record and
// the one-time community reward.
#include "game/meta/menu/ContextVariables.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/UIParticles.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"

namespace {

// Boots the game into the main menu before each test, then calls the context variables directly
// and reads the effects back from the saved records and the currency service. The reward test
// rewrites the GameParams fields before each case, so one booted game serves all three. The
// connection test zeroes the saved ticks and watches which calls fill them again.
class ContextVariablesTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    BootIntoMenu(5);
    variables = ContextVariablesExtensions::GetContextVariables();
    ASSERT_TRUE(variables);
  }
  GameParams& Params() { return *CairnManager::Instance()->GetData<GameParams>(); }
  double Diamonds() { return BaseGameContext::Get<Items::CurrencyService>()->GetAmount(ItemNames::Diamonds); }
  // Searches hidden objects too, and gives 0 when there is no such object yet. The count carries
  // on from burst to burst, so a caller compares two readings.
  static int32_t DiamondIconsEmitted() {
    for (UIParticle* particle : engine::Object::FindObjectsOfType<UIParticle>(true))
      if (particle->GetName() == "FlyingParticles_Diamonds")
        if (auto* icons = particle->GetComponentInChildren<engine::ParticleSystem>(true)) return icons->emittedCount;
    return 0;
  }

  ContextVariables* variables = nullptr;
};

TEST_F(ContextVariablesTest, TheCommunityRewardPaysTenDiamondsOnceAndOnlyPastTheFirstChapter) {
  struct Case {
    int32_t sceneOn;
    int32_t overScene;
    bool grants;
  };
  // Either counter above zero is enough for a grant; only 0 and 0 together refuse it.
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "SceneOn " << c.sceneOn << ", OverScene " << c.overScene);
    Params().SceneOn = c.sceneOn;
    Params().OverScene = c.overScene;
    // Without this reset the third case would be refused because of the second one's claim.
    Params().DiscordFreeCurrencyClaimed = false;
    const double before = Diamonds();
    const int32_t iconsBefore = DiamondIconsEmitted();
    bool landed = false;
    EXPECT_EQ(variables->ApplyDiscordRewards([&] { landed = true; }), c.grants);
    EXPECT_EQ(Params().DiscordFreeCurrencyClaimed, c.grants);
    // Read before any frame runs: the balance rises within the call, while the icons are still to
    // fly.
    EXPECT_EQ(Diamonds(), before + (c.grants ? 10 : 0));
    if (!c.grants) continue;
    ASSERT_TRUE(RunUntil([&] { return landed; }, 600)) << "the burst ends";
    EXPECT_EQ(DiamondIconsEmitted() - iconsBefore, 10);
    EXPECT_FALSE(variables->ApplyDiscordRewards()) << "claimed already";
    EXPECT_EQ(Diamonds(), before + 10);
  }
}

TEST_F(ContextVariablesTest, TheLastConnectionIsStoredAtTheFirstInitialisationAndBeforeEachSceneReload) {
  auto& save = *CairnManager::Instance()->GetData<LastConnectionSave>();
  EXPECT_NE(save.LastConnectionTicks, 0) << "stored at the boot";
  // Zero makes a new write visible. The boot has already initialised this context, so the repeated
  // call must leave it at 0.
  save.LastConnectionTicks = 0;
  (void)variables->InitializeAsync(nullptr);
  EXPECT_EQ(save.LastConnectionTicks, 0) << "initialised once only";
  (void)variables->OnBeforeSceneLoadAsync("MainScene");
  EXPECT_NE(save.LastConnectionTicks, 0);

  engine::CancellationTokenSource cancelled;
  cancelled.Cancel();
  ContextVariables afterShutdown(cancelled);
  save.LastConnectionTicks = 0;
  (void)afterShutdown.InitializeAsync(nullptr);
  (void)afterShutdown.OnBeforeSceneLoadAsync("MainScene");
  EXPECT_EQ(save.LastConnectionTicks, 0) << "a cancelled context stores nothing";
}

}  // namespace
