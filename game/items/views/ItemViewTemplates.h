#pragma once
// The templates of the items' views, registered by resource path: the reward
// cells and rarity frames (authored in "Items/RewardViewTemplates.json"), the
// get-more option cells ("Views/GetMore/<Type>") and the items' popups
// ("Views/PopUps/<Type>").
#include <string>

class PopupDictionnarySO;

namespace ItemViewTemplates {

inline constexpr const char* kAssetPath = "Items/RewardViewTemplates.json";

// False, with an error, when the cell asset cannot be read or lists no cell
// (the option cells and popups are registered all the same).
bool RegisterAll(const std::string& resourcePath = kAssetPath);
// The items' popups, for the popup system's dictionary (after RegisterAll).
void AddPopups(PopupDictionnarySO& dictionary);

}  // namespace ItemViewTemplates
