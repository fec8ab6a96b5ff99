#pragma once
// Another player's public profile, opened from a leaderboard line: name,
// avatar, frame and flag from the line's record, power and chapter from that
// player's shared record, loaded while the popup shows "...". The player's own
// line shows the local deck power and chapter without asking the server. The
// load belongs to the popup: closing it stops the load, so a late answer
// touches nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/profile/PlayerProfileConfig.h"
#include "game/server/records/StorageRecords.h"
#include "game/ui/screens/Popup.h"

class CairnManager;
struct SharedData;

class PlayerProfilePeekPopup final : public Popup {
 public:
  static constexpr const char* kWaiting = "...";
  static constexpr const char* kUnavailable = "N/A";

  // Set by the template.
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _frameImage;
  engine::Ref<engine::Image> _countryFlag;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::Text> _chapterText;
  engine::Ref<engine::Button> _okButton;

  // Where another player's shared record comes from; the session's own by default.
  using SharedDataLoader = std::function<engine::Task<std::unique_ptr<SharedData>>(std::string userId)>;

  // `playerData` is the line's record; none, or the player's own, shows `ownProfile`.
  void Initialize(const std::optional<CairnHttp::PlayerData>& playerData,
                  const std::optional<CairnHttp::PlayerData>& ownProfile, const PlayerProfileConfigSO* config,
                  SharedDataLoader loader = {});
  bool IsLoading() const { return _load.Valid() && !_load.IsCompleted(); }

  void OnClose() override;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> LoadAndDisplaySharedDataAsync(SharedDataLoader loader, std::string userId);
  void FailedToLoadSharedData();
  void StopLoad();

  engine::Task<> _load;
  engine::Subscription _okClick;
};
