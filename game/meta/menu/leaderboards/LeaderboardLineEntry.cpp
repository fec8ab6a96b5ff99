/*
 * Writes one player's data into a leaderboard line and opens that player's profile on a tap.
 * Initialize keeps a copy of the data for the tap and can be called again when the line is reused
 * for another player. SetInWaitingState changes only the look and leaves the stored data alone.
 */
#include "game/meta/menu/leaderboards/LeaderboardLineEntry.h"

#include <algorithm>
#include <string>

#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/meta/menu/profile/PlayerProfileDisplayHelper.h"
#include "game/meta/menu/profile/PlayerProfilePeekPopup.h"
#include "game/ui/screens/PopupSystem.h"

void LeaderboardLineEntry::Show(const CairnHttp::PlayerData& playerData) {
  PlayerProfileDisplayHelper::UpdateName(_playerNameText.Get(), playerData);
  const PlayerProfileConfigSO* config = PlayerProfileDisplayHelper::Catalogue();
  PlayerProfileDisplayHelper::UpdateAvatar(_avatarImage.Get(), config, playerData);
  PlayerProfileDisplayHelper::UpdateCountryFlag(_countryFlagImage.Get(), config, playerData);
}

void LeaderboardLineEntry::Initialize(const CairnHttp::PlayerData& playerData, const LeaderboardSettings& settings,
                                      int32_t index) {
  _playerData = playerData;
  Show(playerData);
  if (_statText) _statText->SetText(Orvane::Distribution::Localization::GetTranslation(settings.StatLocalizationKey));
  if (_playerScoreText) _playerScoreText->SetText(std::to_string(playerData.Points));
  if (_rankText) _rankText->SetText(std::to_string(playerData.PositionInRanking));
  if (_statIconImage) _statIconImage->sprite = settings.StatIcon;
  // The medal follows the caller's index while the rank text shows PositionInRanking; the two are
  // not compared.
  SetPosition(index);
  if (_button) _click = _button->onClick.Subscribe([this] { OpenProfilePopup(); });
}

void LeaderboardLineEntry::OpenProfilePopup() {
  CairnManager* cairn = CairnManager::Instance();
  const PlayerProfileManager* profiles = cairn ? cairn->PlayerProfileManager() : nullptr;
  std::optional<CairnHttp::PlayerData> own = profiles ? profiles->PlayerProfile() : std::nullopt;
  // The data is copied into the callback, since this line may hold another player by the time the
  // popup opens.
  Popup::New<PlayerProfilePeekPopup>().OnOpen([shown = _playerData, own](PlayerProfilePeekPopup* popup) {
    popup->Initialize(shown, own, PlayerProfileDisplayHelper::Catalogue());
  });
}

void LeaderboardLineEntry::SetPosition(int32_t position) {
  // The emptiness test also protects the size() - 1 below, which would wrap round to a huge
  // number.
  if (position < 0 || _medalsAndColors.empty()) return;
  // With four entries, position 0 picks entry 0 and position 7 is capped to entry 3.
  const size_t medal = std::min(static_cast<size_t>(position), _medalsAndColors.size() - 1);
  if (_halftoneImage) _halftoneImage->color = _medalsAndColors[medal].HalfToneColor;
  // Every medal is switched on or off, because a reused line may still show the one from its
  // previous place.
  for (size_t i = 0; i < _medalsAndColors.size(); ++i)
    if (engine::Image* image = _medalsAndColors[i].MedalImage.Get()) image->GetGameObject().SetActive(i == medal);
}

void LeaderboardLineEntry::SetInWaitingState(const std::optional<CairnHttp::PlayerData>& playerData,
                                             const LeaderboardSettings&) {
  for (engine::Text* text : {_playerNameText.Get(), _playerScoreText.Get(), _rankText.Get()})
    if (text) text->SetText(kWaiting);
  // Comes after the dots, so a known profile replaces the name while score and rank keep waiting.
  if (playerData) Show(*playerData);
}
