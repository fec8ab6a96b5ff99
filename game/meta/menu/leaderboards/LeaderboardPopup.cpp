/*
 * Runs the popup from filling to closing. Initialize stores the provider and settings and starts
 * FillAsync, which fetches the top list, fills the podium and the list, and only then asks for the
 * own entry. The two fetches fail differently: without the top list the popup closes, without the
 * own entry the rest stays on show.
 */
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "game/meta/menu/profile/PlayerProfileDisplayHelper.h"

void LeaderboardPopup::Initialize(std::unique_ptr<ILeaderboardItemsProvider> provider, LeaderboardSettings settings,
                                  std::optional<CairnHttp::PlayerData> ownProfile) {
  // The earlier fill uses the old provider, so it has to stop before the provider is replaced
  // below.
  StopFill();
  _leaderboardItemsProvider = std::move(provider);
  _leaderboardSettings = std::move(settings);
  _playerDataList.clear();
  if (_bottomLine) _bottomLine->SetInWaitingState(ownProfile, _leaderboardSettings);
  if (_okButton) _okClick = _okButton->onClick.Subscribe([this] { Close(); });
  if (_leaderboardItemsProvider) _fill = FillAsync();
}

engine::Task<> LeaderboardPopup::FillAsync() {
  try {
    _playerDataList = co_await _leaderboardItemsProvider->GetPlayerDataAsync();
    FillPodium();
    FillList();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to initialize leaderboard: ") + e.what());
    Close();
    co_return;
  }
  try {
    CairnHttp::PlayerData own = co_await _leaderboardItemsProvider->GetLocalPlayerDataAsync();
    // The rank counts from 1 and the index from 0: rank 3 gives index 2. A rank of 0 gives -1,
    // which leaves the medals as they are.
    if (_bottomLine) _bottomLine->Initialize(own, _leaderboardSettings, own.PositionInRanking - 1);
  } catch (const std::exception& e) {
    // The own line keeps its waiting look.
    engine::Log::Warning(std::string("Leaderboard: the player's own line is not shown: ") + e.what());
  }
}

void LeaderboardPopup::FillPodium() {
  // Goes by slots, not entries: with two entries and three slots, the third shows a dash for name
  // and value. Entries beyond the slots appear only in the list.
  for (size_t i = 0; i < _podiumSlots.size(); ++i) {
    PodiumSlot& slot = _podiumSlots[i];
    if (i < _playerDataList.size()) {
      const CairnHttp::PlayerData& entry = _playerDataList[i];
      PlayerProfileDisplayHelper::UpdateName(slot.NameText.Get(), entry);
      // The podium shows no flag.
      PlayerProfileDisplayHelper::UpdateAvatar(slot.Icon.Get(), PlayerProfileDisplayHelper::Catalogue(), entry);
      if (slot.ValueText) slot.ValueText->SetText(std::to_string(entry.Points));
      if (slot.StatIcon) slot.StatIcon->sprite = _leaderboardSettings.StatIcon;
    } else {
      if (slot.NameText) slot.NameText->SetText(kEmptyPlace);
      if (slot.ValueText) slot.ValueText->SetText(kEmptyPlace);
    }
  }
}

void LeaderboardPopup::FillList() {
  if (!_scrollLayout) return;
  const auto count = static_cast<int32_t>(_playerDataList.size());
  if (_listReady) {
    // A popup opened again keeps its pool of lines.
    _scrollLayout->SetSize(count);
    _scrollLayout->Rebuild();
    return;
  }
  _listReady = true;
  // The callbacks read the popup's members, not a copy, so a later refill shows the new entries.
  // The size given to the layout must match _playerDataList, because the index is not checked.
  _scrollLayout->Initialize<LeaderboardLineEntry>(
      count,
      [this](engine::Transform& parent) { return engine::Instantiate<LeaderboardLineEntry>(_lineEntryPrefab, &parent); },
      [this](LeaderboardLineEntry& line, int32_t index) {
        line.Initialize(_playerDataList[static_cast<size_t>(index)], _leaderboardSettings, index);
      });
}

void LeaderboardPopup::StopFill() {
  if (_fill.Valid()) engine::Stop(std::move(_fill));
}

void LeaderboardPopup::OnClose() {
  Popup::OnClose();
  StopFill();
  _okClick = {};
}

void LeaderboardPopup::OnDestroy() {
  // The fill uses this popup, so it must also stop when the popup is destroyed without OnClose
  // having run.
  StopFill();
  Popup::OnDestroy();
}
