#pragma once
// Puts a profile on screen: name, avatar, frame, flag, deck power, chapter.
// Each call does nothing when its target control is missing. A profile from
// another player is outside input: its name is always shown as plain text.
#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/profile/PlayerProfileConfig.h"
#include "game/server/records/StorageRecords.h"

namespace PlayerProfileDisplayHelper {

// The one catalogue of profile items (the profile service's), or null without it.
const PlayerProfileConfigSO* Catalogue();

// The name as the plain text it is, never read as markup.
void UpdateName(engine::Text* text, const CairnHttp::PlayerData& playerData);
// The current deck's total power with one decimal; "0" without the gear service.
void UpdateDeckPower(engine::Text* text);
// The item's icon, when the catalogue has the item and the item an icon; the
// image keeps its authored look otherwise.
void UpdateAvatar(engine::Image* image, const PlayerProfileConfigSO* config, const CairnHttp::PlayerData& playerData);
void UpdateFrame(engine::Image* image, const PlayerProfileConfigSO* config, const CairnHttp::PlayerData& playerData);
// Shows the image with the profile country's flag, hides it when there is none.
void UpdateCountryFlag(engine::Image* image, const PlayerProfileConfigSO* config,
                       const CairnHttp::PlayerData& playerData);
// "Chapter N" with N the chapter the player is playing (SceneOn + OverScene + 1).
void UpdateChapter(engine::Text* text);

}  // namespace PlayerProfileDisplayHelper
