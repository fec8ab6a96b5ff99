// The game's own boot: the first scene from the build list, the three stages,
// the registration table, the main menu.
#include <gtest/gtest.h>

#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/app/boot/BuildList.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/app/context/BrassmoorContext.h"
#include "game/app/context/BrassmoorContextExtensions.h"
#include "game/app/modes/GameModeService.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/MainMenuGameMode.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/app/modes/ModeManager.h"
#include "game/core/sequences/SequenceService.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/items/views/RewardPopup.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Starts the whole game inside the test process, as the player program would, and leaves it
// running for the test to inspect.
class BootTest : public testing_support::EngineTest {
 protected:
  // Brings the game up to the end of its start-up and returns the live context. The build list has
  // to be registered before the player starts, since the first scene is taken from it.
  BrassmoorContext& Boot() {
    // In front of :: only namespaces and types are looked up, so this Boot is not the method it
    // stands in.
    Boot::RegisterBuildList();
    StartPlayer();
    Frame();
    // EXPECT and not ASSERT, which needs a function returning void. A start-up that never
    // completes is therefore recorded as a failure, but the test goes on.
    EXPECT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    return *BrassmoorContextExtensions::GetBXCContext();
  }
};

// Pins both the set of services and their order, so adding, removing or moving a registration
// means changing the list here, and the count in the log line below when the number changes.
TEST_F(BootTest, EveryBuiltServiceIsRegisteredInTheTablesOrder) {
  BrassmoorContext& context = Boot();
  std::vector<std::string> names;
  for (Interfaces::IService* service : context.Registry().GetServicesOfType<Interfaces::IService>())
    names.push_back(service->Name());
  // CurrencyService stands here twice because two registered services report that name; names are
  // therefore not unique keys.
  EXPECT_EQ(names, (std::vector<std::string>{"UpdateService", "CairnManager", "UIService", "SceneLoaderService",
                                             "SequenceService", "RemoteConfigService", "DataProvider",
                                             "NotificationService", "TimerManager", "PlayerLoadoutService",
                                             "GameModeService", "LocalizationService", "GameplayService",
                                             "GameSaveHelperService", "RewardDropService", "OfferPackConfigService", "SaveGameService",
                                             "PatchService", "ItemService", "CurrencyService", "GearService", "DailyChestService", "CurrencyService",
                                             "GameAnalyticsService", "ContextVariables", "BossModeService", "MainMenuService",
                                             "ReviveMechanicService", "DifficultyService", "FightGeneratorService",
                                             "FeatureUnlockerService", "RvPlacementService", "FullScreenInterstitialService", "ProjectileService", "ProgressService", "DailyDealsService", "PurchaseService",
                                             "PlayerProfileService", "FlyingCurrencyService", "GetMoreService"}));
  // A completed start-up has to mean that no service is still waiting to be initialized.
  for (Interfaces::IService* service : context.Registry().GetServicesOfType<Interfaces::IService>())
    EXPECT_TRUE(service->IsInitialized()) << service->Name();
  // The 40 equals the length of the list above, the repeated name counted twice.
  EXPECT_TRUE(log.Contains(LogLevel::Log, "[BrassmoorContext] 40 services registered"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BootTest, TheBootReachesTheMainMenuAndKeepsTheScreenAwake) {
  bool sequenceCompleted = false;
  // Empty until the context exists to subscribe on. Declared after the flag and so destroyed
  // before it, as the callback writes to the flag by reference.
  std::optional<Subscription> completion;
  BrassmoorContext& context = Boot();
  // An established player: the menu runs its entry sequence (a new player's
  // first battle would start at once). The main scene is not loaded yet.
  ASSERT_FALSE(SceneManager::GetSceneByName("MainScene").IsLoaded());
  // Has to be set before more frames run, because the menu decides between its entry sequence and
  // the first battle once the main scene is in.
  CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
  EXPECT_EQ(Time::targetFrameRate(), 60);
  EXPECT_EQ(Application::sleepTimeout(), -1);
  // The menu is already the active mode at this point, although its scene is still to come.
  EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuGameMode>(context.GetService<GameModeService>()->ActiveGameMode()));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "[BrassmoorContext] PostInitializeAsync"));
  // The boot itself stamps the records with the running version.
  EXPECT_EQ(CairnManager::Instance()->GetData<GameVariables>()->FirstBuild, Application::version());
  // Offline (no server configured): said so, not an empty user id.
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Playing offline: the records stay on this device"));
  EXPECT_FALSE(log.Contains(LogLevel::Log, "UserID = "));
  // Subscribed before the frames that load the scene, so the notification cannot pass unheard.
  completion = context.GetService<NotificationService>()->Subscribe(
      ContextVariables::MAIN_MENU_SEQUENCE_COMPLETED, [&](NotificationEventData) { sequenceCompleted = true; });

  // The main scene comes in behind the full-screen image, and the menu's entry sequence runs.
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetSceneByName("MainScene").IsLoaded(); }, 10));
  // The covering image must be gone as soon as the scene counts as loaded, not some frames later.
  EXPECT_FALSE(GameObject::Find("FullscreenImageCanvas"));
  ASSERT_TRUE(RunUntil([&] { return sequenceCompleted; }, 10));
  auto* modes = Object::FindObjectOfType<ModeManager>();
  // Asserted because the next check calls through the pointer; the same goes for the UIManager
  // further down.
  ASSERT_TRUE(modes);
  // Looks at the mode object living in the scene, where the earlier check asked the service for
  // its active mode.
  EXPECT_TRUE(dynamic_cast<MainMenu*>(modes->CheatCurrentMode()));
  EXPECT_TRUE(Object::FindObjectOfType<Gameplay>()) << "the battle is a mode of the main scene";
  EXPECT_TRUE(CharacterManagerContainer::Instance());
  // The UI root comes with the main scene, holding the popups the menu's entry steps open.
  ASSERT_TRUE(UIManager::Instance() && UIManager::Instance()->PopupSystem());
  PopupDictionnarySO& popups = *UIManager::Instance()->PopupSystem()->_popupDictionnary;
  // Each popup has to be obtainable by its type, or an entry step that wants it would have nothing
  // to open.
  EXPECT_TRUE(popups.Get<RewardPopup>());
  EXPECT_TRUE(popups.Get<CompensationPopup>());
  EXPECT_TRUE(popups.Get<ConfirmationPopup>());
  // The notification is not enough: the sequence service must also have let go of the finished
  // sequence.
  EXPECT_FALSE(context.GetService<SequenceService>()->HasRunningSequences());

  // The start-up images dissolve a second after the SDK is ready.
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("BurnAwayCanvas") == nullptr; }, 200));
  // Checked last, so that errors from the scene load, the menu sequence and the dissolve are all
  // counted.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
