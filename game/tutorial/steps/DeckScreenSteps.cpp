/*
 * Drives the deck screen for tutorials through IDeckScreenPort, while GearService supplies the
 * gears and the current deck. A typical step picks a gear or position, starts a scroll or
 * animation, and suspends until a callback sets a flag or a condition holds. The two plain scroll
 * steps warn and finish when there is no deck screen, so the script goes on; the others ask for
 * the port with Required. Flags that belong to a step object are reset before they are waited on,
 * since the object may still hold the result of an earlier run.
 */
#include "game/tutorial/steps/DeckScreenSteps.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/meta/collection/GearService.h"
#include "game/sdk/analytics/FunnelWrapper.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/steps/StepGears.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

namespace {

using GearPtr = GearService::GearPtr;

// Shared by the two scroll steps, which treat an absent screen as a warning and not as an error.
constexpr const char* kNoDeckScreen = "DeckScreen not found. Make sure the screen is initialized.";

// The card of the first deck slot holding `gear`, or of the first holding a gear of `id`.
std::optional<TutorialGearCard> SlotCard(const IDeckScreenPort& deck, const GearService& gears, const GearPtr& gear,
                                         ItemNames id) {
  const auto* current = gears.Deckbuilding().CurrentDeck();
  if (!current) return std::nullopt;
  // The slot's index in the deck is also used as the index of its card, so GetSlotViews has to
  // list cards in slot order. If there are fewer cards than that, the search ends empty and does
  // not try a later slot.
  for (int32_t slot = 0; slot < current->Count(); ++slot) {
    const GearPtr& held = (*current)[slot].Content();
    // With a gear given, only that very object matches and the id is ignored, so two copies of one
    // definition are told apart.
    if (!held || (gear ? held != gear : held->Id() != id)) continue;
    std::vector<TutorialGearCard> cards = deck.GetSlotViews();
    if (slot < static_cast<int32_t>(cards.size())) return cards[static_cast<size_t>(slot)];
    return std::nullopt;
  }
  return std::nullopt;
}

// The gear of highest power that is no dummy and can still level up; the
// first in inventory order on a tie.
GearPtr MostPowerfulUpgradeable(const GearService& gears) {
  GearPtr best;
  // The strict comparison is what keeps the earlier gear: with powers 40, 70, 70 the second one is
  // returned. The result is null if none qualifies.
  for (const GearPtr& gear : gears.Inventory())
    if (gear && !gear->IsDummy() && gears.UpgradeSystem().CanLevelUp(*gear) && (!best || gear->Power > best->Power))
      best = gear;
  return best;
}

}  // namespace

// Works in two halves: first it settles on a card by the selection mode, then it shows the finger,
// directs input to the card's button and waits for the tap. A gear that cannot be found ends the
// step with a warning, but a chosen gear without a usable card throws.
engine::Task<> FocusAndWaitSelectGear::Execute(TutorialSystem& system) {
  std::optional<TutorialGearCard> card;
  if (_selectionMode == GearSelectionMode::DataStack) {
    // This mode needs neither the deck port nor the gear service; an earlier step must have pushed
    // a TutorialGearCard.
    card = system.PopData<TutorialGearCard>();
  } else {
    IDeckScreenPort& deck = TutorialPort<IDeckScreenPort>::Required("FocusAndWaitSelectGear");
    GearService& gears = StepGears::Require("FocusAndWaitSelectGear");
    if (_selectionMode == GearSelectionMode::SpecificGear) {
      card = SlotCard(deck, gears, nullptr, _targetGear);
      if (!card) {
        engine::Log::Warning("Gear " + std::string(engine::json::EnumToString(_targetGear)) +
                             " not found in equipped deck");
        co_return;
      }
    } else {
      GearPtr candidate = MostPowerfulUpgradeable(gears);
      if (!candidate) {
        engine::Log::Warning("No upgradeable non-dummy gears found in inventory");
        co_return;
      }
      // Shared with the scroll's callback, which may come after a cancelled routine is gone.
      auto scrolled = std::make_shared<bool>(_scrollDuration <= 0);
      // With a duration of 0 or less the flag starts true, so both branches below skip the scroll
      // and their waits pass at once.
      auto done = [scrolled] { *scrolled = true; };
      if (candidate->IsEquipped()) {
        // Equipped gears are reached by scrolling to 1, the top of the list. When the port returns
        // false no scroll was started, so done() is called here; otherwise the wait would have
        // nothing to end it.
        if (!*scrolled && !deck.ScrollToVerticalPosition(1, _scrollDuration, engine::Ease::OutQuad, done)) done();
        co_await engine::WaitUntil([scrolled] { return *scrolled; });
        card = SlotCard(deck, gears, candidate, candidate->Id());
      } else {
        // For a gear outside the deck, _scrollDuration only decides whether to scroll; its length
        // is not handed to the port.
        if (!*scrolled) deck.ScrollToGear(candidate, done, true);
        co_await engine::WaitUntil([scrolled] { return *scrolled; });
        // The card is fetched after the scroll has finished, not before, so it is the view shown
        // at that moment.
        card = deck.GetGearView(candidate);
      }
    }
  }
  // One check for the three modes, needed because button and root are dereferenced below without
  // further tests.
  if (!card || !card->button || !card->root) throw engine::InvalidOperation("FocusAndWaitSelectGear found no card to point at");
  if (TutorialUISystem* ui = system.UI())
    ui->ShowFinger(_fingerType, card->root.Get(), _position.Get(), _rotation.Get(), _scale.Get());
  // Cleared before subscribing: a true left by an earlier run would end the wait without a tap.
  _selected = false;
  engine::Subscription click = card->button->onClick.Subscribe([this] { OnGearSelected(); });
  TutorialInputInterceptor* interceptor = system.InputInterceptor();
  if (interceptor) interceptor->SetTarget(card->button.Get());
  co_await engine::WaitUntil([this] { return _selected; });
  if (interceptor) interceptor->ClearTarget();
  click = {};
  // The UI is asked for again, since many frames may have passed during the wait.
  if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
  // A card without a gear, possible when it came from the stack, is reported with an empty name.
  const std::string gearName = card->gear ? std::string(engine::json::EnumToString(card->gear->Id())) : std::string();
  FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), "card_selected", {{"gear_name", gearName}});
}

engine::Task<> ScrollDeckToPosition::Execute(TutorialSystem&) {
  _scrollCompleted = false;
  IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
  if (!deck) {
    engine::Log::Warning(kNoDeckScreen);
    co_return;
  }
  if (_scrollMode == ScrollMode::ToTop || _scrollMode == ScrollMode::ToBottom) {
    const float position = _scrollMode == ScrollMode::ToTop ? 1.0f : 0.0f;
    // Only a scroll that really started is waited for. If the port returns false, the step goes
    // straight to the closing pause.
    if (deck->ScrollToVerticalPosition(position, _scrollDuration, engine::Ease::OutQuad, [this] { OnScrollCompleted(); }))
      co_await engine::WaitUntil([this] { return _scrollCompleted; });
  } else {
    GearPtr gear = StepGears::FirstOwned(StepGears::Require("ScrollDeckToPosition"), _itemName, _excludeEquippedGears);
    if (!gear) {
      engine::Log::Warning("Gear with ID '" + std::string(engine::json::EnumToString(_itemName)) +
                           "' not found in inventory" + (_excludeEquippedGears ? " (excluding equipped gears)" : "") +
                           ".");
      // A gear that is not found also skips the closing pause.
      co_return;
    }
    deck->ScrollToGear(gear, [this] { OnScrollCompleted(); }, false);
    co_await engine::WaitUntil([this] { return _scrollCompleted; });
  }
  co_await engine::WaitForSeconds(_timeToWaitBeforeComplete);
}

engine::Task<> ScrollDeckToVerticalPosition::Execute(TutorialSystem&) {
  IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
  if (!deck) {
    engine::Log::Warning(kNoDeckScreen);
    co_return;
  }
  // The callback shares ownership of the flag, so one that arrives after this coroutine has been
  // destroyed still writes to live memory.
  auto completed = std::make_shared<bool>(false);
  // Without a scroll view there is nothing to wait for.
  if (!deck->ScrollToVerticalPosition(_verticalPosition, _duration, _ease, [completed] { *completed = true; }))
    co_return;
  co_await engine::WaitUntil([completed] { return *completed; });
}

engine::Task<> UnlockNewSlotVisually::Execute(TutorialSystem&) {
  IDeckScreenPort& deck = TutorialPort<IDeckScreenPort>::Required("UnlockNewSlotVisually");
  const int32_t unlocked =
      RemoteConfigOrDefaults<SlotsUnlockConfig>().GetNumberOfSlotsForLevel(TutorialTriggers::LevelCounter());
  // The count becomes a zero-based index: with 5 slots open, the slot at index 4 is animated.
  deck.PlaySlotUnlockAnimation(unlocked - 1);
  co_await engine::WaitForSeconds(1.0f);
  // The locks are refreshed last, so the deck's own state does not change under the animation
  // during its first second.
  StepGears::Require("UnlockNewSlotVisually").Deckbuilding().RefreshLockedSlots();
}

engine::Task<> EquipGears::Execute(TutorialSystem&) {
  IDeckScreenPort& deck = TutorialPort<IDeckScreenPort>::Required("EquipGears");
  GearService& gears = StepGears::Require("EquipGears");
  for (ItemNames id : _gearsToEquip) {
    // Passing true leaves out equipped copies, so an id listed twice asks for a second copy the
    // second time.
    GearPtr gear = StepGears::FirstOwned(gears, id, true);
    if (!gear) continue;
    // Checked again for each owned gear, because every Equip may take the last free slot.
    if (!gears.Deckbuilding().HasFreeSlot()) co_return;
    gears.Deckbuilding().Equip(gear);
    if (_waitForAnimationToComplete) co_await engine::WaitUntil([&deck] { return !deck.IsAnimating(); });
    // The pause also follows the last gear equipped, while gears that are passed over cost no
    // time.
    co_await engine::WaitForSeconds(_delayBetweenEquips);
  }
}

namespace DeckScreenSteps {

// The strings identify the steps independently of the class names, so both have to be kept in mind
// when renaming.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<FocusAndWaitSelectGear>("FocusAndWaitSelectGear");
  Polymorphic<ATutorialStep>::Register<ScrollDeckToPosition>("ScrollDeckToPosition");
  Polymorphic<ATutorialStep>::Register<ScrollDeckToVerticalPosition>("ScrollDeckToVerticalPosition");
  Polymorphic<ATutorialStep>::Register<UnlockNewSlotVisually>("UnlockNewSlotVisually");
  Polymorphic<ATutorialStep>::Register<EquipGears>("EquipGears");
}

}  // namespace DeckScreenSteps
