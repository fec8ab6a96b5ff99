#pragma once
// The shop's free currency: a button that grants a small amount of blue
// coins, green coins or gems and then waits a day behind a countdown. The
// countdown is a saved timer on the trusted clock tagged by the currency, so a
// restart keeps it and one that ended while the game was closed is gone at
// load, leaving the freebie claimable.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/time/Timer.h"
#include "game/data/records/ItemNames.h"

class CurrencyFreebieController : public engine::Behaviour {
 public:
  static constexpr int32_t kCountdownSeconds = 86400;
  static constexpr const char* kUnlockTrigger = "Unlock";
  // The countdown's timer tag of a freebie currency; null for any other item.
  static const char* TimerTag(ItemNames item);

  // Set by the template.
  engine::Ref<engine::Button> Claim;
  engine::Ref<engine::Text> displayRewardValueText;
  engine::Ref<engine::Text> timerText;  // optional
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> activeRoot, timerRoot;  // optional
  ItemNames _item = ItemNames::Diamonds;
  int32_t _amount = 3;  // the fallback of items without a remote amount

  ItemNames Item() const { return _item; }
  // The tag of this freebie's saved countdown; null when it has none.
  virtual const char* CountdownTag() const { return TimerTag(_item); }
  // The remote freebie amount of the three currencies, counted in gems.
  int32_t Amount() const;
  bool Claimed() const { return _claimed; }
  bool IsClaimable() const { return !_claimed; }
  // The amount as the player gets it: gems as they are, coins at the gem rate.
  std::string GetRewardValueText() const;
  // Raised whenever the freebie becomes claimable.
  engine::Event<>& FreebiesAvailable() { return _freebiesAvailable; }

  // A claim; ignored while the countdown runs.
  virtual void OnPressed();

 protected:
  void Start() override;
  void OnDestroy() override;

  // Follows `running`'s updates (leaving the previous timer) and shows it now.
  void Listen(std::shared_ptr<Timer> running);
  void StopListening();
  // Starts this freebie's saved countdown, shown at once as of a second from now.
  void StartCountdown(const std::string& tag, int32_t seconds);
  void SetTimerActiveState(bool state);
  // Wires the claim button to OnPressed, once.
  void WireClaim();
  virtual void OnTimerComplete() {}

  std::shared_ptr<Timer> timer;

 private:
  void TimeSpanChanged(Timer& running);

  bool _claimed = false;
  engine::Event<> _freebiesAvailable;
  engine::Subscription _timerUpdates, _click;
};
