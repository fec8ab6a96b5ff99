#pragma once
// A boost gear neither turns nor produces: it hands a buff (made from its
// buff template) to every gear of its attachment kind on the neighbouring
// pegs, and takes the buffs back from gears that left its side. The board's
// change fan-out refreshes it after every peg change; a refresh that finds
// the same neighbours makes no buff object.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/battle/board/BoostController.h"
#include "game/battle/board/GearController.h"

class GearBoostController final : public GearController {
 public:
  enum class BoostTypes : int32_t { Acorn = 0, Brain = 1, Juice = 2 };
  // Whether a gear is of an attachment kind.
  using AttachmentKind = std::function<bool(const GearController&)>;

  GearBoostController();

  BoostTypes BoostType = BoostTypes::Brain;
  std::string scriptableBoost;  // the buff template handed out

  GearType GetGearType() const override { return GearType::Boost; }
  bool CanBeFrozen() const override { return true; }

  // The balancing entry describing a boost of the type.
  static BuffComponent GetBoostData(BoostTypes type);
  // The gear's own copy of its balancing entry, read on first use.
  BuffComponent& BoostData();

  void Refresh();
  // Clears the buffs on gears not among `gears`, then buffs each gear of the kind that lacks this buff's kind.
  void SetAttachmentTypeAndTryAttach(const AttachmentKind& kind, const std::vector<GearController*>& gears);
  // The buffs handed out that still exist, in the order they were made.
  std::vector<BoostController*> SpawnedBuffs() const;
  void OnGearChanged() override;

 protected:
  void OnDestroy() override;

 private:
  void ClearAll();
  bool CarriesOurKind(const GearController& gear) const;

  std::optional<BuffComponent> boostData;
  std::map<std::string, AttachmentKind> attachmentTypes;
  std::vector<engine::Ref<BoostController>> spawnedBuffs;
  const std::type_info* buffKind = nullptr;  // learnt from the first buff made
};
