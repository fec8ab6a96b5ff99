/*
 * Builds gears over saved records: the shorter constructors delegate to the first, which stamps
 * the record, and Equals compares the Guid drawn there.
 */
#include "game/meta/collection/Gear.h"

#include "engine/text/Guid.h"
#include "game/items/balancing/BoardBalancing.h"

// The record must not be null: it is written to at once.
Gear::Gear(const ScriptableGear& settings, const RaritySO* rarity, std::shared_ptr<GearSerializer> data)
    : GearSettings(&settings), Data(std::move(data)), GearData(BoardBalancing::Gear(settings.Id)) {
  _guid = engine::Guid::NewGuid().ToString();
  Data->Guid = _guid;
  Data->Id = static_cast<int32_t>(settings.Id);
  _raritySO = rarity ? rarity : settings.Rarity;
  // With no rarity from either source, the record keeps the one it held.
  if (_raritySO) Data->Rarity = _raritySO->Order();
}

Gear::Gear(const ScriptableGear& settings, std::shared_ptr<GearSerializer> data)
    : Gear(settings, nullptr, std::move(data)) {}

Gear::Gear(const ScriptableGear& settings, const RaritySO* rarity)
    : Gear(settings, rarity, std::make_shared<GearSerializer>(GearSerializer{.Level = 1, .Rank = 1})) {}

bool Gear::Equals(const Items::Item& other) const {
  const auto* gear = dynamic_cast<const Gear*>(&other);
  return gear && gear->_guid == _guid;
}
