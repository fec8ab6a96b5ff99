/*
 * Runs the boot's update check against version lists registered in the remote configuration and
 * observes its results: the popup, the opened store address, the quit flag and the log. A test
 * fills the lists, starts the check, which hands back its task, and then advances frames while a
 * prompt or the offline wait holds that task open. The application reports "1.04.2", while the
 * lists that should match say "1.4.2", so the tests also rely on the version being normalised
 * before comparison. Rebuilding the context stands for a restart, as the save is then loaded again
 * from its file.
 */
#include "game/app/boot/UpdateChecker.h"

#include <gtest/gtest.h>

#include "engine/loop/Application.h"
#include "engine/ui/RectTransform.h"
#include "game/app/boot/BuildList.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/SaveGameService.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UpdateCheckerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NewContext();
    container = &GameObject::CreateWith<RectTransform>("Container")->GetTransform();
    Application::SetVersion("1.04.2");
  }
  // A context as a start builds it: the remote configuration and the device save, loaded from the file.
  void NewContext() {
    // On a second call the old context is destroyed and gets a frame to go away before its
    // successor is created.
    if (context) {
      Object::Destroy(&context->GetGameObject());
      Frame();
    }
    context = GameObject::Create("Context")->AddComponent<BaseGameContext>();
    auto registry = std::make_unique<RemoteConfigService>();
    // The pointer is taken before ownership moves to the registry, so it serves only until the
    // next NewContext, which points it at the new service.
    config = registry.get();
    auto save = std::make_unique<SaveGameService>();
    save->LoadLocalData();
    context->Registry().Add(std::move(registry)).Add(std::move(save));
  }
  // The arguments run force, flexible, skip, whereas UpdateRules::GetUpdateType takes skip first.
  // A later call in the same context is expected to replace the earlier lists.
  void Lists(std::vector<std::string> force, std::vector<std::string> flexible, std::vector<std::string> skip) {
    auto record = std::make_unique<GameVersionConfig>();
    record->Android_ForceUpdateVersions = std::move(force);
    record->Android_FlexibleUpdateVersions = std::move(flexible);
    record->Android_SkipUpdateVersions = std::move(skip);
    config->Register(std::move(record));
  }
  Task<> Check() {
    // The step is kept in the fixture because its task goes on over several frames. The next Check
    // destroys it, so a test calls Check again only once the previous task has completed.
    checker = std::make_unique<UpdateCheckerBootStep>(Boot::AppUpdatePopupTemplate(), container);
    return checker->CheckForUpdateRoutine();
  }
  AppUpdatePopup* Popup() const { return Object::FindObjectOfType<AppUpdatePopup>(); }
  // Dereferences the popup, so it may be called only while one is open. A missing child gives
  // null.
  Button* ButtonNamed(const char* name) const {
    Transform* t = Popup()->GetTransform().Find(std::string("Graphics/") + name);
    return t ? t->GetGameObject().GetComponent<Button>() : nullptr;
  }

  BaseGameContext* context = nullptr;
  RemoteConfigService* config = nullptr;
  Transform* container = nullptr;
  std::unique_ptr<UpdateCheckerBootStep> checker;
};

TEST_F(UpdateCheckerTest, NothingIsShownWhenSkippedUnlistedOrWithoutARecord) {
  Task<> noRecord = Check();
  EXPECT_TRUE(noRecord.IsCompletedSuccessfully());
  // The version stands in both the force and the skip list, and skip wins.
  Lists({"1.4.2"}, {}, {"1.4.2"});
  Task<> skipped = Check();
  EXPECT_TRUE(skipped.IsCompletedSuccessfully());
  // "1.4" and "1.4.0" are different texts from the normalised "1.4.2": neither a prefix nor a zero
  // patch number counts as a match.
  Lists({"1.4"}, {"1.4.0"}, {});
  Task<> unlisted = Check();
  EXPECT_TRUE(unlisted.IsCompletedSuccessfully());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(UpdateCheckerTest, AForcedUpdateHasNoCloseButtonAndOkOpensTheStoreAndQuits) {
  // Listed as forced and flexible at once, the version must be treated as forced, which the
  // inactive close button shows.
  Lists({"1.4.2"}, {"1.4.2"}, {});
  Task<> check = Check();
  Frames(60);
  EXPECT_FALSE(check.IsCompleted());
  ASSERT_TRUE(Popup());
  EXPECT_FALSE(ButtonNamed("CloseButton")->GetGameObject().ActiveSelf());
  EXPECT_EQ(Popup()->GetTransform().Find("Graphics")->LocalScale().x, 1.0f);
  ButtonNamed("OkButton")->Press();
  EXPECT_EQ(Application::lastOpenedURL(), UpdateChecker::ANDROID_APP_URL);
  EXPECT_TRUE(Application::quitRequested());
  Frames(10);
  EXPECT_FALSE(check.IsCompleted());  // the start never goes on after OK
}

TEST_F(UpdateCheckerTest, AnOptionalUpdateGoesOnOnceThePromptHasClosed) {
  Lists({}, {"1.4.2"}, {});
  Task<> check = Check();
  Frames(20);
  ASSERT_TRUE(Popup());
  Button* close = ButtonNamed("CloseButton");
  EXPECT_TRUE(close->GetGameObject().ActiveSelf());
  close->Press();
  EXPECT_FALSE(check.IsCompleted());  // scaling out
  ASSERT_TRUE(RunUntil([&] { return check.IsCompleted(); }, 30));
  EXPECT_TRUE(check.IsCompletedSuccessfully());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(Application::quitRequested());

  // Offered once per version: a second check in the same run, or after a restart, shows nothing.
  Task<> again = Check();
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  // The fresh context knows the earlier offer only through the save file, so this passes only if
  // the first check wrote it there. The new configuration is empty, hence the lists are registered
  // again.
  NewContext();
  Lists({}, {"1.4.2"}, {});
  Task<> restarted = Check();
  EXPECT_TRUE(restarted.IsCompletedSuccessfully());
  EXPECT_EQ(Popup(), nullptr);
  Application::SetVersion("1.04.3");
  Lists({}, {"1.4.3"}, {});
  Task<> next = Check();
  Frames(20);
  EXPECT_TRUE(Popup()) << "another version is offered";
}

TEST_F(UpdateCheckerTest, OfflineItWarnsWaitsAFrameAndChecksAnyway) {
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  // With empty lists no prompt can hold the task, so the single frame of the offline wait is the
  // only delay.
  Lists({}, {}, {});
  Task<> check = Check();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "The player is not connected to the internet."));
  EXPECT_FALSE(check.IsCompleted());
  Frame();
  EXPECT_TRUE(check.IsCompletedSuccessfully());
}

TEST_F(UpdateCheckerTest, BadVersionsAreLoggedAndShowNothing) {
  // "1.04.2" is the very text the application reports, yet as a list entry it is not canonical and
  // must not match.
  Lists({"1.04.2", "latest"}, {}, {});
  Task<> entries = Check();
  EXPECT_TRUE(entries.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"latest\" is no canonical version"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"1.04.2\" is no canonical version"));

  Application::SetVersion("one.two");
  Task<> app = Check();
  EXPECT_TRUE(app.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no dotted version"));
  EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
