#pragma once
// What a tab badge asks of the feature behind its tab: whether something
// waits there for the player (a quest to claim, a freebie to take, a skill
// upgrade to buy), and a notice when that may have changed. The feature
// implements it and claims its badge's slot while it lives, before the menu
// is built; a badge whose slot is empty reads "nothing waits" (the shop and
// quest badges) or keeps its look (the skills badge).
#include <array>
#include <cstddef>

#include "engine/event/Event.h"
#include "engine/loop/Player.h"

enum class TabBadge : int32_t { Quests = 0, Shop = 1, Skills = 2 };

class ITabBadgeSource {
 public:
  virtual ~ITabBadgeSource() = default;
  virtual bool HasSomethingWaiting() const = 0;
  // Raised when HasSomethingWaiting may have changed (a quest completed or
  // claimed, a freebie's countdown ended).
  virtual engine::Event<>& WaitingChanged() = 0;

  static ITabBadgeSource* Get(TabBadge badge) { return Slots()[Index(badge)]; }
  static void Claim(TabBadge badge, ITabBadgeSource& source) { Slots()[Index(badge)] = &source; }
  // Only the slot's own source empties it.
  static void Release(TabBadge badge, const ITabBadgeSource& source) {
    if (Slots()[Index(badge)] == &source) Slots()[Index(badge)] = nullptr;
  }

 private:
  static size_t Index(TabBadge badge) { return static_cast<size_t>(badge); }
  // Emptied on engine reset, as the scene singletons' slots are.
  static std::array<ITabBadgeSource*, 3>& Slots() {
    static std::array<ITabBadgeSource*, 3> slots{};
    static const bool hooked = (engine::AddResetHook([] { slots.fill(nullptr); }), true);
    (void)hooked;
    return slots;
  }
};
