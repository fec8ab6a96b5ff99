#pragma once
// The badges of the quests, shop and skills tabs: each shows while the
// feature behind its tab has something waiting, read through that feature's
// ITabBadgeSource. The shop and skills badges wait for the main tutorials.
#include "game/ui/screens/ITabBadgeSource.h"
#include "game/ui/screens/Tab.h"

// Shows while a completed quest waits to be claimed.
class QuestsTabController final : public TabNotifier {
 public:
  void Refresh();

 protected:
  void Start() override;

 private:
  engine::Subscription _changed;
};

// Shows while a currency freebie of the shop is ready.
class ShopTabController final : public TabNotifier {
 public:
  // Also polled by the tutorial's wait-for-freebies step; false without a shop.
  static bool DoesHaveFreebie();
  void Refresh();

 protected:
  void Awake() override;
  // The shop screen, built with the menu after the tabs, claims its slot
  // after this badge woke.
  void Start() override;

 private:
  void ListenToSource();
  engine::Subscription _claimed, _available;
};

// Shows while the skill tree has an upgrade the player can buy; listens to
// the green coins and to tree purchases while enabled. Without a skill tree
// the badge keeps its look.
class SkillsTabController final : public TabNotifier {
 public:
  void Refresh();

 protected:
  void Start() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _coins, _bought;
};
