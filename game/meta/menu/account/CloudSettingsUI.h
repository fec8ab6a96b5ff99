#pragma once
// The cloud-save section of the settings: the server user id (with a copy
// button), one sign-in button per provider this platform supports, log-out
// and account deletion. Rebuilt by every Init; it keeps no state of its own.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/CairnAuthProvider.h"

class CloudSettingsUI final : public engine::Behaviour {
 public:
  static constexpr const char* CopiedState = "Copied";

  // Set by the template. The sign-in button at index i stands for the ELoginType of value i.
  engine::Ref<engine::Text> _idText;
  engine::Ref<engine::Animator> _copiedText;
  engine::Ref<engine::GameObject> _loginRoot;
  engine::Ref<engine::GameObject> _loggedInRoot;
  std::vector<engine::Ref<engine::GameObject>> _loginButtons;
  engine::Ref<engine::HorizontalLayoutGroup> _bottomButtonLayoutGroup;
  engine::Ref<engine::Button> _logOutButton;
  engine::Ref<engine::Button> _deleteAccountButton;
  engine::Ref<engine::Button> _copyIdButton;

  void Init();
  void OnLoginButtonClicked(ELoginType type);
  void LogOut();
  // Asks for confirmation first; only while signed in.
  void DeleteAccount();
  void CopyOrvaneID();

 protected:
  void Awake() override;

 private:
  std::vector<engine::Subscription> _clicks;
};
