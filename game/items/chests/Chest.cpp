/*
 * Builds a chest's content table from the drops it takes over and the values it copies from the
 * definition, which it also keeps by reference, so the definition must outlive the chest.
 */
#include "game/items/chests/Chest.h"

Chest::Chest(const ::ChestSO& settings, std::vector<std::unique_ptr<ItemDrop>> content)
    : _settings(settings), _content(std::make_unique<RewardSO>()) {
  _content->Drops = std::move(content);
  _content->Id = settings.Id;
  _content->Rarity = settings.Rarity;
  _content->Icon = settings.Icon;
  _content->DropStrategy = settings.DropStrategy;
  _content->DropShouldBeUnique = settings.DropShouldBeUnique;
}
