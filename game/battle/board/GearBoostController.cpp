/*
 * Keeps the buffs a boost gear has handed out in step with the gears around it. A board change
 * runs Refresh, which collects the adjacent gears and picks a type test by the key in the
 * balancing entry; SetAttachmentTypeAndTryAttach then clears buffs on gears no longer listed
 * before it adds the missing ones. Entries in spawnedBuffs can go null when a buff disappears by
 * other means, so each walk over the list tests them.
 */
#include "game/battle/board/GearBoostController.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearGridControllerHelpers.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearTroopSpawnerController.h"

namespace {

// The cast also accepts classes derived from T. With T as GearController the test therefore passes
// for any gear, which is why "Production" can serve as the fallback that buffs all neighbours.
template <class T>
GearBoostController::AttachmentKind KindOf() {
  return [](const GearController& gear) { return dynamic_cast<const T*>(&gear) != nullptr; };
}

}  // namespace

BuffComponent GearBoostController::GetBoostData(BoostTypes type) {
  switch (type) {
    case BoostTypes::Juice: return BoardBalancing::Buff(ItemNames::GearJuiceBuff);
    case BoostTypes::Brain: return BoardBalancing::Buff(ItemNames::GearBrain);
    case BoostTypes::Acorn: break;
  }
  // Acorn and any value outside the enum end up here, so the function returns an entry whatever
  // type it is given.
  return BoardBalancing::Buff(ItemNames::GearAcorn);
}

GearBoostController::GearBoostController()
    : attachmentTypes{{"Production", KindOf<GearController>()},
                      {"Spawner", KindOf<GearSpawnerController>()},
                      {"Troop", KindOf<GearTroopSpawnerController>()}} {}

BuffComponent& GearBoostController::BoostData() {
  // Read on first use: the template sets the type after the gear is made.
  if (!boostData) boostData = GetBoostData(BoostType);
  return *boostData;
}

void GearBoostController::OnGearChanged() {
  GearController::OnGearChanged();
  Refresh();
}

void GearBoostController::Refresh() {
  GearPeg* peg = CurrentPeg();
  GearGridController* board = GearGridController::Instance();
  if (!peg || !board) return;
  const std::vector<GearController*> adjacent = GearGridControllerHelpers::GetAdjacentGears(*board, peg);
  if (adjacent.empty()) {
    ClearAll();
    return;
  }
  auto kind = attachmentTypes.find(BoostData().AttachmentType);
  if (kind == attachmentTypes.end()) {
    // A bad balancing key must not stop the board's change fan-out: buff every neighbour.
    engine::Log::Error("Buff key not found for " + GetGameObject().GetName() + "!");
    SetAttachmentTypeAndTryAttach(attachmentTypes.at("Production"), adjacent);
    return;
  }
  SetAttachmentTypeAndTryAttach(kind->second, adjacent);
}

// With buffs on A and C and the new list A, B, the buff on C is cleared, A keeps its own, and only
// B gets a new one.
void GearBoostController::SetAttachmentTypeAndTryAttach(const AttachmentKind& kind,
                                                        const std::vector<GearController*>& gears) {
  for (auto it = spawnedBuffs.rbegin(); it != spawnedBuffs.rend(); ++it)
    if (BoostController* buff = it->Get();
        buff && std::find(gears.begin(), gears.end(), buff->AttachedGear()) == gears.end())
      buff->Clear();
  // Entries are dropped only after the walk above, since erasing during it would invalidate its
  // iterators.
  std::erase_if(spawnedBuffs, [](const engine::Ref<BoostController>& buff) {
    return !buff.Get() || !buff->AttachedGear();
  });

  const engine::Prefab* prefab = engine::Templates::Find(scriptableBoost);
  for (GearController* gear : gears) {
    // A gear keeps one buff of a kind: making another would only destroy it again.
    if (!gear || !kind(*gear) || CarriesOurKind(*gear)) continue;
    // Tested inside the loop so that a missing template is reported only when some gear needs a
    // buff, and once per call.
    if (!prefab) {
      engine::Log::Error("No buff template " + scriptableBoost + " for " + GetGameObject().GetName());
      return;
    }
    auto* buff = engine::Instantiate<BoostController>(*prefab);
    if (!buff) continue;
    buffKind = &typeid(*buff);
    buff->Attach(*gear);
    // Attach can leave the buff without a gear; such a buff is not recorded.
    if (buff->AttachedGear()) spawnedBuffs.emplace_back(buff);
  }
}

bool GearBoostController::CarriesOurKind(const GearController& gear) const {
  if (!buffKind) return false;
  return std::any_of(gear.Buffs().begin(), gear.Buffs().end(),
                     [this](const BoostController* buff) { return typeid(*buff) == *buffKind; });
}

std::vector<BoostController*> GearBoostController::SpawnedBuffs() const {
  std::vector<BoostController*> alive;
  for (const auto& buff : spawnedBuffs)
    if (BoostController* each = buff.Get()) alive.push_back(each);
  return alive;
}

void GearBoostController::ClearAll() {
  for (auto it = spawnedBuffs.rbegin(); it != spawnedBuffs.rend(); ++it)
    if (BoostController* buff = it->Get()) buff->Clear();
  spawnedBuffs.clear();
}

void GearBoostController::OnDestroy() {
  // The base goes first: unless the battle is over it takes the gear off its peg, so a refresh
  // after that finds no peg and hands out nothing new before the buffs are cleared.
  GearController::OnDestroy();
  ClearAll();
}
