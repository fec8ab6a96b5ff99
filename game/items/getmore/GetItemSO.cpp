/*
 * Loads the option settings through the shared item asset reader.
 */
#include "game/items/getmore/GetItemSO.h"

#include "game/items/ItemAssets.h"

GetItemSO GetItemSO::LoadAsset(const std::string& path) { return ItemAssets::Read<GetItemSO>(path); }
