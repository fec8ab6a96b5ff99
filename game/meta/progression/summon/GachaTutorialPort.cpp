/*
 * Forwards the tutorials' requests to the tab and turns a played summon's rewards into item names
 * raised on the port's own event.
 */
#include "game/meta/progression/summon/GachaTutorialPort.h"

#include "game/meta/progression/summon/GachaScreen.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/ui/tutorial/TutorialPort.h"

GachaTutorialPort::~GachaTutorialPort() { TutorialPort<IGachaPort>::Uninstall(this); }

void GachaTutorialPort::Install() { TutorialPort<IGachaPort>::Install(this); }

engine::Event<const std::vector<ItemNames>&>* GachaTutorialPort::OnSummoned() {
  const SummonScreen* screen = _tab.CurrentScreen();
  // A screen that exists but is inactive also gives null. The event belongs to the port, so it is
  // the same one whichever banner is open.
  return screen && screen->IsActiveAndEnabled() ? &_summoned : nullptr;
}

SummonScreen* GachaTutorialPort::CurrentSummonScreen() const { return _tab.CurrentScreen(); }

BannerNavigationBar* GachaTutorialPort::NavigationBar() const { return _tab.NavigationBar(); }

void GachaTutorialPort::OpenBanner(BannerSO& banner) { _tab.OpenBanner(banner); }

void GachaTutorialPort::Played(const std::vector<RewardData>& rewards) {
  std::vector<ItemNames> items;
  items.reserve(rewards.size());
  // Rewards without an item are left out: ten rewards with one such give nine names.
  for (const RewardData& reward : rewards)
    if (reward.Item) items.push_back(reward.Item->Id());
  _summoned.Invoke(items);
}
