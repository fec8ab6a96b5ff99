// The skill tree's costs: parsing the built-in tables, building the tree from
// them (entries, layout, totals and maxima), the node states of the ten rows
// a screen shows, one purchase with the states of its three rows again, and
// one press of a node's buy button on the booted game's skills tab (payment,
// purchase, the bought node, the next node's row and the progress lines).
#include <benchmark/benchmark.h>

#include "bench/BootedGame.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/CairnManager.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"
#include "game/meta/progression/skilltree/SkillTreeViewController.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

// A skill tree without the booted game, wired by hand. Member order matters: `provider` is built
// from `texts`, so `texts` must be declared before it. The manager holds the address of `registry`
// and a lambda that captures `this`, so a Tree must stay where it was constructed. The
// destructor's body resets the engine before any member is destroyed, so `registry` and `save`
// still exist at that point.
struct Tree {
  ABSkillTree texts;
  CSVSkillTreeDataProvider provider{texts.EntriesCSV, texts.LayoutCSV};
  SkillTreeBundles bundles;
  SingleLoad::CurrencyService registry{ScriptableSkill::DefaultSkills()};
  SkillTreeSave save;
  SkillTreeManager* manager = nullptr;

  Tree() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    (void)registry.InitializeAsync(nullptr);
    bundles.Generate(texts);
    manager = engine::GameObject::Create("SkillTree")->AddComponent<SkillTreeManager>();
    manager->_skillMap = SkillTreeManager::DefaultSkillMap(registry);
    manager->_registry = &registry;
    manager->_saveSource = [this] { return &save; };
    // One count for each of the three columns, set before Initialize so that the tree is built on
    // a part-bought save.
    save.UpgradeBought = {40, 40, 40};
    manager->Initialize(provider, bundles);
  }
  ~Tree() { engine::ResetEngine(); }
  // Visits 3 nodes in each row from firstRow up to, but not including, firstRow + rows: States(50,
  // 10) asks for 30 nodes in rows 50 to 59. The sum has no meaning of its own; it gives the caller
  // one value to keep, so that the calls are not optimised away.
  int32_t States(int32_t firstRow, int32_t rows) const {
    int32_t sum = 0;
    for (int32_t row = firstRow; row < firstRow + rows; ++row)
      for (int32_t c = 0; c < 3; ++c) sum += static_cast<int32_t>(manager->NodeStatus(row, c));
    return sum;
  }
};

void BM_ParseDefaultTexts(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const ABSkillTree texts;
  for (auto _ : state) {
    CSVSkillTreeDataProvider provider(texts.EntriesCSV, texts.LayoutCSV);
    benchmark::DoNotOptimize(provider.GetSkillTreeEntries().data());
  }
}
BENCHMARK(BM_ParseDefaultTexts)->Unit(benchmark::kMicrosecond);

// The constructor of Tree has already initialised the manager, so each timed call is a rebuild
// over existing entries.
void BM_Initialize(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) {
    tree.manager->Initialize(tree.provider, tree.bundles);
    benchmark::DoNotOptimize(tree.manager->SkillEntries.data());
  }
}
BENCHMARK(BM_Initialize)->Unit(benchmark::kMicrosecond);

void BM_NodeStatesOfTenVisibleRows(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) benchmark::DoNotOptimize(tree.States(50, 10));
}
BENCHMARK(BM_NodeStatesOfTenVisibleRows)->Unit(benchmark::kMicrosecond);

// Each purchase of the middle column with its row, the row above and the next node's row refreshed.
void BM_PurchaseWithRowRefreshes(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) {
    state.PauseTiming();
    // A purchase changes the save, so the counts and the tree built on them are put back before
    // each pass. Otherwise every pass would buy a node further down the column.
    tree.save.UpgradeBought = {40, 40, 40};
    tree.manager->Initialize(tree.provider, tree.bundles);
    state.ResumeTiming();
    tree.manager->PurchaseLastSkillInColumn(1, SkillTreeManager::RowType::Normal);
    int32_t row = 0;
    // The count is read again after the purchase, so the row found is that of the new count.
    // States then covers that row and the two above it, 9 nodes in all.
    tree.manager->TryGetRowIndex(1, tree.save.UpgradeBought[1], row);
    benchmark::DoNotOptimize(tree.States(row - 2, 3));
  }
}
BENCHMARK(BM_PurchaseWithRowRefreshes)->Unit(benchmark::kMicrosecond);

void BM_ScreenPurchaseWithRowRefreshes(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  BootedGame game("skill_tree");
  MainMenuScreen* menu = UIManager::Instance()->_screenSystem->Open<MainMenuScreen>();
  game.Frame();
  // A menu that did not open or a tab click that was refused leaves `screen` null, and the check
  // below turns this into a skipped benchmark.
  auto* screen = menu && menu->SimulateClickOnTab(TabId::Skill, true)
                     ? MainMenuScreenExtensions::GetMainMenuSubScreen<SkillTreeViewController>()
                     : nullptr;
  SkillTreeManager* tree = SkillTreeManager::Instance();
  auto* save = CairnManager::Instance()->GetData<SkillTreeSave>();
  auto* remote = BaseGameContext::Get<RemoteConfigService>();
  if (!screen || !tree || !save || !remote) {
    state.SkipWithError("no skills tab in the booted game");
    return;
  }
  game.Frame();
  for (auto _ : state) {
    state.PauseTiming();
    // The same rewind as in the benchmark above, here on the game's own save and manager, with the
    // tables taken from its remote configuration.
    save->UpgradeBought = {40, 40, 40};
    tree->Initialize(remote->GetRemoteConfiguration<CSVSkillTreeDataProvider>(),
                     remote->GetRemoteConfiguration<SkillTreeBundles>());
    // Topped up before every press, so that the balance does not run down as the passes repeat.
    CurrencyServiceExtensions::Find()->Add(ItemNames::GreenCoins, 1e6);
    // The jump and the layout rebuild come before the look-up, because ShownRow can only give a
    // row that is on screen. Row and button are looked up again in each pass, and a missing one
    // ends the run with an error.
    screen->JumpToFirstUpgradeableButton(false);
    screen->_scrollVerticalLayout->Rebuild();
    SkillTreeRow* row = screen->ShownRow(tree->NextNodeRow(1));
    SkillButtonController* node = row ? row->SkillButtons()[1].Get() : nullptr;
    if (!node) {
      state.SkipWithError("the middle column's next node is not shown");
      return;
    }
    state.ResumeTiming();
    // The press alone is timed. No frame runs in this loop, so work that waits for a later frame
    // is not part of the figure.
    node->_purchaseButton->Purchase();
  }
}
BENCHMARK(BM_ScreenPurchaseWithRowRefreshes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
