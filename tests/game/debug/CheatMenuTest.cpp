// The cheat menu's pages in menu order, their builder over the view bank,
// the per-cheat switches and the scene cheats that follow them.
#ifdef BRASSMOOR_DEBUG_TOOLS
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "game/debug/ACheatModule.h"
#include "game/debug/CheatMenu.h"
#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/debug/CheatWindow.h"
#include "game/debug/modules/CheatModules.h"
#include "game/sdk/AccessProcess.h"
#include "support/EngineTest.h"

namespace {

using namespace Cheats;

// Pairs the type T, the key a view is looked up by, with a prefab that adds a T to each new object
// and lets fill attach the controls T points to. The prefab captures fill by value, so it stays
// usable after this call returns.
template <class T, class Fill>
CheatSettings::VisualElement Kind(Fill fill) {
  return {typeid(T), engine::Prefab{typeid(T).name(), [fill](engine::GameObject& go) { fill(*go.AddComponent<T>(), go); }}};
}

class CheatMenuTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // CheatLabel has no entry here, and the test of a kind without a template depends on that.
    settings.CheatVisualElements = {
        Kind<CheatToggle>([](CheatToggle& view, engine::GameObject& go) {
          view.Toggle = go.AddComponent<engine::Toggle>();
          view.Text = go.AddComponent<engine::Text>();
        }),
        Kind<CheatSlider>([](CheatSlider& view, engine::GameObject& go) {
          view.Slider = go.AddComponent<engine::Slider>();
          view.Value = go.AddComponent<engine::Text>();
        }),
        Kind<CheatButton>([](CheatButton& view, engine::GameObject& go) {
          view.Button = go.AddComponent<engine::Button>();
          view.Text = go.AddComponent<engine::Text>();
        }),
        Kind<CheatHorizontaleLayout>([](CheatHorizontaleLayout&, engine::GameObject&) {}),
    };
    // The bank keeps pointers to the prefabs inside CheatVisualElements, so that vector must not
    // grow or be reassigned afterwards. The loop variable has to be a reference too, since the
    // address of a copy would dangle after its pass.
    for (const auto& element : settings.CheatVisualElements) settings.CheatViewBank[element.kind] = &element.prefab;
    page = engine::GameObject::Create("Page")->AddComponent<Window>();
  }

  CheatSettings settings;
  Window* page = nullptr;
};

// Lets a test write the contents of a page inline. Set build before the page is initialized:
// calling an empty std::function throws.
class Probe final : public ACheatModule {
 public:
  std::function<void(Window&)> build;
  void InitializeModule(Window& window) override { build(window); }
};

TEST_F(CheatMenuTest, TheModulesComeByPriorityThenTitleAndAreMadeOnce) {
  std::vector<std::string> titles;
  for (const auto& module : DebugCustomUtility::GetAllCustomDebugger()) titles.push_back(module->Title());
  EXPECT_EQ(titles, (std::vector<std::string>{"TimeScale", "Currencies", "Gameplay", "Timers", "Account", "Boss Mode",
                                              "Deckbuilding", "Daily Chest"}));
  // Compares addresses, not titles: a second call must hand out the same module object, since a
  // rebuilt list would have equal titles but lose any state the modules hold.
  EXPECT_EQ(DebugCustomUtility::GetAllCustomDebugger().front().get(),
            DebugCustomUtility::GetAllCustomDebugger().front().get());
}

// Without a current mode the main-menu and battle pages hide; the others stay.
TEST_F(CheatMenuTest, WithoutAModeOnlyThePagesShownEverywhereStay) {
  std::vector<std::string> shown;
  for (const auto& module : DebugCustomUtility::GetAllCustomDebugger()) {
    module->OnMenuActivated();
    if (module->IsShowable()) shown.push_back(module->Title());
  }
  // Of the eight modules, Currencies, Gameplay, Timers and Deckbuilding drop out, and the rest
  // keep their order.
  EXPECT_EQ(shown, (std::vector<std::string>{"TimeScale", "Account", "Boss Mode", "Daily Chest"}));
}

TEST_F(CheatMenuTest, TheSwitchesAreOnAndFunnelTrackingOffWhenNothingIsStored) {
  EXPECT_TRUE(CheatSettings::IsCheatEnabled("QuestsCheat"));
  EXPECT_FALSE(CheatSettings::IsFunnelTrackingEnabled());
  CheatSettings::EnableCheat("QuestsCheat", false);
  // The fallback of -1 tells a stored 0 from a key that was never written. The key is "Cheat_"
  // followed by the name of the switch.
  EXPECT_EQ(engine::Preferences::GetInt("Cheat_QuestsCheat", -1), 0);
  EXPECT_FALSE(CheatSettings::IsCheatEnabled("QuestsCheat"));
  CheatSettings::EnableFunnelTracking(true);
  EXPECT_EQ(engine::Preferences::GetInt("Cheat_AllowFunnelTracking", -1), 1);
}

TEST_F(CheatMenuTest, SliderTextsRoundHalfToEvenWithNoTrailingZeros) {
  // 0.125 and 0.375 are exact in binary, so both are true ties at two decimals. 0.125 goes down to
  // the even 0.12, where rounding half up would give 0.13, and 0.375 goes up to the even 0.38.
  const std::pair<float, const char*> cases[] = {{0.125f, "0.12"}, {0.375f, "0.38"}, {3.0f, "3"}, {2.5f, "2.5"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(CheatSlider::ValueText(value), text) << value;
}

TEST_F(CheatMenuTest, TheBuilderSetsDefaultsBeforeOrAfterItsListenersAsEachControlWants) {
  int toggled = 0;
  std::vector<float> slid;
  Probe probe;
  // The lambda returns void, as the ASSERT macros require, and a failed one leaves only the
  // lambda. The checks after Initialize still run, so they can fail as well.
  probe.build = [&](Window& window) {
    CheatToggle* toggle = window.AddToggle("Disable RVs", true, [&](bool) { ++toggled; });
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->Toggle->IsOn());
    EXPECT_EQ(toggle->Text->GetText(), "Disable RVs");
    CheatSlider* slider = window.AddSlider(1, 10, [&](float v) { slid.push_back(v); }, 3, false);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->Value->GetText(), "3");
  };
  page->Initialize(settings, probe, nullptr, {});
  EXPECT_EQ(toggled, 0) << "the default raises nothing";
  EXPECT_EQ(slid, (std::vector<float>{3})) << "the slider's listener sees its default";
  EXPECT_EQ(page->Views().size(), 2u);
}

TEST_F(CheatMenuTest, AKindWithoutATemplateIsLoggedAndTheRestOfThePageIsBuilt) {
  Probe probe;
  probe.build = [](Window& window) {
    // The missing label yields null and takes no place among the views, so the indices below start
    // at the outer row.
    EXPECT_EQ(window.AddLabel("Infos"), nullptr);
    window.BeginHorizontal();
    window.BeginHorizontal();  // a row inside the row
    EXPECT_TRUE(window.AddButton("Win", [] {}));
    // A single end closes both open rows: Lose, added next, must hang from the page and not from
    // the outer row.
    window.EndHorizontal();
    EXPECT_TRUE(window.AddButton("Lose", [] {}));
  };
  page->Initialize(settings, probe, nullptr, {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cheats::CheatLabel"));
  // In order of creation: the outer row, the inner row, Win and Lose. The size is asserted first
  // because the lines below index up to 3.
  ASSERT_EQ(page->Views().size(), 4u);
  const auto& views = page->Views();
  EXPECT_EQ(views[1]->GetTransform().Parent(), &views[0]->GetTransform()) << "the inner row is in the outer one";
  EXPECT_EQ(views[2]->GetTransform().Parent(), &views[1]->GetTransform());
  EXPECT_EQ(views[3]->GetTransform().Parent(), &page->GetTransform()) << "the end of a row returns to the page";
}

TEST_F(CheatMenuTest, AnEnablerShowsItsObjectOnlyWhileTheGateIsOpenAndItsSwitchIsOn) {
  auto* shown = engine::GameObject::Create("Quest buttons");
  auto* enabler = engine::GameObject::Create("Enabler")->AddComponent<CheatEnabler>();
  enabler->_featureDisplayName = "QuestsCheat";
  enabler->_root = shown;
  // Visibility is recomputed by hand after each change. The three rounds are gate closed with the
  // switch on by default, then both open, then gate open with the switch off, so each condition is
  // seen to hide the object alone.
  enabler->RefreshVisibility();
  EXPECT_FALSE(shown->ActiveSelf()) << "the gate is closed";
  AccessProcess::SetTrustedUser(true);
  enabler->RefreshVisibility();
  EXPECT_TRUE(shown->ActiveSelf());
  CheatSettings::EnableCheat("QuestsCheat", false);
  enabler->RefreshVisibility();
  EXPECT_FALSE(shown->ActiveSelf());
}


// The battle figures of the gameplay page: a player short of the required
// power by half the threshold meets enemies half-way up the power range; the
// level's own wave multipliers replace the chapter's.
class Figures final : public IDifficultySettings {
 public:
  double threshold = 800;
  std::vector<float> specific;
  double PowerThreshold() override { return threshold; }
  int32_t GetEnemySpawnModifier(int32_t, int32_t) override { return 0; }
  int32_t GetRequiredPlayerPower(int32_t) override { return 1000; }
  double GetFightPowerMultiplier(int32_t, int32_t) override { return 1.5; }
  const std::vector<float>* GetLevelWavesMultipliers(int32_t) override { return &waves; }
  // An empty list means the level has no multipliers of its own; the false return then leaves the
  // ones from GetLevelWavesMultipliers in force, although out has been overwritten.
  bool TryGetLevelSpecificWavesMultipliers(int32_t, std::vector<float>& out) override {
    out = specific;
    return !specific.empty();
  }
  int32_t GetStartingCoin(int32_t, int32_t coins) override { return coins; }
  double GetMinimumGearPower(int32_t) override { return 100; }
  double GetMaximumGearPower(int32_t) override { return 300; }
  std::vector<float> waves{1, 1.5f, 2};
};
class FiguresMode final : public battle_test::FakeMode {
 public:
  Figures figures;
  IDifficultySettings& GetDifficultySettings() override { return figures; }
};

TEST_F(CheatMenuTest, TheTimeScaleOverridesOnlyAwayFromOne) {
  TimeScaleCheatModule timeScale;
  // One module takes the values in turn, so a return to 1 must also clear an override set before
  // it. 1.0000001f is the next float above 1 and must count as 1, which an exact comparison would
  // miss. Ending on 1 leaves the static flag off for later tests.
  for (auto [value, overrides] : {std::pair{3.0f, true}, {1.0f, false}, {1.0000001f, false}, {2.0f, true}, {1.0f, false}}) {
    timeScale.OnValueChanged(value);
    EXPECT_EQ(WorldSettingsManager::DebugOverrideTimescale, overrides) << value;
  }
}

TEST_F(CheatMenuTest, TheGameplayInfoShowsTheEnemiesPowerInTheRange) {
  FiguresMode mode;
  // With 600 of the required 1000, the player is short by 400, half the threshold of 800. Half-way
  // from 100 to 300 is 200, and the multiplier of wave index 1, 1.5, makes the enemy power 300.
  mode.progressionLevel = 7;
  EXPECT_EQ(InGameCheatModule::InfoText(mode, 1, 600),
            "Level: 7\nLevel requirement: 1000\nPlayer Power: 600\nWave Multipliers: [1, 1.5, 2]\n"
            "Wave Multiplier: 1.5\nPower Range: [100, 300]\nPower in Range: 200\nEnemy Power: 300\n");
  // The level's list is shorter than the chapter's three entries: it replaces the first two and
  // the third stays 2. At index 1 the multiplier is now 4.
  mode.figures.specific = {3, 4};
  const std::string withSpecific = InGameCheatModule::InfoText(mode, 1, 1200);
  EXPECT_NE(withSpecific.find("Wave Multipliers: [3, 4, 2]\nWave Multiplier: 4\n"), std::string::npos) << withSpecific;
  // A power of 1200 exceeds the required 1000, so there is no shortfall and the range gives its
  // minimum: 100 times 4 is 400. The fight multiplier of 1.5 plays no part in it.
  EXPECT_NE(withSpecific.find("Power in Range: 100\nEnemy Power: 400\n"), std::string::npos) << "enough power: the bottom";
  // A shortfall cannot be divided by a threshold of zero, so this case needs an answer of its own:
  // with power 0 against 1000 it is the maximum, 300.
  mode.figures.threshold = 0;
  EXPECT_NE(InGameCheatModule::InfoText(mode, 0, 0).find("Power in Range: 300\n"), std::string::npos)
      << "no threshold: any shortfall is the top";
}

}  // namespace
#endif
