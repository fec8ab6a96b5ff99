#pragma once
// A boss's frost shard: it flies to a freezable gear of the player's board
// that no other shard is flying to, and freezes it on arrival (the ice it
// leaves on the gear does the freezing).
//
// A gear stays reserved only while its shard flies and the gear exists: the
// reservation goes when the shard lands, is destroyed, or its gear is gone,
// so a lost shard never keeps a gear from being picked again.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"

class AudioSourceVariable;
class GearController;

class FrostGolemAttack final : public engine::Behaviour {
 public:
  static constexpr float ImpactSoundLife = 3;  // seconds the impact sound is left to play

  std::string iceTemplate = "Board/Pieces/Ice";  // the ice block that freezes the gear it lands on
  engine::AnimationCurve motionCurve;             // the flight's ease; no keys: linear
  float motionTime = 1;                           // seconds of flight
  engine::Ref<AudioSourceVariable> frostImpact;   // a child: left behind playing where the shard lands
  // Picks the gear; the thrower seeds it from its combat stream, so the pick
  // replays with the battle and never reads a thrower gone by the shard's
  // first frame. Without one the first candidate is taken.
  std::optional<engine::SeededRandom> random;

  // A freezable, unfrozen, unreserved gear of `gears`, reserved for the caller; null when none is left.
  static GearController* Reserve(const std::vector<GearController*>& gears, engine::SeededRandom* random);
  static void Release(const GearController* gear);
  // The gears shards are flying to now (lost ones pruned).
  static std::vector<GearController*> PendingTargets();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Land();
  engine::Ref<GearController> target_;
  engine::Tween flight_;
};
