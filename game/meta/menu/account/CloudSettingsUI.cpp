/*
 * Paints the cloud section from the CairnManager's current state and passes the button presses
 * back to it. Awake subscribes the buttons; Init can be called again whenever the sign-in state
 * changes. The press handlers look the manager up afresh and check the sign-in state themselves
 * instead of relying on which buttons are visible. Signing in and out are started without waiting
 * for them, while deletion first goes through a confirmation popup.
 */
#include "game/meta/menu/account/CloudSettingsUI.h"

#include <algorithm>

#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/server/transport/ApiResponseException.h"
#include "game/ui/screens/PopupSystem.h"

namespace {
using Orvane::Distribution::Localization::GetTranslation;
std::string Translation(std::string_view key) { return GetTranslation(key); }

// How long the bottom buttons' layout stays live after a rebuild, in unscaled seconds.
constexpr float LayoutSettleSeconds = 0.05f;
}  // namespace

void CloudSettingsUI::Awake() {
  // The index is captured by value because it is the login type. Empty entries are skipped but
  // keep their place, so the later buttons still match their enum values.
  for (size_t i = 0; i < _loginButtons.size(); ++i)
    if (auto* button = _loginButtons[i] ? _loginButtons[i]->GetComponent<engine::Button>() : nullptr)
      _clicks.push_back(button->onClick.Subscribe([this, i] { OnLoginButtonClicked(static_cast<ELoginType>(i)); }));
  if (_logOutButton) _clicks.push_back(_logOutButton->onClick.Subscribe([this] { LogOut(); }));
  if (_deleteAccountButton) _clicks.push_back(_deleteAccountButton->onClick.Subscribe([this] { DeleteAccount(); }));
  if (_copyIdButton) _clicks.push_back(_copyIdButton->onClick.Subscribe([this] { CopyOrvaneID(); }));
}

// Without a manager the panel shows an empty id and the signed-out side, with no provider button
// on it.
void CloudSettingsUI::Init() {
  CairnManager* cairn = CairnManager::Instance();
  if (_copiedText) _copiedText->GetGameObject().SetActive(false);
  if (_idText) _idText->SetText("User ID : " + (cairn ? cairn->UserId() : std::string()));
  bool loggedIn = cairn && cairn->IsLoggedIn();
  if (_loginRoot) _loginRoot->SetActive(!loggedIn);
  if (_loggedInRoot) _loggedInRoot->SetActive(loggedIn);
  std::vector<ELoginType> supported = cairn ? cairn->GetSupportedPlatformLoginTypes() : std::vector<ELoginType>{};
  // With only the type of value 1 supported, the second button stays visible and the others are
  // hidden.
  for (size_t i = 0; i < _loginButtons.size(); ++i)
    if (_loginButtons[i])
      _loginButtons[i]->SetActive(std::find(supported.begin(), supported.end(), static_cast<ELoginType>(i)) !=
                                  supported.end());
  // Only the layout work follows, so a step that does not need the group belongs above this
  // return.
  if (!_bottomButtonLayoutGroup) return;
  // The layout places the buttons once; left enabled it would fight their animations.
  _bottomButtonLayoutGroup->SetEnabled(true);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::RectTransform*>(&GetGameObject().GetTransform()));
  // The delayed call may outlive this panel, so it captures a testable reference to the group and
  // not `this`.
  engine::Ref<engine::HorizontalLayoutGroup> group = _bottomButtonLayoutGroup;
  engine::Tweens::DelayedCall(LayoutSettleSeconds, [group] {
    if (group) group->SetEnabled(false);
  });
}

void CloudSettingsUI::OnLoginButtonClicked(ELoginType type) {
  CairnManager* cairn = CairnManager::Instance();
  if (!cairn || cairn->IsLoggedIn()) return;
  // The link refreshes this panel itself when it succeeds.
  engine::Forget(cairn->LogIn(type));
}

void CloudSettingsUI::LogOut() {
  CairnManager* cairn = CairnManager::Instance();
  if (cairn && cairn->IsLoggedIn()) engine::Forget(cairn->LogOutAsync());
}

void CloudSettingsUI::DeleteAccount() {
  CairnManager* cairn = CairnManager::Instance();
  if (!cairn || !cairn->IsLoggedIn()) return;
  Popup::New<ConfirmationPopup>().OnOpen([](ConfirmationPopup* popup) {
    popup->Init(
        Translation("deleteConfirm"), Translation("l_confirm"),
        [] {
          // The manager is looked up again because the player may confirm long after the popup was
          // opened. Both failure handlers only log: one gets a status and a message, the other an
          // exception.
          if (CairnManager* manager = CairnManager::Instance())
            manager->DeleteAccountAndRestart(
                [](int32_t status, const std::string& message) {
                  engine::Log::Error("Failed account deletion with code \"" +
                                     std::string(Cairn::HttpStatusName(status)) + "\" (\"" + message + "\")");
                },
                [](std::exception_ptr error) {
                  // Stays as it is when the pointer is null, which std::rethrow_exception does not
                  // allow.
                  std::string message = "unknown error";
                  try {
                    if (error) std::rethrow_exception(error);
                  } catch (const std::exception& e) {
                    message = e.what();
                  }
                  engine::Log::Error("Failed account deletion (\"" + message + "\")");
                });
        },
        Translation("l_cancel"));
    popup->SetDangerousChoice();
  });
}

void CloudSettingsUI::CopyOrvaneID() {
  CairnManager* cairn = CairnManager::Instance();
  engine::Clipboard::SetText(cairn ? cairn->UserId() : std::string());
  if (!_copiedText) return;
  // Init hides the label, so it has to be active again before its animation plays.
  _copiedText->GetGameObject().SetActive(true);
  // Starting at time 0 replays the animation from its beginning on a repeated copy.
  _copiedText->Play(CopiedState, 0, 0);
}
