#pragma once
// The ticket shop: packs of boss tickets bought with diamonds, within the
// day's allowance. Pack i costs entry i of the shop record's prices and gives
// entry i of its ticket counts; with lists of different lengths only the
// packs both name are offered, and the extra buttons are hidden. A pack
// larger than what may still be bought today is blocked, and its feedback
// shows. The allowance starts over at the next UTC midnight, also while the
// popup is open.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class PurchaseButton;
class Timer;

// Objects on a pack's button shown while the day's allowance blocks it.
class OutOfBossTicketFeedback final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> _objects;
  void Refresh(bool blocked);
};

class OutOfBossTicketsPopup : public Popup {
 public:
  // Set by the template.
  std::vector<engine::Ref<PurchaseButton>> _purchaseButtons;
  std::vector<engine::Ref<engine::Text>> _priceTexts;
  engine::Ref<engine::Animator> _outOfTicketsAnimator;
  engine::Ref<engine::Text> _cappingText;
  engine::Color _normalColor{1, 1, 1, 1};
  engine::Color _cappedColor{1, 0, 0, 1};

 protected:
  void OnOpen() override;
  void OnClose() override;

 private:
  void RefreshCappingText();
  void InitializeInternal();
  void DisableOffersIfCapped();
  void OnPackPurchased(size_t pack, bool success);
  void TrackDailyTimer();
  size_t PackCount() const;

  std::shared_ptr<Timer> _timer;
  engine::Subscription _timerCompleted;
};

// The same shop, opened from the ticket counter rather than from a refused Play.
class BossTicketPurchasePopup final : public OutOfBossTicketsPopup {};
