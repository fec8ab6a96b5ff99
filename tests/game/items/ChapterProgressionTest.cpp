/*
 * Checks how flat level numbers turn into chapters, and how finished chapters turn into payouts.
 * The first tests work on plain progression values, hand-built or read from the shipped assets.
 * The fixture tests drive a manager whose pending and claimed counters live in the ChapterSave, so
 * a payout can be read twice: from those counters and from the amounts the recording processor was
 * handed. The menu step sits on top: it pays first, then stays unfinished until its popup closes.
 * The last test looks for the manager in the built main scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/chapters/ChapterRewardsManager.h"
#include "game/items/chapters/ChapterRewardsPopUpSequenceItem.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/app/boot/BuildList.h"
#include "game/app/context/BrassmoorContextSettings.h"
#include "game/battle/flow/sim/SimHost.h"
#include "engine/core/Templates.h"
#include "engine/loop/Application.h"
#include "engine/ui/Image.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/items/rewards/RewardProvider.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

using namespace items_test;

// Makes one chapter per count and names the levels by flat index. The chapter is pushed only after
// its levels are filled, so TotalLevels() stays at the chapter's first flat index during the inner
// loop: with {10, 20} the second chapter runs from L10 to L29.
ChaptersProgressionSettings Progression(std::vector<int32_t> levelCounts) {
  ChaptersProgressionSettings progression;
  for (int32_t count : levelCounts) {
    ChapterSettings chapter;
    for (int32_t i = 0; i < count; ++i) chapter.Levels.push_back("L" + std::to_string(progression.TotalLevels() + i));
    progression.chapters.push_back(chapter);
  }
  return progression;
}

TEST(ChaptersProgressionTest, WalksOverChaptersOf10And20And30Levels) {
  auto progression = Progression({10, 20, 30});
  // Past the last level the chapter number keeps counting while the levels start over. One lap is
  // 60 levels in 3 chapters, so 75 is 15 into the second lap, which lies in chapter 1 there,
  // giving 3 + 1 = 4. Negative input answers chapter 0.
  for (auto [flat, chapter] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {75, 4}, {-5, 0}})
    EXPECT_EQ(progression.GetWorldIndexForLevel(flat), chapter) << flat;
  // The level is relative to its chapter and wraps with the lap: 35 - 30 = 5 in the third chapter,
  // and 65 - 60 = 5 in the first.
  for (auto [flat, level] : std::vector<std::pair<int32_t, int32_t>>{{10, 0}, {35, 5}, {65, 5}, {-1, 0}})
    EXPECT_EQ(progression.GetLevelIndexForLevel(flat), level) << flat;
  EXPECT_EQ(progression.ChapterAndLevelFrom(35), std::pair(2, 5));
  // Unlike GetWorldIndexForLevel, the pair wraps the chapter as well, so it can be used to index
  // real chapters: 65 gives chapter 0 here but world index 3.
  EXPECT_EQ(progression.ChapterAndLevelFrom(65), std::pair(0, 5));
  // The reverse direction adds the lengths of the earlier chapters: 10 + 5 = 15. A chapter past
  // the end gives the total of 60 and ignores the level.
  EXPECT_EQ(progression.GetIndexForChapter(1, 5), 15);
  EXPECT_EQ(progression.GetIndexForChapter(3, 4), 60);
  EXPECT_EQ(progression.TryGetIndexForLevel("L12"), 12);
  EXPECT_EQ(progression.TryGetIndexForLevel("elsewhere"), -1);

  // The static Retrieve functions answer from the progression installed here, not from the local
  // one.
  ChaptersProgressionSettings::SetCurrent(progression);
  EXPECT_EQ(ChaptersProgressionSettings::RetrieveChapterValue(65), 3);
  // Two full laps take 120 levels and count 6 chapters; the remaining 10 reach chapter 1 of the
  // lap, so 7.
  EXPECT_EQ(ChaptersProgressionSettings::RetrieveChapterValue(130), 7);
  EXPECT_EQ(ChaptersProgressionSettings::RetrieveChapterAndLevelFrom(35), std::pair(2, 5));
}

TEST(ChaptersProgressionTest, AProgressionWithoutLevelsAnswersChapterZeroLevelZero) {
  // Both ways to have no levels are covered: no chapters, and two chapters with empty level lists.
  // A lap of zero levels gives wrapping nothing to divide by or subtract, so even a huge index has
  // to answer 0.
  for (auto progression : {Progression({}), Progression({0, 0})}) {
    EXPECT_EQ(progression.GetWorldIndexForLevel(1'000'000), 0);
    EXPECT_EQ(progression.GetLevelIndexForLevel(12), 0);
    EXPECT_EQ(progression.ChapterAndLevelFrom(7), std::pair(0, 0));
    const ChapterSettings* settings = nullptr;
    // A chapter without levels still counts as a chapter, so the lookup succeeds for {0, 0} and
    // fails for {}.
    EXPECT_EQ(progression.TryGetChapterSettings(0, settings), progression.TotalChapters() > 0);
  }
  // Text that cannot be parsed yields an empty progression instead of an exception.
  EXPECT_EQ(ChaptersProgressionSettings::FromText("{ not json").TotalChapters(), 0);
}

TEST(ChaptersProgressionTest, TheShippedProgressionReads) {
  auto progression = ChaptersProgressionSettings::LoadAsset();
  ASSERT_GT(progression.TotalChapters(), 0);
  EXPECT_GT(progression.TotalLevels(), 0);
  const ChapterSettings* first = nullptr;
  ASSERT_TRUE(progression.TryGetChapterSettings(0, first));
  EXPECT_FALSE(first->DisplayNameLocalizationKey.empty());
  EXPECT_EQ(SimContent::LevelPaths(true), first->Levels) << "the battle plays the shipped first chapter";
  // Only the number of mini bosses is compared, while the level paths above must match one by one.
  EXPECT_EQ(SimContent::MiniBosses(true).size(), first->AllMiniBosses.size());
}

// The first-time experience's variant keeps the chapters and starts gentler:
// a shorter first chapter that opens on a single fight.
TEST(ChaptersProgressionTest, TheShippedFirstTimeProgressionStartsWithAShorterChapterOfASingleFight) {
  const BrassmoorContextSettings settings;
  const auto normal = ChaptersProgressionSettings::LoadAsset(settings.ProgressionSettings);
  const auto firstTime = ChaptersProgressionSettings::LoadAsset(settings.ProgressionSettingsAbFtue);
  // This has to be an ASSERT: the loop below indexes firstTime by the chapter count of normal.
  ASSERT_EQ(firstTime.TotalChapters(), normal.TotalChapters());
  EXPECT_LT(firstTime.chapters.at(0).LevelCount(), normal.chapters.at(0).LevelCount());
  EXPECT_EQ(firstTime.chapters.at(0).Levels.at(0), "Battle/Levels/Authored/Level_One");
  // Starts at 1 because only the first chapter may differ between the two variants.
  for (size_t chapter = 1; chapter < normal.chapters.size(); ++chapter)
    EXPECT_EQ(firstTime.chapters[chapter].Levels, normal.chapters[chapter].Levels) << chapter;
}

// Chapter payouts over a data session, the built-in chapter tables and a
// recording currency processor.
class ChapterRewardsTest : public data_testing::DataTest {
 protected:
  // Registration has to come this early because the catalogue member is loaded from its asset
  // while the fixture is constructed, which is before SetUp runs.
  static void SetUpTestSuite() { ItemCatalogueSetup::Register(); }
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    (void)catalogue->InitializeAsync(nullptr);
    // Passed as a function so that the record is looked up in the data session when it is needed,
    // not when the fixture is wired.
    catalogue->Reward().SetRecordSource([this] { return manager->GetData<RewardsSave>(); });
    catalogue->Reward().RegisterClaimProcessor(currencies);
    RegisterRewardRecords(configs);
    RewardLinks links;
    links.catalogue = [this] { return catalogue.get(); };
    // There is no currency service behind the provider. Granted amounts arrive at the recording
    // processor registered above, where Granted can add them up.
    links.currencies = [] { return nullptr; };
    provider = std::make_unique<RewardProvider>(links);
    provider->Load(configs);
    chapters = engine::GameObject::Create("ChapterRewards")->AddComponent<ChapterRewardsManager>();
    // Save and provider reach the manager through replaceable functions, which lets the tests run
    // it without a game context.
    chapters->records = [this] { return Save(); };
    chapters->rewards = [this] { return provider.get(); };
  }
  // Gives the session's own record, so a test sets up a situation by writing the counters
  // directly.
  ChapterSave* Save() { return manager->GetData<ChapterSave>(); }
  // Sums everything handed out since the test began, so a second payout in the same test adds to
  // the first.
  double Granted(ItemNames id) const {
    double total = 0;
    for (const auto& h : currencies.handed)
      if (h.id == id) total += h.amount;
    return total;
  }

  std::unique_ptr<ItemService> catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
  RecordingProcessor currencies{Types::Currency};
  RemoteConfigService configs;
  std::unique_ptr<RewardProvider> provider;
  // Not owned here: the component belongs to the game object made in SetUp.
  ChapterRewardsManager* chapters = nullptr;
};

TEST_F(ChapterRewardsTest, TheManagerCountsPayoutsAndASecondInstanceRemovesItself) {
  EXPECT_EQ(ChapterRewardsManager::Instance(), chapters);
  EXPECT_TRUE(chapters->hasInitializedChapterRewards);
  EXPECT_TRUE(chapters->isActive);
  engine::LogCapture log;
  // The newcomer gives way: it logs the clash and destroys its own game object, while the first
  // manager stays the instance.
  auto* second = engine::GameObject::Create("Second")->AddComponent<ChapterRewardsManager>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Instance of this singleton already exists! New: Second | Existing: ChapterRewards"));
  EXPECT_TRUE(second->GetGameObject().IsDestroyed());

  chapters->IncrementRewards();
  chapters->OnRewardsPaidOut();
  EXPECT_EQ(Save()->ChapterRewardsClaimed, 1);
  // The chest counter jumps from 0 to 2 on the first payout and then rises by 1 per payout.
  EXPECT_EQ(Save()->ChapterRewardsChestsClaimed, 2);
  chapters->OnRewardsPaidOut();
  EXPECT_EQ(Save()->ChapterRewardsChestsClaimed, 3);
}

TEST_F(ChapterRewardsTest, ThePreviewShowsTheGemsThePayoutGrants) {
  EXPECT_FALSE(chapters->GetPendingChapterRewards()) << "nothing pending";
  // The claimed count doubles as the index of the first unpaid chapter. With 2 claimed and 2
  // pending, the payout covers chapters 2 and 3.
  Save()->ChapterRewardsClaimed = 2;
  Save()->ChapterRewardsPending = 2;
  auto preview = chapters->GetPendingChapterRewards();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->NumberGems, 50 + 75) << "chapters 2 and 3 of the gem table";
  EXPECT_EQ(preview->NumberChests, 0) << "custom gears are locked";
  EXPECT_EQ(preview->TotalXP, 10);
  // The unlock check is asked again for each preview, so replacing it changes the next answer
  // without a new manager.
  chapters->customGearsUnlocked = [] { return true; };
  EXPECT_EQ(chapters->GetPendingChapterRewards()->NumberChests, 3) << "2 pending + 1 before the first chest";

  chapters->ClaimPending();
  // The preview was taken before the claim, so this compares what the player was shown with what
  // was really handed out.
  EXPECT_EQ(Granted(ItemNames::Diamonds), preview->NumberGems);
  // An inactive manager shows no preview even though a chapter is pending.
  chapters->isActive = false;
  Save()->ChapterRewardsPending = 1;
  EXPECT_FALSE(chapters->GetPendingChapterRewards());
}

TEST_F(ChapterRewardsTest, TheMenuStepPaysEveryPendingChapterAndWaitsForThePopup) {
  Save()->ChapterRewardsPending = 2;
  std::vector<RewardData> shown;
  std::function<void()> close;
  // Stands in for the popup: it keeps the rewards and the closing callback instead of opening
  // anything, so the test decides when the popup closes.
  ChapterRewardsPopUpSequenceItem step("ChapterRewards", chapters, [&](std::vector<RewardData> rewards,
                                                                       std::function<void()> closed) {
    shown = std::move(rewards);
    close = std::move(closed);
  });
  step.Initialize({});
  auto running = step.StartAsync();
  Frame();
  EXPECT_FALSE(running.IsCompleted());
  // Chapter 0: 50 gems, 1 mystery token, 15 charms; chapter 1: 50 gems, 1 special token, 15 charms.
  EXPECT_EQ(Granted(ItemNames::Diamonds), 100);
  EXPECT_EQ(Granted(ItemNames::MysterySummonToken), 1);
  EXPECT_EQ(Granted(ItemNames::SpecialSummonToken), 1);
  EXPECT_EQ(Granted(ItemNames::RankToken), 30);
  // Rewards are listed per chapter and not merged by item: 3 entries for each of 2 chapters,
  // although gems and charms occur in both.
  EXPECT_EQ(shown.size(), 6u);
  // The counters are already settled while the popup is still open. Payment does not wait for the
  // player; only the end of the step does.
  EXPECT_EQ(Save()->ChapterRewardsPending, 0);
  EXPECT_EQ(Save()->ChapterRewardsClaimed, 2);
  // Two chapters paid in one go move the chest counter just as a single one does, from 0 to 2,
  // because it follows payouts and not chapters.
  EXPECT_EQ(Save()->ChapterRewardsChestsClaimed, 2);

  close();
  EXPECT_TRUE(RunUntil([&] { return running.IsCompleted(); }));

  // With nothing pending the step must finish inside StartAsync and never call the popup function,
  // which would fail the test.
  ChapterRewardsPopUpSequenceItem idle("ChapterRewards", chapters, [](auto, auto) { FAIL() << "nothing to show"; });
  idle.Initialize({});
  EXPECT_TRUE(idle.StartAsync().IsCompleted());
  EXPECT_TRUE(idle.IsSequenceFinished);
}

TEST_F(ChapterRewardsTest, TheMenuStepOpensTheChapterPopupAtItsPriority) {
  // Builds the least UI a popup needs by hand: a root to hang it under, a backdrop with image and
  // button, and a dictionary of popup templates.
  engine::GameObject* ui = engine::GameObject::CreateWith<engine::RectTransform>("UIManager");
  auto* menu = ui->AddComponent<UIManager>();
  auto* system = ui->AddComponent<PopupSystem>();
  menu->_popupSystem = system;
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Popups", &ui->GetTransform());
  // The cast holds because CreateWith gave this object a RectTransform as its transform.
  system->_root = &static_cast<engine::RectTransform&>(root->GetTransform());
  engine::GameObject* backdrop = engine::GameObject::CreateWith<engine::RectTransform>("Backdrop", &root->GetTransform());
  backdrop->AddComponent<engine::Image>();
  system->_backdrop = backdrop->AddComponent<engine::Button>();
  ASSERT_TRUE(ItemViewTemplates::RegisterAll());
  auto dictionary = std::make_shared<PopupDictionnarySO>();
  ItemViewTemplates::AddPopups(*dictionary);
  system->_popupDictionnary = dictionary;

  Save()->ChapterRewardsPending = 1;
  // Without a third argument the step opens the real popup through the PopupSystem built above.
  ChapterRewardsPopUpSequenceItem step("ChapterRewards", chapters);
  step.Initialize({});
  auto running = step.StartAsync();
  Frames(2);
  ChapterRewardsPopupController* popup = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(popup));
  EXPECT_EQ(popup->Data()->Priority, 1);
  EXPECT_EQ(Granted(ItemNames::Diamonds), 50) << "chapter 0";
  EXPECT_EQ(Save()->ChapterRewardsPending, 0);
  EXPECT_EQ(Save()->ChapterRewardsChestsClaimed, 2);
  EXPECT_FALSE(running.IsCompleted());
  // Pressing collect closes the popup, and that is what lets the waiting step complete.
  popup->_collectButton->onClick.Invoke();
  EXPECT_TRUE(RunUntil([&] { return running.IsCompleted(); }));
  // Templates are registered globally, so they are cleared to keep them out of later tests.
  engine::Templates::Clear();
}

TEST_F(ChapterRewardsTest, WithoutAPopupSystemTheStepPaysAndEnds) {
  Save()->ChapterRewardsPending = 1;
  ChapterRewardsPopUpSequenceItem step("ChapterRewards", chapters);
  step.Initialize({});
  auto running = step.StartAsync();
  // No popup means no closing callback will ever arrive, so the step has to end by itself. The
  // gems are still paid.
  EXPECT_TRUE(RunUntil([&] { return running.IsCompleted(); }, 5)) << "the menu's entry sequence goes on";
  EXPECT_EQ(Granted(ItemNames::Diamonds), 50);
}

TEST(ChapterRewardsSceneTest, TheMainSceneHoldsTheChapterRewardsManager) {
  // This test has no fixture to give it a fresh engine, so it resets before and after itself.
  engine::ResetEngine();
  Boot::BuildMainScene();
  ChapterRewardsManager* manager = ChapterRewardsManager::Instance();
  ASSERT_NE(manager, nullptr);
  // Building again adds a second manager, which removes itself as a duplicate, so the pointer from
  // the first build stays valid.
  Boot::BuildMainScene();
  EXPECT_EQ(ChapterRewardsManager::Instance(), manager) << "a reloaded scene keeps the first";
  engine::Templates::Clear();
  engine::ResetEngine();
}

}  // namespace
