#pragma once
// The gem packs in a popup of their own, for a player short of gems where the
// shop tab is out of reach: in a battle, or over a popup that sells for gems
// (the boss ticket shop). Each pack is a buy button that buys at once; a tap
// on the backdrop closes the popup.
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/ui/screens/Popup.h"

class BuyGemsCanvasController final : public Popup {};

// On the UI root: answers the get-more flow's request for the gem packs with
// the gem-pack popup, its backdrop closing it when tapped. The flow lives
// below the shop and only asks; this is where the shop answers.
class GemPacksRequestListener final : public engine::Behaviour {
 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _requested;
};
