/*
 * Picks a condition's key prefix at construction (empty for ShopEntry and Unknown) and saves the
 * preferences in the background when a condition calls Stored.
 */
#include "game/liveops/features/Condition.h"

#include "engine/io/Preferences.h"

namespace {

std::string PrefixOf(EntityType type) {
  switch (type) {
    case EntityType::Feature: return "Feature.";
    case EntityType::Campaign: return "Campaign.";
    default: return {};
  }
}

}  // namespace

BaseCondition::BaseCondition(::EntityType entityType) : _prefix(PrefixOf(entityType)), _entityType(entityType) {}

void BaseCondition::Stored() { engine::Preferences::SaveInBackground(); }
