#pragma once
// The area beside the board where dropped gears stay where they were let
// go, each new one pushed away from the gears already there so they never
// stack. Only the newly dropped gear moves; the area's rectangle bounds it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/board/IGearHolder.h"

class GearDeadzone : public engine::Behaviour, public IGearHolder {
 public:
  float scaleMultiplier = 1;
  // The area, centred on the object's position (world units).
  engine::Vector2 areaSize{10, 4};
  // Gears closer than this are pushed apart (world units).
  float targetDeltaDistance = 50;
  engine::Vector2 targetSize;  // given to each held gear
  std::vector<engine::Vector2> spawnPositions;

  // IGearHolder
  engine::GameObject& HolderObject() const override { return GetGameObject(); }
  float DefaultRotation() const override { return 0; }
  float ScaleMultiplier() const override { return scaleMultiplier; }
  bool CanBeUsedInSwaps() const override { return true; }
  void AddGear(GearController* gear) override;
  void RemoveGear(GearController* gear) override;

  // The spawn positions in turn, cyclically; the area's centre without any.
  engine::Vector2 GetRandomPosition();
  const std::vector<GearController*>& Gears() const { return weaponDisplays; }

 private:
  std::vector<GearController*> weaponDisplays;
  int32_t spawnIndex = 0;
};
