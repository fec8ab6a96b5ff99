#pragma once
// The sacrifice screen's live preview: the card of the gear being upgraded,
// showing the level, experience bar, pending experience, stats and power the
// picked gears would bring (or the next rank's form). The preview shows the
// state reached at once; it does not animate the way there.
#include <cstdint>
#include <memory>

#include "engine/event/Event.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/views/GearView.h"

namespace Items {

class GearPreview : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<GearView> _gearView;
  engine::Ref<engine::Text> _rarity;

  engine::Event<> onLevelup, onLeveldown;

  void Initialize(const std::shared_ptr<Gear>& gear);
  // Back to the gear's own state, nothing pending.
  void ResetPreview();
  // The state after feeding `totalExp`; one onLevelup (onLeveldown) per level
  // gained (lost) since the last preview.
  void PreviewLevelup(double totalExp);
  // Level 1 of the next rank; nothing at the last rank.
  void PreviewRankup(bool maxRankReached);
  double PendingExp() const { return _totalExp; }
  int32_t PreviewLevel() const { return _previewLevel; }

 private:
  void ShowBar(const GearSerializer& record);
  void UpdateStats(const GearSerializer& record);
  void UpdatePower(const GearSerializer& record);

  std::shared_ptr<Gear> _gear;
  double _totalExp = 0;
  int32_t _maxLevel = 0;
  int32_t _previewLevel = 0;
};

}  // namespace Items
