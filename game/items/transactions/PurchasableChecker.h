#pragma once
// Whether a transaction can be bought now, pushed to its listeners when that
// changes: buy buttons register on their transaction's checker, which listens
// to balances, SDK events and timers.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"

class Timer;

class PurchasableChecker {
 public:
  virtual ~PurchasableChecker() = default;

  bool IsPurchasable() const { return _isPurchasable; }
  // Subscribes and calls the listener at once with the current state; the
  // subscription ends when the returned object is reset or destroyed.
  [[nodiscard]] engine::Subscription Register(std::function<void(bool)> listener);
  // Raises the event with the current value, changed or not.
  void RefreshAvailability() { _onAvailabilityRefreshed.Invoke(_isPurchasable); }
  // Releases what the checker listens to.
  virtual void Dispose() = 0;

 protected:
  // Stores a changed value and raises the event; an unchanged one does nothing.
  void SetPurchasable(bool value);
  // Stores the value and raises the event whatever it was.
  void SetAndRefresh(bool value) {
    _isPurchasable = value;
    RefreshAvailability();
  }

 private:
  bool _isPurchasable = false;
  engine::Event<bool> _onAvailabilityRefreshed;
};

// Purchasable while every held checker is (true for none).
class CompositeChecker final : public PurchasableChecker {
 public:
  explicit CompositeChecker(std::vector<PurchasableChecker*> children, bool disposeChildren = false);
  ~CompositeChecker() override { Dispose(); }

  // Ignores null and a checker already held.
  void Add(PurchasableChecker* checker);
  // From then on the checker's state does not count.
  void Remove(PurchasableChecker* checker);
  void Recompute();
  // Stops listening to the children (disposing them when asked to) and forgets them.
  void Dispose() override;

 private:
  struct Child {
    PurchasableChecker* checker;
    engine::Subscription handler;
  };
  std::vector<Child> _checkers;
  bool _disposeChildren;
};

// Always purchasable.
class FreeTransactionChecker final : public PurchasableChecker {
 public:
  FreeTransactionChecker() { SetPurchasable(true); }
  void Dispose() override {}
};

// Available once per time slot, the slots counted every `intervalHours` from
// `anchorHour`:00 UTC on the trusted clock. A purchase locks it until the next
// slot starts; the lock is a saved tagged timer ("<id>:anchored"), so it
// outlives the checker and a restart. An interval below one hour switches the
// cooldown off.
class AnchoredCooldownChecker final : public PurchasableChecker {
 public:
  static constexpr const char* kTagSuffix = ":anchored";

  // The anchor hour is clamped to 0..23; a running saved timer of the id
  // locks the checker at once.
  AnchoredCooldownChecker(std::string id, int32_t anchorHour, int32_t intervalHours);
  ~AnchoredCooldownChecker() override { Dispose(); }

  // After a successful purchase: locked until the next slot starts.
  void Consume();
  // The lock's time left; none while not locked.
  std::optional<engine::TimeSpan> GetTimeLeft() const;
  // Stops following the timer, which keeps running and stays saved.
  void Dispose() override;

  // The start of the first slot after `now`.
  static engine::DateTime NextSlotStart(engine::DateTime now, int32_t anchorHour, int32_t intervalHours);

 private:
  void Attach(std::shared_ptr<Timer> timer);

  std::string _id;
  int32_t _anchorHour;
  int32_t _intervalHours;
  std::shared_ptr<Timer> _timer;
  engine::Subscription _timerCompletion;
};
