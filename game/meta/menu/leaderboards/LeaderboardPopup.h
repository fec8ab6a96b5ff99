#pragma once
// The leaderboard popup: the first three on a podium, every entry in a
// virtualised list (a few line objects recycled however long the list is),
// and the player's own line at the bottom. It owns the provider and the fill
// it runs: an answer arriving after the popup closed touches nothing.
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/leaderboards/ILeaderboardItemsProvider.h"
#include "game/meta/menu/leaderboards/LeaderboardLineEntry.h"
#include "game/meta/menu/leaderboards/LeaderboardSettings.h"
#include "game/ui/lists/ScrollVerticalLayout.h"
#include "game/ui/screens/Popup.h"

class LeaderboardPopup final : public Popup {
 public:
  struct PodiumSlot {
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Image> StatIcon;
  };
  static constexpr const char* kEmptyPlace = "-";

  // Authored on the template.
  std::vector<PodiumSlot> _podiumSlots;
  engine::Prefab _lineEntryPrefab;
  engine::Ref<ScrollVerticalLayout> _scrollLayout;
  engine::Ref<LeaderboardLineEntry> _bottomLine;
  engine::Ref<engine::Button> _okButton;

  // Fills the popup from `provider`; the own line waits with `ownProfile` meanwhile.
  // A top list that cannot be shown is logged and closes the popup.
  void Initialize(std::unique_ptr<ILeaderboardItemsProvider> provider, LeaderboardSettings settings,
                  std::optional<CairnHttp::PlayerData> ownProfile);
  const std::vector<CairnHttp::PlayerData>& Entries() const { return _playerDataList; }
  // The fill is over (shown, or failed and closed).
  bool IsFilled() const { return _fill.IsCompleted(); }

  void OnClose() override;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> FillAsync();
  void FillPodium();
  void FillList();
  void StopFill();

  std::unique_ptr<ILeaderboardItemsProvider> _leaderboardItemsProvider;
  LeaderboardSettings _leaderboardSettings;
  std::vector<CairnHttp::PlayerData> _playerDataList;
  engine::Task<> _fill;
  bool _listReady = false;
  engine::Subscription _okClick;
};
