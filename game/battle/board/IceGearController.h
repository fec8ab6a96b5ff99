#pragma once
// An ice block: freezes one gear (it turns with its chain but produces and
// scores nothing) until the fight has turned it `rotationsNeeded` steps.
// Every step in a fight counts; the first step of a fight already shows the
// first crack, then one more crack every `rotationCrackMax` steps, and the
// last step breaks it. Turns outside a fight do not count.
//
// Placed from a grid cell, its information is the id of the gear it makes on
// the cell and freezes.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"

class GearController;

class IceGearController final : public engine::Behaviour, public ICustomGearInformationReceiver {
 public:
  // Puts a new ice block from the template on the gear (a child at its
  // centre, unit scale) and freezes it; null (logged) without the template.
  static IceGearController* FreezeUnder(const std::string& iceTemplate, GearController& gear);

  // Template values: the number of crack images (the intact look first; at
  // least two) and the steps that break the ice.
  int32_t crackImageCount = 4;
  int32_t rotationsNeeded = 60;

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  // The ice holds the gear frozen and counts its steps from now on.
  void FreezeGear(GearController& gear);
  void GearRotated(GearController* gear);
  void Break();

  GearController* AttachedGear() const { return attachedGear.Get(); }
  // The crack image shown: 0 is the intact look.
  int32_t CrackOn() const { return crackOn; }
  int32_t RotationCrackMax() const { return rotationCrackMax; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<GearController> attachedGear;
  engine::Subscription rotatedSubscription;
  int32_t crackOn = 0;
  int32_t rotationCrack = 1;
  int32_t rotationCrackMax = 1;
};
