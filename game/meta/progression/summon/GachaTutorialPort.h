#pragma once
// The tutorials' view of the summon tab: the items of each summon its open
// banner screen plays, in the order they were granted. Installed for as
// long as the tab exists; it answers null while no banner screen is open.
// It also hands the tutorials the tab's banner screen and bar, and opens a banner.
#include <vector>

#include "game/items/rewards/RewardData.h"
#include "game/meta/progression/summon/IGachaPort.h"

class GachaScreen;

class GachaTutorialPort final : public IGachaPort {
 public:
  explicit GachaTutorialPort(GachaScreen& tab) : _tab(tab) {}
  ~GachaTutorialPort() override;
  GachaTutorialPort(const GachaTutorialPort&) = delete;
  GachaTutorialPort& operator=(const GachaTutorialPort&) = delete;

  void Install();
  engine::Event<const std::vector<ItemNames>&>* OnSummoned() override;
  SummonScreen* CurrentSummonScreen() const override;
  BannerNavigationBar* NavigationBar() const override;
  void OpenBanner(BannerSO& banner) override;
  // The tab's open banner screen played these rewards.
  void Played(const std::vector<RewardData>& rewards);

 private:
  GachaScreen& _tab;
  engine::Event<const std::vector<ItemNames>&> _summoned;
};
