/*
 * Chooses between a locked label and a "deck / required" line, and keeps the low-power verdict in
 * the icon's active state, which IsLow reads back.
 */
#include "game/battle/flow/boss/screens/PowerPanelView.h"

#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/items/NumberExtension.h"
#include "game/kernel/ContextLookup.h"

void PowerPanelView::Refresh(const BossMissionSO& mission, BossUIState state) {
  const bool shown = state == BossUIState::Locked || state == BossUIState::LockedTimer || state == BossUIState::Unlocked;
  GetGameObject().SetActive(shown);
  BossModeService* service = ContextLookup::Find<BossModeService>();
  DifficultyService* difficulty = ContextLookup::Find<DifficultyService>();
  // Visibility is already set by now, so a missing text or service leaves only the contents as
  // they were.
  if (!shown || !_powerText || !service || !difficulty) return;
  if (state == BossUIState::Locked) {
    _powerText->color = _normalPowerColor;
    _powerText->alignment = engine::Text::Alignment::Center;
    _powerText->SetText(BossModeService::LOCKED_TEXT);
    if (_lowPowerIcon) _lowPowerIcon->SetActive(false);
    return;
  }
  const double deck = service->deckPower ? service->deckPower() : 0.0;
  const int32_t required = difficulty->GetBossModeDifficultySettings().GetRequiredPlayerPower(mission);
  const std::string deckText = NumberExtension::Format(deck, 1);
  const std::string requiredText = NumberExtension::Format(required, 1);
  // Powers that print alike never count as low, whatever the rounding hides. Otherwise the limit
  // is threshold times required: at 0.5 and 1000, a deck of 499 is low and 500 is not.
  const bool low = deckText != requiredText && deck < static_cast<float>(_weakThreshold * static_cast<float>(required));
  if (_lowPowerIcon) _lowPowerIcon->SetActive(low);
  _powerText->alignment = engine::Text::Alignment::Left;
  _powerText->color = low ? _lowPowerColor : engine::Color(1, 1, 1, 1);
  // The tag keeps the required part white, so the low colour marks the deck's figure alone.
  _powerText->SetText(deckText + " <color=white>/ " + requiredText);
}
