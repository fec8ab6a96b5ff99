/*
 * Writes single pieces of a player record, or of the local game state, into the text and image
 * controls it is handed. Missing optional fields become empty strings before any lookup, so an
 * absent value and an empty one act alike. Services and parameters are looked up afresh on each
 * call, and nothing is kept between calls.
 */
#include "game/meta/menu/profile/PlayerProfileDisplayHelper.h"

#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/NumberExtension.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/profile/PlayerProfileService.h"

namespace PlayerProfileDisplayHelper {

namespace {
void ShowIcon(engine::Image* image, const PlayerProfileItemSO* item) {
  if (image && item && !item->Icon.empty()) image->sprite = item->Icon;
}
}  // namespace

// The pointer leads to a member of the service, so it must not be kept longer than the service
// lives.
const PlayerProfileConfigSO* Catalogue() {
  const PlayerProfileService* service = ContextLookup::Find<PlayerProfileService>();
  return service ? &service->Config : nullptr;
}

void UpdateName(engine::Text* text, const CairnHttp::PlayerData& playerData) {
  if (!text) return;
  // Switched off before the text is set, so a name like "<b>Max</b>" appears with its tags as
  // typed.
  text->richText = false;
  text->SetText(playerData.DisplayName.value_or(""));
}

void UpdateDeckPower(engine::Text* text) {
  if (!text) return;
  const GearService* gears = ContextLookup::Find<GearService>();
  text->SetText(gears ? NumberExtension::Format(gears->Deckbuilding().GetTotalPower(), 1) : "0");
}

void UpdateAvatar(engine::Image* image, const PlayerProfileConfigSO* config, const CairnHttp::PlayerData& playerData) {
  if (image && config) ShowIcon(image, config->GetAvatarById(playerData.AvatarID.value_or("")));
}

void UpdateFrame(engine::Image* image, const PlayerProfileConfigSO* config, const CairnHttp::PlayerData& playerData) {
  if (image && config) ShowIcon(image, config->GetFrameById(playerData.FrameID.value_or("")));
}

void UpdateCountryFlag(engine::Image* image, const PlayerProfileConfigSO* config,
                       const CairnHttp::PlayerData& playerData) {
  if (!image || !config) return;
  // A profile without a country asks with an empty code, which selects the flag authored for NONE.
  const std::optional<std::string> flag = config->GetCountryFlag(playerData.CountryCode.value_or(""));
  if (flag) image->sprite = *flag;
  image->GetGameObject().SetActive(flag.has_value());
}

void UpdateChapter(engine::Text* text) {
  if (!text) return;
  const GameParams* params = CairnManager::Find<GameParams>();
  // The label keeps whatever it showed before.
  if (!params) return;
  // The sum counts from zero: SceneOn 2 and OverScene 0 show chapter 3.
  text->SetText(engine::Strings::Format("{0} {1}", Orvane::Distribution::Localization::GetTranslation("l_chapter"),
                                        params->SceneOn + params->OverScene + 1));
}

}  // namespace PlayerProfileDisplayHelper
