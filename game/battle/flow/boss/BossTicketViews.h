#pragma once
// The two small views of the boss tickets: the balance written against the
// cap ("12/35"), and the countdown to the next free tickets, shown only
// while the balance is below the cap.
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/items/views/CurrencyView.h"

class Timer;

class CurrencyViewTicketFormatter final : public CurrencyViewFormatterBase {
 public:
  static constexpr const char* MAX_VALUE_SEPARATION = "/";
  // The balance as given at or above the cap, else followed by "/" and the cap.
  std::string Format(const std::string& amountText, double amount) const override;
};

class BossModeRestoreTimer final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _timerText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;  // optional
  std::string _freeInLocalizationKey = "l_free_in";

  // Called by the boss screens: shows or hides the view and follows the
  // restore timer's ticks.
  void Initialize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshVisibility();
  void Refresh(const Timer& timer);

  engine::Subscription _balanceChanged;
  engine::Subscription _timerUpdated;
};
