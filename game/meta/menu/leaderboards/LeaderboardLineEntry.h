#pragma once
// One line of a leaderboard: avatar, flag, rank, name, score and the medal
// of its place; a tap peeks at the player's profile. Names come from other
// players: they are shown as the plain text they are, never read as markup.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/leaderboards/LeaderboardSettings.h"
#include "game/server/records/StorageRecords.h"

class LeaderboardLineEntry final : public engine::Behaviour {
 public:
  struct MedalAndColor {
    engine::Ref<engine::Image> MedalImage;
    engine::Color HalfToneColor = engine::Color::white();
  };
  static constexpr const char* kWaiting = "...";

  // Authored on the template; the rank text, stat icon and halftone may be absent.
  engine::Ref<engine::Image> _avatarImage;
  engine::Ref<engine::Image> _countryFlagImage;
  engine::Ref<engine::Text> _rankText;
  engine::Ref<engine::Text> _playerNameText;
  engine::Ref<engine::Text> _playerScoreText;
  engine::Ref<engine::Text> _statText;
  engine::Ref<engine::Image> _statIconImage;
  engine::Ref<engine::Image> _halftoneImage;
  // Entry k styles rank k + 1; the last styles every rank from its own on.
  std::vector<MedalAndColor> _medalsAndColors;
  engine::Ref<engine::Button> _button;

  // `index`: the 0-based place, which picks the medal.
  void Initialize(const CairnHttp::PlayerData& playerData, const LeaderboardSettings& settings, int32_t index);
  // A negative position, or no medal entry at all, changes nothing.
  void SetPosition(int32_t position);
  void SetInWaitingState(const std::optional<CairnHttp::PlayerData>& playerData, const LeaderboardSettings& settings);
  const CairnHttp::PlayerData& Data() const { return _playerData; }
  // Peeks at this line's player.
  void OpenProfilePopup();

 private:
  void Show(const CairnHttp::PlayerData& playerData);

  CairnHttp::PlayerData _playerData;
  engine::Subscription _click;
};
