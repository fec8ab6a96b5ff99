/*
 * Shards coordinate through one static list of reserved gears. Start reserves a gear from the
 * board, turns the shard toward it and starts the flight, or destroys the shard when no gear
 * qualifies. Land gives the reservation back, freezes the gear and destroys the shard. OnDestroy
 * covers a shard that goes before landing.
 */
#include "game/battle/troops/effects/FrostShard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/loop/Player.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IceGearController.h"
#include "game/core/utilities/AudioSourceVariable.h"

namespace {
// Every access goes through here, so callers get a list already pruned of dead gears. The static
// initialiser registers the reset hook just once, and the hook keeps reservations from carrying
// over a reset.
std::vector<engine::Ref<GearController>>& Pending() {
  static std::vector<engine::Ref<GearController>> pending;
  static const bool hooked = [] {
    engine::AddResetHook([] { pending.clear(); });
    return true;
  }();
  (void)hooked;
  // A gear sold or destroyed under its shard frees its place.
  std::erase_if(pending, [](const engine::Ref<GearController>& g) { return !g; });
  return pending;
}

bool IsPending(const GearController* gear) {
  const auto& pending = Pending();
  return std::any_of(pending.begin(), pending.end(), [&](const engine::Ref<GearController>& g) { return g == gear; });
}
}  // namespace

// Of gears A, B (frozen), C (reserved) and D, the candidates are A and D in that order. The random
// stream is not advanced when there are none.
GearController* FrostGolemAttack::Reserve(const std::vector<GearController*>& gears, engine::SeededRandom* random) {
  std::vector<GearController*> candidates;
  for (GearController* g : gears)
    if (g && !g->IsDestroyed() && g->CanBeFrozen() && !g->IsFrozen() && !IsPending(g)) candidates.push_back(g);
  if (candidates.empty()) return nullptr;
  size_t pick = random ? static_cast<size_t>(random->Range(0, static_cast<int32_t>(candidates.size()))) : 0;
  // Reserved before returning, so another shard starting in the same frame already passes this
  // gear over.
  Pending().emplace_back(candidates[pick]);
  return candidates[pick];
}

void FrostGolemAttack::Release(const GearController* gear) {
  std::erase_if(Pending(), [&](const engine::Ref<GearController>& g) { return g == gear; });
}

std::vector<GearController*> FrostGolemAttack::PendingTargets() {
  std::vector<GearController*> targets;
  for (const auto& g : Pending()) targets.push_back(g.Get());
  return targets;
}

void FrostGolemAttack::Start() {
  std::vector<GearController*> gears;
  if (auto* board = GearGridController::Instance()) board->GetAllGearsOnBoard(gears);
  GearController* gear = Reserve(gears, random ? &*random : nullptr);
  if (!gear) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  target_ = gear;
  // Its up axis points at the gear.
  engine::Vector3 toward = gear->GetTransform().Position() - GetTransform().Position();
  // atan2 measures from the x axis while the up axis sits at 90 degrees, hence the -90: a gear
  // straight above gives 0, one to the right -90. A shard already on its gear has no direction and
  // keeps its rotation.
  if (engine::Vector2(toward).Magnitude() > 1e-5f)
    GetTransform().SetEulerAngles({0, 0, std::atan2(toward.y, toward.x) * engine::Mathf::Rad2Deg - 90});
  // The destination is read once, so the shard flies to where the gear stood at the start.
  flight_ = engine::DOMove(GetTransform(), gear->GetTransform().Position(), motionTime)
                .SetLink(&GetGameObject())
                .OnComplete([this] { Land(); });
  if (!motionCurve.Empty()) flight_.SetEase(motionCurve);
}

void FrostGolemAttack::Land() {
  // If the gear vanished during the flight nothing freezes, but the sound still plays and the
  // shard still goes.
  if (GearController* gear = target_.Get()) {
    Release(gear);
    (void)IceGearController::FreezeUnder(iceTemplate, *gear);
  }
  if (frostImpact) {
    engine::GameObject& sound = frostImpact->GetGameObject();
    // Detached first, or the sound would be destroyed along with the shard.
    sound.GetTransform().SetParent(nullptr, true);
    frostImpact->Play();
    engine::Object::Destroy(&sound, ImpactSoundLife);
  }
  engine::Object::Destroy(&GetGameObject());
}

void FrostGolemAttack::OnDestroy() {
  // A shard that never landed gives its gear back.
  if (GearController* gear = target_.Get()) Release(gear);
}
