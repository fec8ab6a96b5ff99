#pragma once
// The deck tab's badge: something waits in the deck (a gear that can level
// up, rank up or is new) once the main tutorials are done. A tap on the tab
// hides it until the next change; so does the upgrade tooltip, which points
// at the tab itself.
#include "engine/ui/Button.h"
#include "game/ui/screens/Tab.h"

class GearService;
class UpgradeTooltip;

class DeckTabController final : public TabNotifier {
 public:
  engine::Ref<engine::Button> _button;  // the tab's own button
  engine::Ref<UpgradeTooltip> _upgradeTooltip;

  void Refresh();

 protected:
  void Awake() override;
  void Start() override;

 private:
  GearService* _gearService = nullptr;
  engine::Subscription _click, _summoned, _notifUpdate;
};
