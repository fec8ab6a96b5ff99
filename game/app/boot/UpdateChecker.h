#pragma once
// The update check: the application's version against the remote
// configuration's lists; a forced update shows a prompt whose only way on is
// the store page, an optional one is offered once per version.
#include <memory>
#include <string>

#include "engine/core/Templates.h"
#include "game/app/boot/AppUpdatePopup.h"

class IUpdateChecker {
 public:
  virtual ~IUpdateChecker() = default;
  // Ends when the check is over (never after OK: the application quits).
  virtual engine::Task<> CheckForUpdateRoutine() = 0;
};

class UpdateChecker final : public IUpdateChecker {
 public:
  static constexpr const char* IOS_APP_URL = "https://apps.apple.com/app/id6450000000";
  static constexpr const char* ANDROID_APP_URL = "https://play.google.com/store/apps/details?id=com.brassmoor.game";

  UpdateChecker(engine::Prefab appUpdatePopupTemplate, engine::Transform* container)
      : _appUpdatePopupTemplate(std::move(appUpdatePopupTemplate)), _container(container) {}

  engine::Task<> CheckForUpdateRoutine() override;
  // True when the optional update of this version was offered before, in this
  // run or an earlier one; otherwise records it in the device save file.
  bool HasBeenAlreadySkipped(const std::string& version);

 private:
  void OnOk();
  void OnCancel();

  engine::Prefab _appUpdatePopupTemplate;
  engine::Ref<AppUpdatePopup> _appUpdatePopup;
  engine::Ref<engine::Transform> _container;
  // Shared with the popup's close callback, which may outlive this check.
  std::shared_ptr<bool> _isFinished = std::make_shared<bool>(false);
  engine::Subscription _ok, _cancel;
};

// The start-up step: warns when offline, then runs the check either way.
class UpdateCheckerBootStep {
 public:
  UpdateCheckerBootStep(engine::Prefab appUpdatePopupTemplate, engine::Transform* parent)
      : _appUpdatePopupTemplate(std::move(appUpdatePopupTemplate)), _parent(parent) {}
  engine::Task<> CheckForUpdateRoutine();

 private:
  engine::Prefab _appUpdatePopupTemplate;
  engine::Ref<engine::Transform> _parent;
};
