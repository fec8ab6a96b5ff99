#pragma once
// The player's own profile: the display name under the name rules, the
// avatar and frame picked from a grid of the catalogue's items (badges are
// listed, never picked), the flag, deck power and chapter. Every change goes
// to the server through the profile client, which makes it current at once.
// A name the server refuses is shown as refused, left in the field to be
// corrected, and the profile stays what the server holds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/profile/PlayerProfileManager.h"
#include "game/meta/menu/profile/PlayerProfileItemButton.h"
#include "game/meta/menu/profile/UsernameRules.h"
#include "game/ui/screens/Popup.h"

enum class UnlockSortOrder : int32_t { RecentFirst = 0, OldestFirst = 1 };

class PlayerProfilePopup final : public Popup {
 public:
  static constexpr const char* SORT_TEXT_RECENT = "Recent";
  static constexpr const char* SORT_TEXT_OLDEST = "Oldest";
  static constexpr const char* kRefusedByServer = "Invalid username";
  static constexpr float kErrorShownSeconds = 1;
  static constexpr float kErrorFadeSeconds = 2;

  engine::Event<const CairnHttp::PlayerData&> OnProfileInfoChanged;

  // Set by the template.
  engine::Ref<engine::InputField> _usernameInputField;
  engine::Ref<engine::Text> _usernameErrorText;
  engine::Ref<engine::Image> _avatarImage;
  engine::Ref<engine::Image> _frameImage;
  engine::Ref<engine::Image> _countryFlag;
  engine::Ref<engine::Text> _deckPowerText;
  engine::Ref<engine::Text> _chapterText;
  engine::Ref<engine::Button> _avatarTabButton, _frameTabButton, _badgeTabButton;
  std::vector<engine::Ref<engine::GameObject>> _avatarTabActiveIndicators, _frameTabActiveIndicators,
      _badgeTabActiveIndicators;
  engine::Ref<engine::GameObject> _avatarPanel, _framePanel, _badgePanel;
  engine::Ref<engine::GameObject> _content;
  engine::Prefab _itemButtonPrefab;
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::Button> _sortToggleButton;
  engine::Ref<engine::Text> _sortOrderText;
  int32_t _usernameMinLength = UsernameRules::kMinLength;
  int32_t _usernameMaxLength = UsernameRules::kMaxLength;

  // Runs at every opening. Without a current profile (none fetched yet, or
  // offline) the popup shows what it can and sends nothing.
  // `config` and `profileSave` are kept while the popup is open.
  void Initialize(PlayerProfileManager* profiles, const PlayerProfileConfigSO* config, PlayerProfileSave* profileSave);
  void RefreshProfileDisplay();
  void SwitchToTab(PlayerProfileItemType type);
  // True with an empty message; false shows the message of the first broken rule.
  bool ValidateUsername(const std::string& username, std::string& errorMessage);
  void OnUsernameEndEdit(const std::string& newName);
  void OnSortToggleClicked();
  void OnItemButtonClicked(PlayerProfileItemButton& button);

  // The catalogue's items of `type` in grid order: avatars by unlock order
  // (`claimedGears`, the gear ids in first-claim order; none keeps the catalogue
  // order), locked ones last, ties in catalogue order; frames and badges as authored.
  static std::vector<const PlayerProfileItemSO*> SortedItems(const PlayerProfileConfigSO& config,
                                                             PlayerProfileItemType type,
                                                             const PlayerProfileSave* profileSave,
                                                             const std::vector<int32_t>* claimedGears,
                                                             UnlockSortOrder order);

  PlayerProfileItemType CurrentTab() const { return _currentTab; }
  UnlockSortOrder SortOrder() const { return _currentSortOrder; }
  // The buttons of the grid shown, in grid order.
  std::span<const engine::Ref<PlayerProfileItemButton>> SpawnedButtons() const {
    return std::span(_buttons).first(_shownButtons);
  }

  void OnClose() override;

 private:
  const CairnHttp::PlayerData* PlayerData() const;
  CairnHttp::PlayerData GetPlayerDataFromInfos() const;
  void UpdateProfileOnServer();
  void OnServerRefused(const std::string& sentName);
  void DisplayUsernameError(const std::string& message);
  void GenerateGrid(PlayerProfileItemType type);
  void ClearGrid();
  void ResortGrid();
  void RefreshButtonStates();
  bool IsUnlocked(const PlayerProfileItemSO& item) const;

  PlayerProfileManager* _profiles = nullptr;
  const PlayerProfileConfigSO* _config = nullptr;
  PlayerProfileSave* _profileSave = nullptr;
  PlayerProfileItemType _currentTab = PlayerProfileItemType::Avatar;
  UnlockSortOrder _currentSortOrder = UnlockSortOrder::RecentFirst;
  // Made for this opening; the first `_shownButtons` are the grid's.
  std::vector<engine::Ref<PlayerProfileItemButton>> _buttons;
  size_t _shownButtons = 0;
  std::vector<engine::Subscription> _buttonClicks;
  std::string _initialUsername;
  std::string _selectedAvatarId;
  std::string _selectedFrameId;
  engine::Subscription _avatarTabClick, _frameTabClick, _badgeTabClick, _okClick, _sortClick, _endEdit;
};
