#pragma once
// What the tutorials ask of the summon tab: the event its open summon screen
// raises with the items of a summon when it plays the summon's result, in
// the order of the summon's records (null while no summon screen is open);
// the banner screen it shows and its banner bar; opening a banner's screen.
#include <vector>

#include "engine/event/Event.h"
#include "game/data/records/ItemNames.h"

class BannerNavigationBar;
class BannerSO;
class SummonScreen;

class IGachaPort {
 public:
  virtual ~IGachaPort() = default;
  virtual engine::Event<const std::vector<ItemNames>&>* OnSummoned() = 0;
  // Null without them.
  virtual SummonScreen* CurrentSummonScreen() const = 0;
  virtual BannerNavigationBar* NavigationBar() const = 0;
  virtual void OpenBanner(BannerSO& banner) = 0;
};
