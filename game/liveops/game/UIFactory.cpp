/*
 * Turns a feature into a popup, or sets its status to "Closed" when none can open. The popup is
 * set up in a deferred callback that holds the feature's id and no reference to it.
 */
#include "game/liveops/game/UIFactory.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/log/Log.h"
#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// Types that are closed without an error; a type that is neither listed here nor "NPO" is closed
// too, but logged as unrecognized.
constexpr std::array<std::string_view, 5> kNotShown = {"1PO", "ONE_PO", "SPIN", "2PO", "3PO"};

}  // namespace

void UIFactory::ShowFeature(IFeature& feature) {
  if (feature.type == "NPO") {
    if (Popup::CanOpen<ChainedOfferPopup>()) {
      // The popup opens later: it finds the feature again by id among the
      // active ones, since a reload may have dropped this one meanwhile.
      Popup::New<ChainedOfferPopup>()
          .SetBackdrop(BackdropUsage::TriggerEvent)
          .OnOpen([id = feature.id](ChainedOfferPopup* popup) {
            LiveOpsManager* manager = LiveOpsManager::Instance();
            IFeature* shown = manager ? manager->ActiveFeature(id) : nullptr;
            if (!shown) {
              engine::Log::Warning("The chained offer " + id + " is no longer active; its popup closes.");
              popup->Close();
              return;
            }
            // Set up before it is announced, so listeners receive a popup that already has its
            // feature.
            popup->Initialize(*shown);
            manager->DisplayedPopup(*popup);
          });
      // Leaves before the status change below, so a feature whose popup is still to open is not
      // closed.
      return;
    }
    engine::Log::Warning("No chained-offer popup can open here; " + feature.id + " is not shown.");
  } else if (std::find(kNotShown.begin(), kNotShown.end(), feature.type) == kNotShown.end()) {
    engine::Log::Error("Feature type not recognized: " + feature.type);
  }
  feature.SetStatus("Closed");
}
