#pragma once
// The acting unit as the data-driven skills see it: its side and identity,
// its body for targeting, its scene side and its stats. For troops the AI
// module is the first three and the stats module the last.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/stats/Stat.h"

class TroopController;
class IAttackAudioProvider;

// The acting unit as actions see it. For troops: their AI module.
struct IActionSource {
  virtual ~IActionSource() = default;
  virtual bool IsAlly() const = 0;
  // Keys what this source adds to other troops' on-hit actions; unique among
  // the live sources of a battle and never reused by a later one.
  virtual int32_t SourceId() const = 0;
};

// The unit as targeting sees it. For troops: their AI module.
struct ITargetingSource {
  virtual ~ITargetingSource() = default;
  virtual float Width() const = 0;
  virtual engine::Vector3 Position() const = 0;
  virtual bool IsAlly() const = 0;
  virtual float GetKillPositionX() const = 0;
};

// The acting unit's scene side. For troops: their controller.
struct IActionSourceView {
  virtual ~IActionSourceView() = default;
  // The unit's transform; null once its object is gone.
  virtual engine::Transform* SourceTransform() const = 0;
  virtual void SetAnimationTrigger(const std::string& trigger) = 0;
  // The troop behind the view, or null for a unit that is not a troop.
  virtual TroopController* SourceTroop() const { return nullptr; }
  virtual IAttackAudioProvider* AttackAudio() const { return nullptr; }
};

// A unit's stats as skills read them.
struct IStatHolder {
  virtual ~IStatHolder() = default;
  virtual double GetStatValue(StatNames name) = 0;
  virtual double Health() const = 0;
  virtual double MaxHealth() const = 0;
};

