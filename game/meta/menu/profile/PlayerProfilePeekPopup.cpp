/*
 * Fills the popup in two stages: the record at hand is shown at once, while another player's power
 * and chapter follow from an asynchronous load. The load is a coroutine that writes to this
 * popup's controls, so it is stopped on a new Initialize, on close and on destruction.
 */
#include "game/meta/menu/profile/PlayerProfilePeekPopup.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/NumberExtension.h"
#include "game/meta/menu/profile/PlayerProfileDisplayHelper.h"

namespace {
std::string ChapterLabel() { return Orvane::Distribution::Localization::GetTranslation("l_chapter"); }
}  // namespace

void PlayerProfilePeekPopup::Initialize(const std::optional<CairnHttp::PlayerData>& playerData,
                                        const std::optional<CairnHttp::PlayerData>& ownProfile,
                                        const PlayerProfileConfigSO* config, SharedDataLoader loader) {
  // A load from an earlier Initialize would otherwise write its player's numbers over the new
  // profile.
  StopLoad();
  // Without an own profile, any given record counts as another player's.
  const bool other = playerData && (!ownProfile || playerData->UserId != ownProfile->UserId);
  const CairnHttp::PlayerData shown = other ? *playerData : ownProfile.value_or(CairnHttp::PlayerData{});
  PlayerProfileDisplayHelper::UpdateName(_nameText.Get(), shown);
  PlayerProfileDisplayHelper::UpdateAvatar(_icon.Get(), config, shown);
  PlayerProfileDisplayHelper::UpdateFrame(_frameImage.Get(), config, shown);
  PlayerProfileDisplayHelper::UpdateCountryFlag(_countryFlag.Get(), config, shown);
  if (_okButton) _okClick = _okButton->onClick.Subscribe([this] { Close(); });
  if (!other) {
    PlayerProfileDisplayHelper::UpdateDeckPower(_powerText.Get());
    PlayerProfileDisplayHelper::UpdateChapter(_chapterText.Get());
    return;
  }
  if (_powerText) _powerText->SetText(kWaiting);
  if (_chapterText) _chapterText->SetText(ChapterLabel() + " " + kWaiting);
  if (!loader) {
    // The lambda captures nothing, so its coroutine does not depend on the closure staying alive
    // while it is suspended.
    loader = [](std::string userId) -> engine::Task<std::unique_ptr<SharedData>> {
      CairnManager* cairn = CairnManager::Instance();
      if (!cairn) co_return nullptr;
      co_return co_await cairn->LoadSharedDataAsync(std::move(userId));
    };
  }
  _load = LoadAndDisplaySharedDataAsync(std::move(loader), shown.UserId.value_or(""));
}

// Both parameters are taken by value, so they live in the coroutine's frame across the await.
engine::Task<> PlayerProfilePeekPopup::LoadAndDisplaySharedDataAsync(SharedDataLoader loader, std::string userId) {
  std::unique_ptr<SharedData> shared;
  try {
    // The user id is the server's and goes out only as a value of the request's body.
    if (!userId.empty()) shared = co_await loader(std::move(userId));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The other player's shared record cannot be loaded: ") + e.what());
  }
  // An empty user id, a null answer and a caught exception all arrive here with shared still null.
  if (!shared) {
    FailedToLoadSharedData();
    co_return;
  }
  if (_powerText) _powerText->SetText(NumberExtension::Format(shared->MaxDeckPower, 1));
  if (_chapterText) _chapterText->SetText(engine::Strings::Format("{0} {1}", ChapterLabel(), shared->Chapter));
}

void PlayerProfilePeekPopup::FailedToLoadSharedData() {
  if (_powerText) _powerText->SetText(kUnavailable);
  if (_chapterText) _chapterText->SetText(kUnavailable);
}

void PlayerProfilePeekPopup::StopLoad() {
  if (_load.Valid()) engine::Stop(std::move(_load));
}

void PlayerProfilePeekPopup::OnClose() {
  StopLoad();
  _okClick.Reset();
  Popup::OnClose();
}

void PlayerProfilePeekPopup::OnDestroy() {
  // Covers a popup destroyed without having been closed; after a close there is no valid load left
  // to stop.
  StopLoad();
  Popup::OnDestroy();
}
