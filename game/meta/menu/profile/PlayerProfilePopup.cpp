/*
 * Lets the player rename themselves and pick an avatar or a frame, with a tabbed grid that also
 * shows badges. The popup keeps its own name and selected ids; these are changed first, then
 * combined with the manager's profile into a full record that is sent and announced through
 * OnProfileInfoChanged. The header display reads the manager's profile instead, so it is refreshed
 * after the send. When the failure callback finds that the profile's name differs from the sent
 * one, the popup's copies are set back from that profile. Initialize must run before any of this,
 * and OnClose drops the borrowed pointers.
 */
#include "game/meta/menu/profile/PlayerProfilePopup.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/data/CairnManager.h"
#include "game/meta/menu/profile/PlayerProfileDisplayHelper.h"

namespace {

// Held in 64 bits, and its negation is used as a key as well.
constexpr int64_t kLast = INT_MAX;
const std::string kNoSelection;

// Hands out the catalogue's own list instead of a copy, because the buttons keep pointers to its
// items.
const std::vector<PlayerProfileItemSO>* Collection(const PlayerProfileConfigSO& config, PlayerProfileItemType type) {
  switch (type) {
    case PlayerProfileItemType::Avatar: return &config.Avatars;
    case PlayerProfileItemType::Frame: return &config.Frames;
    case PlayerProfileItemType::Badge: return &config.Badges;
  }
  return nullptr;
}

// Without a save only the items unlocked by default count as unlocked.
bool IsUnlockedIn(const PlayerProfileItemSO& item, const PlayerProfileSave* profileSave) {
  return item.UnlockedByDefault || (profileSave && profileSave->IsItemUnlocked(item.GetId(), item.Type));
}

// Locked avatars last; unlocked ones by the place of their gear's first claim.
int64_t SortKey(const PlayerProfileItemSO& item, bool unlocked, const std::vector<int32_t>& claimedGears,
                UnlockSortOrder order) {
  if (!unlocked) return kLast;
  int64_t unlockOrder = kLast;
  if (item.Type == PlayerProfileItemType::Avatar && item.LinkedGear != ItemNames::UNDEFINED) {
    auto at = std::find(claimedGears.begin(), claimedGears.end(), static_cast<int32_t>(item.LinkedGear));
    if (at != claimedGears.end()) unlockOrder = at - claimedGears.begin();
  }
  // Smaller keys come first. With claims {7, 3, 9} the gears get places 0, 1 and 2; OldestFirst
  // uses these as they are, RecentFirst uses 0, -1 and -2, so gear 9 leads. An unlocked avatar
  // without a claim has the key INT_MAX or -INT_MAX, which puts it after the claimed ones in the
  // first order and before them in the second.
  return order == UnlockSortOrder::OldestFirst ? unlockOrder : -unlockOrder;
}

// Points into the save's list; null tells the callers to leave the authored order alone.
const std::vector<int32_t>* ClaimedGears() {
  const SummonSave* summons = CairnManager::Find<SummonSave>();
  return summons ? &summons->AlreadyClaimedItems : nullptr;
}

}  // namespace

// The selected ids and the name are copied from the profile before the last two calls, because
// SwitchToTab builds the grid and marks the selected button from those ids. The three pointers are
// borrowed and must stay valid until OnClose.
void PlayerProfilePopup::Initialize(PlayerProfileManager* profiles, const PlayerProfileConfigSO* config,
                                    PlayerProfileSave* profileSave) {
  _profiles = profiles;
  _config = config;
  _profileSave = profileSave;
  const CairnHttp::PlayerData* current = PlayerData();
  _selectedAvatarId = current ? current->AvatarID.value_or("") : "";
  _selectedFrameId = current ? current->FrameID.value_or("") : "";
  auto bindTab = [this](engine::Ref<engine::Button>& button, engine::Subscription& click, PlayerProfileItemType type) {
    if (button) click = button->onClick.Subscribe([this, type] { SwitchToTab(type); });
  };
  bindTab(_avatarTabButton, _avatarTabClick, PlayerProfileItemType::Avatar);
  bindTab(_frameTabButton, _frameTabClick, PlayerProfileItemType::Frame);
  bindTab(_badgeTabButton, _badgeTabClick, PlayerProfileItemType::Badge);
  if (_okButton) _okClick = _okButton->onClick.Subscribe([this] { Close(); });
  if (_sortToggleButton) _sortClick = _sortToggleButton->onClick.Subscribe([this] { OnSortToggleClicked(); });
  if (_sortOrderText)
    _sortOrderText->SetText(_currentSortOrder == UnlockSortOrder::RecentFirst ? SORT_TEXT_RECENT : SORT_TEXT_OLDEST);
  _initialUsername = current ? current->DisplayName.value_or("") : "";
  if (_usernameInputField) {
    _usernameInputField->characterLimit = _usernameMaxLength;
    // Without a profile there is nothing to rename.
    _usernameInputField->SetInteractable(current != nullptr);
    _endEdit = _usernameInputField->onEndEdit.Subscribe([this](const std::string& name) { OnUsernameEndEdit(name); });
  }
  if (_usernameErrorText) _usernameErrorText->GetGameObject().SetActive(false);
  RefreshProfileDisplay();
  SwitchToTab(PlayerProfileItemType::Avatar);
}

// Points into the manager's optional profile, or is null without a manager or a profile. It is
// fetched again at each use rather than stored, since the manager may replace the profile.
const CairnHttp::PlayerData* PlayerProfilePopup::PlayerData() const {
  return _profiles && _profiles->PlayerProfile() ? &*_profiles->PlayerProfile() : nullptr;
}

void PlayerProfilePopup::RefreshProfileDisplay() {
  const CairnHttp::PlayerData shown = PlayerData() ? *PlayerData() : CairnHttp::PlayerData{};
  if (_usernameInputField) _usernameInputField->SetTextWithoutNotify(shown.DisplayName.value_or(""));
  PlayerProfileDisplayHelper::UpdateAvatar(_avatarImage.Get(), _config, shown);
  PlayerProfileDisplayHelper::UpdateFrame(_frameImage.Get(), _config, shown);
  PlayerProfileDisplayHelper::UpdateCountryFlag(_countryFlag.Get(), _config, shown);
  PlayerProfileDisplayHelper::UpdateDeckPower(_deckPowerText.Get());
  PlayerProfileDisplayHelper::UpdateChapter(_chapterText.Get());
}

void PlayerProfilePopup::SwitchToTab(PlayerProfileItemType type) {
  // Recorded before the grid is built; ResortGrid and RefreshButtonStates later rely on it to know
  // which items the buttons show.
  _currentTab = type;
  const std::pair<engine::GameObject*, PlayerProfileItemType> panels[] = {
      {_avatarPanel.Get(), PlayerProfileItemType::Avatar},
      {_framePanel.Get(), PlayerProfileItemType::Frame},
      {_badgePanel.Get(), PlayerProfileItemType::Badge}};
  for (const auto& [panel, tab] : panels)
    if (panel) panel->SetActive(tab == type);
  const std::pair<std::vector<engine::Ref<engine::GameObject>>*, PlayerProfileItemType> indicators[] = {
      {&_avatarTabActiveIndicators, PlayerProfileItemType::Avatar},
      {&_frameTabActiveIndicators, PlayerProfileItemType::Frame},
      {&_badgeTabActiveIndicators, PlayerProfileItemType::Badge}};
  for (const auto& [list, tab] : indicators)
    for (engine::Ref<engine::GameObject>& indicator : *list)
      if (indicator) indicator->SetActive(tab == type);
  GenerateGrid(type);
}

// On failure the message is both returned through errorMessage and put on screen, so callers need
// not display it.
bool PlayerProfilePopup::ValidateUsername(const std::string& username, std::string& errorMessage) {
  if (UsernameRules::ValidateUsername(username, errorMessage, _usernameMinLength, _usernameMaxLength)) return true;
  DisplayUsernameError(errorMessage);
  return false;
}

void PlayerProfilePopup::OnUsernameEndEdit(const std::string& newName) {
  if (newName == _initialUsername || !PlayerData()) return;
  const std::string trimmed = UsernameRules::Trim(newName);
  std::string message;
  if (!ValidateUsername(trimmed, message)) {
    engine::Log::Warning("Invalid username: " + message);
    // Puts back the last accepted name, since the rejected text was neither stored nor sent.
    if (_usernameInputField) _usernameInputField->SetTextWithoutNotify(_initialUsername);
    return;
  }
  // Must precede the send: GetPlayerDataFromInfos takes the display name from this member, and
  // UpdateProfileOnServer remembers it as the name that was sent.
  _initialUsername = trimmed;
  if (_usernameInputField) _usernameInputField->SetTextWithoutNotify(trimmed);
  UpdateProfileOnServer();
  OnProfileInfoChanged.Invoke(GetPlayerDataFromInfos());
}

// Builds a whole record, not a difference: name, avatar and frame come from the popup, the rest is
// carried over from the current profile. A field that is not copied here leaves with its default
// value, so a new field of the record needs a line of its own. Without a profile only the popup's
// three values are set.
CairnHttp::PlayerData PlayerProfilePopup::GetPlayerDataFromInfos() const {
  CairnHttp::PlayerData data;
  if (const CairnHttp::PlayerData* current = PlayerData()) {
    data.Badge = current->Badge;
    data.UserId = current->UserId;
    data.AvatarURL = current->AvatarURL;
    data.Points = current->Points;
    data.PositionInRanking = current->PositionInRanking;
    data.CountryCode = current->CountryCode;
  }
  data.DisplayName = _initialUsername;
  data.AvatarID = _selectedAvatarId;
  data.FrameID = _selectedFrameId;
  return data;
}

void PlayerProfilePopup::UpdateProfileOnServer() {
  if (!PlayerData()) return;
  // The answer may come after the popup is closed or destroyed, so the callback holds a reference
  // it can test and also asks IsOpen. The name is captured by value because the player may have
  // entered another one by then.
  engine::Ref<PlayerProfilePopup> self = this;
  const std::string sentName = _initialUsername;
  _profiles->UpdatePlayerProfile(GetPlayerDataFromInfos(), {}, [self, sentName] {
    if (self && self->IsOpen()) self->OnServerRefused(sentName);
  });
}

void PlayerProfilePopup::OnServerRefused(const std::string& sentName) {
  const CairnHttp::PlayerData* current = PlayerData();
  // An unanswered send keeps its profile current (it is sent again later): only a refusal moved it back.
  if (!current || current->DisplayName.value_or("") == sentName) return;
  // The popup's copies go back to the profile's values before the refreshes, as
  // RefreshButtonStates compares items with these ids and the next send would be built from them.
  _initialUsername = current->DisplayName.value_or("");
  _selectedAvatarId = current->AvatarID.value_or("");
  _selectedFrameId = current->FrameID.value_or("");
  RefreshProfileDisplay();
  RefreshButtonStates();
  OnProfileInfoChanged.Invoke(*current);
  // The refused name stays in the field for the player to correct.
  if (_usernameInputField) _usernameInputField->SetTextWithoutNotify(sentName);
  engine::Log::Warning(std::string("Invalid username: ") + kRefusedByServer);
  DisplayUsernameError(kRefusedByServer);
}

void PlayerProfilePopup::DisplayUsernameError(const std::string& message) {
  engine::Text* text = _usernameErrorText.Get();
  if (!text) return;
  text->SetText(message);
  text->GetGameObject().SetActive(true);
  // A fade still running from an earlier message would go on to hide the new one. Killing it can
  // leave the text half transparent, which is why the alpha is set back to 1.
  engine::Tweens::Kill(text);
  text->color.a = 1;
  // The text may be destroyed before the delay and fade are over, so the completion tests a
  // reference instead of using the raw pointer.
  engine::Ref<engine::Text> ref = text;
  engine::DOFade(*text, 0, kErrorFadeSeconds).SetDelay(kErrorShownSeconds).OnComplete([ref] {
    if (!ref) return;
    ref->color.a = 1;
    ref->GetGameObject().SetActive(false);
  });
}

// Returns pointers into config, which must outlive the result. Frames and badges, and avatars when
// claimedGears is null, keep their authored order.
std::vector<const PlayerProfileItemSO*> PlayerProfilePopup::SortedItems(const PlayerProfileConfigSO& config,
                                                                        PlayerProfileItemType type,
                                                                        const PlayerProfileSave* profileSave,
                                                                        const std::vector<int32_t>* claimedGears,
                                                                        UnlockSortOrder order) {
  std::vector<const PlayerProfileItemSO*> items;
  if (const std::vector<PlayerProfileItemSO>* collection = Collection(config, type))
    for (const PlayerProfileItemSO& item : *collection) items.push_back(&item);
  if (type != PlayerProfileItemType::Avatar || !claimedGears) return items;
  // Keys are worked out once per item, so the unlock check and the search through the claims are
  // not repeated in every comparison.
  std::vector<std::pair<int64_t, const PlayerProfileItemSO*>> keyed;
  keyed.reserve(items.size());
  for (const PlayerProfileItemSO* item : items)
    keyed.emplace_back(SortKey(*item, IsUnlockedIn(*item, profileSave), *claimedGears, order), item);
  // Compares keys alone and sorts stably, so items with equal keys stay in authored order;
  // comparing whole pairs would order them by address.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;
  return items;
}

bool PlayerProfilePopup::IsUnlocked(const PlayerProfileItemSO& item) const { return IsUnlockedIn(item, _profileSave); }

// The buttons are made once per opening and reused by every tab and sort:
// the grid shows the first ones, in their order under the content, and hides
// the rest.
void PlayerProfilePopup::GenerateGrid(PlayerProfileItemType type) {
  if (!_config || !_content || !_itemButtonPrefab) {
    ClearGrid();
    engine::Log::Error("PlayerProfilePopup: Missing config, content transform or item button prefab.");
    return;
  }
  // Badges cannot be selected, so their tab uses the shared empty string; a reference to a lasting
  // object avoids a copy. The emptiness test further down then leaves all badges unmarked.
  const std::string& selected = type == PlayerProfileItemType::Avatar ? _selectedAvatarId
                                : type == PlayerProfileItemType::Frame ? _selectedFrameId
                                                                       : kNoSelection;
  const std::vector<const PlayerProfileItemSO*> items =
      SortedItems(*_config, type, _profileSave, ClaimedGears(), _currentSortOrder);
  // Drops references to buttons destroyed elsewhere, which lets the loop below dereference each
  // entry without a test.
  std::erase_if(_buttons, [](const engine::Ref<PlayerProfileItemButton>& button) { return !button; });
  // Creates only what is lacking. After a tab of 12 items, a tab of 5 creates none and hides 7,
  // and going back to the first again creates none.
  while (_buttons.size() < items.size()) {
    auto* button = engine::Instantiate<PlayerProfileItemButton>(_itemButtonPrefab, &_content->GetTransform());
    if (!button) break;
    _buttonClicks.push_back(button->Clicked.Subscribe([this](PlayerProfileItemButton& b) { OnItemButtonClicked(b); }));
    _buttons.emplace_back(button);
  }
  // Smaller than the item count when a button could not be created; the items beyond it are not
  // shown, and items[i] stays in range.
  _shownButtons = std::min(items.size(), _buttons.size());
  for (size_t i = 0; i < _buttons.size(); ++i) {
    PlayerProfileItemButton& button = *_buttons[i];
    button.GetGameObject().SetActive(i < _shownButtons);
    if (i >= _shownButtons) continue;
    const PlayerProfileItemSO& item = *items[i];
    const std::string id = item.GetId();
    // A reused button still carries the item and flags of its previous use, so all of them are set
    // anew.
    button.Initialize(&item, IsUnlocked(item), !selected.empty() && id == selected,
                      _profileSave && _profileSave->IsItemUnseen(id, item.Type));
  }
}

void PlayerProfilePopup::ClearGrid() {
  // The subscriptions go first, so no click handler remains on the buttons about to be destroyed.
  _buttonClicks.clear();
  for (engine::Ref<PlayerProfileItemButton>& button : _buttons)
    if (button) engine::Object::Destroy(&button->GetGameObject());
  _buttons.clear();
  // A count of zero also makes ResortGrid do nothing until a grid is built again.
  _shownButtons = 0;
}

void PlayerProfilePopup::OnSortToggleClicked() {
  _currentSortOrder =
      _currentSortOrder == UnlockSortOrder::RecentFirst ? UnlockSortOrder::OldestFirst : UnlockSortOrder::RecentFirst;
  if (_sortOrderText)
    _sortOrderText->SetText(_currentSortOrder == UnlockSortOrder::RecentFirst ? SORT_TEXT_RECENT : SORT_TEXT_OLDEST);
  ResortGrid();
}

void PlayerProfilePopup::ResortGrid() {
  // Only avatars are ordered by claim, and without the claim list both orders give the same
  // authored sequence, so rebuilding would change nothing.
  if (_currentTab != PlayerProfileItemType::Avatar || _shownButtons == 0 || !ClaimedGears()) return;
  GenerateGrid(_currentTab);
}

// The order matters: the new id is stored first, because the sent and the announced record are
// built from it. The display is refreshed after the send, as it reads the manager's profile, and
// the button states come last.
void PlayerProfilePopup::OnItemButtonClicked(PlayerProfileItemButton& button) {
  const PlayerProfileItemSO* item = button.Item();
  if (!item) return;
  const std::string id = item->GetId();
  // Seen status is kept in the save, so without one the mark stays.
  if (button.IsUnseen() && _profileSave) {
    _profileSave->MarkAsSeen(id, item->Type);
    button.SetUnseen(false);
  }
  if (item->Type == PlayerProfileItemType::Frame) _selectedFrameId = id;
  else if (item->Type == PlayerProfileItemType::Avatar) _selectedAvatarId = id;
  UpdateProfileOnServer();
  OnProfileInfoChanged.Invoke(GetPlayerDataFromInfos());
  RefreshProfileDisplay();
  RefreshButtonStates();
}

void PlayerProfilePopup::RefreshButtonStates() {
  if (_currentTab == PlayerProfileItemType::Badge) return;
  const std::string& selected = _currentTab == PlayerProfileItemType::Avatar ? _selectedAvatarId : _selectedFrameId;
  // Updates the buttons in place instead of rebuilding the grid: the newly picked one stops being
  // clickable, and the one picked before becomes clickable again.
  for (const engine::Ref<PlayerProfileItemButton>& button : SpawnedButtons())
    if (button && button->Item()) button->SetSelected(button->Item()->GetId() == selected);
}

void PlayerProfilePopup::OnClose() {
  Popup::OnClose();
  _endEdit.Reset();
  _avatarTabClick.Reset();
  _frameTabClick.Reset();
  _badgeTabClick.Reset();
  _okClick.Reset();
  _sortClick.Reset();
  ClearGrid();
  _profileSave = nullptr;
  // From here on PlayerData() returns null, so code that runs late takes its branch for a missing
  // profile instead of using a manager that may be gone.
  _profiles = nullptr;
}
