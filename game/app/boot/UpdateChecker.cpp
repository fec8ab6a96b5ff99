/*
 * Decides at start-up whether to show the update prompt and holds the caller until the player has
 * dealt with it. The version is brought to canonical form and classified by the configured lists,
 * and an optional update is dropped if the save file says it was offered before. The button
 * handlers talk to the waiting routine only through a shared flag: closing the prompt sets it,
 * while OK opens the store page and quits.
 */
#include "game/app/boot/UpdateChecker.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/SaveGameService.h"
#include "game/kernel/ContextLookup.h"

namespace {

// Entries compare as exact text with the canonical version, so one that is not
// canonical ("1.04.2", "latest") never matches: most likely a mistake in the record.
void WarnAboutUnmatchableEntries(const GameVersionConfig& config) {
  for (const auto* list : {&config.Android_ForceUpdateVersions, &config.Android_FlexibleUpdateVersions,
                           &config.Android_SkipUpdateVersions})
    for (const std::string& entry : *list)
      if (UpdateRules::CanonicalVersion(entry) != entry)
        engine::Log::Warning("GameVersionConfig: the entry \"" + entry +
                             "\" is no canonical version and never matches.");
}

}  // namespace

engine::Task<> UpdateChecker::CheckForUpdateRoutine() {
  const std::string& appVersion = engine::Application::version();
  std::optional<std::string> version = UpdateRules::CanonicalVersion(appVersion);
  if (!version) {
    engine::Log::Error("The application's version is no dotted version, the update check is skipped: " + appVersion);
    co_return;
  }
  // NONE stays in place when the configuration lookup throws, so a missing record ends the check
  // quietly a few lines below.
  UpdateRequestType type = UpdateRequestType::NONE;
  try {
    const auto& config = RemoteConfigServiceExtension::GetRemoteConfiguration<GameVersionConfig>();
    WarnAboutUnmatchableEntries(config);
    type = UpdateRules::GetUpdateType(*version, config.Android_SkipUpdateVersions, config.Android_ForceUpdateVersions,
                                      config.Android_FlexibleUpdateVersions);
  } catch (const std::exception& e) {
    // A missing record lists no version: nothing to show.
    engine::Log::Warning(std::string("The update check has no GameVersionConfig: ") + e.what());
  }
  if (type == UpdateRequestType::NONE) co_return;
  // The order of the test matters: only a flexible update reaches HasBeenAlreadySkipped, which
  // writes the save file. A forced update leaves no record and prompts at every start.
  if (type == UpdateRequestType::FLEXIBLE_UPDATE && HasBeenAlreadySkipped(*version)) co_return;

  _appUpdatePopup = engine::Instantiate<AppUpdatePopup>(_appUpdatePopupTemplate, _container.Get());
  if (!_appUpdatePopup) {
    engine::Log::Error("The update prompt template carries no AppUpdatePopup; the update check is skipped.");
    co_return;
  }
  // Both buttons are wired before Open, so no click on the visible prompt can go unheard.
  _ok = _appUpdatePopup->ButtonOkClicked.Subscribe([this] { OnOk(); });
  _cancel = _appUpdatePopup->ButtonCancelClicked.Subscribe([this] { OnCancel(); });
  _appUpdatePopup->Open(type);
  // Only the popup's close callback sets this flag. After OK it stays false and the loop keeps the
  // start-up waiting until the application has quit.
  std::shared_ptr<bool> finished = _isFinished;
  while (!*finished) co_await engine::WaitForEndOfFrame();
  co_await engine::NextFrame();
}

// Answers the question and writes the save file in one step, so call it once per check. Without a
// save service it returns false, and the offer comes back at the next start because nothing could
// be remembered.
bool UpdateChecker::HasBeenAlreadySkipped(const std::string& version) {
  auto* save = ContextLookup::Find<SaveGameService>();
  if (!save) {
    engine::Log::Error("The update check has no SaveGameService; the optional update is offered.");
    return false;
  }
  if (save->Records().GameVersionSave.HasBeenAlreadySkipped(version)) return true;
  // Written before the prompt shows, so a quit from it still counts as offered.
  save->SaveLocalData();
  return false;
}

void UpdateChecker::OnOk() {
  // Dropping the subscription first makes the button work once; a second click cannot open the
  // store page again.
  _ok.Reset();
  // Each platform goes to its own store page.
  bool ios = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
  engine::Application::OpenURL(ios ? IOS_APP_URL : ANDROID_APP_URL);
  engine::Application::Quit();
}

void UpdateChecker::OnCancel() {
  // One click is enough: the close callback comes later, and a second Close must not start
  // meanwhile. The callback captures the shared flag and not this object, so it stays valid if the
  // checker is destroyed first.
  _cancel.Reset();
  if (!_appUpdatePopup) return;
  _appUpdatePopup->Close([finished = _isFinished] { *finished = true; });
}

engine::Task<> UpdateCheckerBootStep::CheckForUpdateRoutine() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    engine::Log::Warning("The player is not connected to the internet.");
    co_await engine::NextFrame();
  }
  // The checker lives in this coroutine's frame for the whole wait. Its button handlers capture
  // its address, so it must not go away before the awaited routine ends.
  UpdateChecker checker(_appUpdatePopupTemplate, _parent.Get());
  co_await checker.CheckForUpdateRoutine();
}
