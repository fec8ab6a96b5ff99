// The player's moves with a gear: the drag cycle, what a drop does (place,
// swap, merge, sell), paying for shop gears, and the merge itself.
#include <cmath>
#include <typeinfo>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/board/BoardDiamonds.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearDeadzone.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSellingController.h"
#include "game/battle/board/GearStoreSlotBase.h"
#include "game/battle/board/IRewardedVideoButton.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/platform/Haptics/HapticService.h"
#include "game/core/pools/ResourceManager.h"

namespace {

using Result = GearController::PlacementResult;

// Without a notification service the event is simply dropped, so callers need no check of their
// own.
void Post(const NotificationEvent& event) {
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService()) bus->Notify(event, {});
}

// Without an input controller the gear's own position stands in for the pointer, so the drag code
// always has a point to evaluate.
engine::Vector2 PointerPosition(const GearController& gear) {
  if (GearInputController* input = GearInputController::Instance()) return input->PointerPosition();
  const engine::Vector3 at = gear.GetTransform().Position();
  return {at.x, at.y};
}

// Null both for a gear without a holder and for one held by a peg or the deadzone; callers use it
// as the test for "still in the shop".
GearStoreSlotBase* SlotOf(const GearController& gear) { return dynamic_cast<GearStoreSlotBase*>(gear.CurrentGearHolder()); }

// What a drop at a point would act on.
struct Target {
  GearController* gear = nullptr;
  GearPeg* peg = nullptr;
  GearDeadzone* deadzone = nullptr;
  GearSellingController* sell = nullptr;
};

// GetPlacementResult clears and fills the four pointers in target, so one Target must not be
// expected to keep values across calls.
Result Evaluate(GearController& held, engine::Vector2 at, Target& target) {
  return held.GetPlacementResult(at, target.gear, target.peg, target.deadzone, target.sell);
}

// A gear that is not on a peg counts as unlocked here.
bool OnLockedPeg(const GearController& gear) {
  const GearPeg* peg = gear.CurrentPeg();
  return peg && peg->Locked;
}

}  // namespace

// Opens the hold that OnEndDrag closes: the highlighter added here is removed there, and the
// selling area is told of this gear here and of null there. A frozen gear returns before the
// selection event, while a locked or Static one still raises it with false.
void GearController::OnBeginDrag() {
  if (IsFrozen()) return;
  const bool moveable = Moveable() && !Static;
  if (moveable) {
    // Unscaled time, so the tap test in OnEndDrag measures real seconds whatever the game speed
    // is.
    timeOfHoldStart = engine::Time::unscaledTime();
    selected = true;
    if (GearGridController* board = GearGridController::Instance()) board->AddHighlighter(this);
    GetTransform().SetAsLastSibling();
    if (GearSellingController* sell = GearSellingController::Instance()) sell->HeldGearChanged(this);
  }
  // A touch on a locked gear only shakes it (the lock graphic listens).
  OnSelectionStatusChanged.Invoke(this, moveable);
}

// Previews the drop without changing any holder. The evaluation is the one OnEndDrag uses, so what
// the player sees while hovering follows the same rules as the release.
void GearController::OnDrag() {
  if (IsFrozen() || !Moveable()) return;
  const engine::Vector2 pointer = PointerPosition(*this);
  TargetPosition = pointer;
  // The partner lit by the previous call is cleared before the new evaluation; otherwise a gear
  // the pointer has left would stay highlighted.
  ResetLastDisplayHighlight();
  Target at;
  lastResult = Evaluate(*this, pointer, at);
  auto [gear, peg, deadzone, sell] = at;
  if (lastResult == Result::Sell) {
    sell->SetHoveringStatus(true);
    // Returns before the line that switches hovering off, which would undo the status just set.
    return;
  }
  if (GearSellingController* area = GearSellingController::Instance()) area->SetHoveringStatus(false);
  switch (lastResult) {
    case Result::Place:
      if (peg) TargetRotation = peg->DefaultRotation();
      break;
    case Result::Swap:
      // The peg is null when the pointer hit the other gear's own collider. The rotation then
      // comes from that gear, which GetPlacementResult sets for every Swap.
      TargetRotation = peg ? peg->DefaultRotation() : gear->TargetRotation;
      break;
    case Result::Merge:
      lastDisplay = gear;
      gear->SetMergeHighlight(true);
      SetMergeHighlight(true);
      break;
    default:
      break;
  }
}

// Ends the hold and carries out the drop. The selling area is reset before the early return, so it
// does not stay lit when the gear is frozen or locked at release.
void GearController::OnEndDrag() {
  DisableAutoMotion = false;
  if (GearSellingController* area = GearSellingController::Instance()) {
    area->SetHoveringStatus(false);
    area->HeldGearChanged(nullptr);
  }
  // A frozen gear stays held and tries again next frame; a lock has already let it go.
  if (IsFrozen() || !Moveable()) return;
  selected = false;
  if (GearGridController* board = GearGridController::Instance()) board->RemoveHighlighter(this);
  const engine::Vector2 pointer = PointerPosition(*this);
  if (GearStoreSlotBase* slot = SlotOf(*this))
    ReplaceToStoreSlot(*slot, pointer);
  else
    TargetPosition = pointer;
  ResetLastDisplayHighlight();
  Target at;
  // Evaluated again at the release point, because OnDrag keeps only the result and not the gear,
  // peg or area it found.
  lastResult = Evaluate(*this, pointer, at);
  auto [gear, peg, deadzone, sell] = at;
  switch (lastResult) {
    case Result::Error: {
      // Only a drop that would do nothing can count as a tap. With an ad button set, a hold
      // shorter than TapDuration starts the purchase and lets the board choose the place; a longer
      // one just turns the gear back to its holder's rotation.
      const bool tap = engine::Time::unscaledTime() - timeOfHoldStart < TapDuration;
      if (tap && RewardedADButtonForPurchase)
        (void)TryBuy(true);
      else if (currentGearHolder)
        TargetRotation = currentGearHolder->DefaultRotation();
      break;
    }
    case Result::Place:
      // TryBuy returns true at once for a gear that costs nothing, so gears already owned pass
      // through the same call as shop gears.
      if (TryBuy(false)) {
        // Must be read before Place, which moves the gear out of its slot: afterwards SlotOf would
        // no longer show that it came from the shop.
        const bool legendary = SlotOf(*this) && RarityOrder >= LEGEND_EFFECT_ORDER;
        Place(peg, deadzone);
        if (currentGearHolder && !SlotOf(*this)) Post(NotificationGameplay::GearPlaced);
        if (legendary) DoLegendaryScaleEffect();
      }
      break;
    case Result::Swap:
      if (TryBuy(false)) Swap(*gear);
      break;
    case Result::Merge:
      if (TryBuy(false)) {
        Merge(*gear);
        Post(NotificationGameplay::GearMerged);
      }
      break;
    case Result::Sell:
      // A gear with a price still on it has not been paid for, so it cannot be turned into coins.
      if (CurrentCost == 0) {
        HapticService::Play(HapticIntensity::Success);
        SellThis();
        sell->OnSell();
      }
      break;
  }
  OnSelectionStatusChanged.Invoke(this, false);
}

// Decides what a drop at this point would do, without doing it. The colliders under the point are
// asked in the order the physics query returns them, and the first that gives an answer wins; the
// nearest peg is tried only when none did. The out pointers name what the result acts on and
// matter only when it is not Error.
GearController::PlacementResult GearController::GetPlacementResult(engine::Vector2 worldPosition,
                                                                   GearController*& gear, GearPeg*& peg,
                                                                   GearDeadzone*& deadzone,
                                                                   GearSellingController*& sellingController) {
  gear = nullptr;
  peg = nullptr;
  deadzone = nullptr;
  sellingController = nullptr;
  if (!Moveable()) return Result::Error;
  // Merge before swap with a gear on a peg; a peg whose gear neither merges
  // nor swaps decides nothing and the next collider is asked.
  auto withGearOn = [&](GearController& other) {
    if (EvaluateMerge(*this, other)) return Result::Merge;
    if (EvaluateGearSwap(other, *this)) return Result::Swap;
    return Result::Error;
  };
  for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(worldPosition, BoardLayerMask)) {
    engine::GameObject& object = collider->GetGameObject();
    if (auto* other = object.GetComponent<GearController>(); other && other != this) {
      // Static is not checked for a merge on a gear hit directly, only for the swap below. Evolve
      // copies Static to the result, so a fixed gear stays fixed after merging.
      if (EvaluateMerge(*this, *other)) {
        gear = other;
        return Result::Merge;
      }
      if (!other->Static && EvaluateGearSwap(*other, *this)) {
        gear = other;
        return Result::Swap;
      }
    }
    if (auto* sell = object.GetComponent<GearSellingController>()) {
      sellingController = sell;
      return Result::Sell;
    }
    if (auto* cell = object.GetComponent<GearPeg>()) {
      GearController* held = cell->GearDisplay;
      // Three cases: another movable gear on the peg is merged or swapped with; an empty peg, or
      // the one this gear came from, accepts it unless locked; a peg with a Static gear gives no
      // answer.
      if (held && held != this && !held->Static) {
        if (const Result result = withGearOn(*held); result != Result::Error) {
          gear = held;
          peg = cell;
          return result;
        }
      } else if ((!held || held == this) && !cell->Locked) {
        peg = cell;
        return Result::Place;
      }
    }
    // Only a peg that decided is reported: a drop into the deadzone must not
    // also name a peg whose gear refused the drop.
    if (auto* area = object.GetComponent<GearDeadzone>()) {
      deadzone = area;
      return Result::Place;
    }
  }
  // Reached when the point lies over nothing that decided, such as a gap between pegs. The board
  // then snaps the drop to its nearest peg, and here a refusal is final because no other candidate
  // follows.
  GearGridController* board = GearGridController::Instance();
  GearPeg* nearest = nullptr;
  if (!board || !board->TryGetNearestPeg(worldPosition, nearest)) return Result::Error;
  peg = nearest;
  GearController* held = nearest->GearDisplay;
  if (held && held != this) {
    if (held->Static) return Result::Error;
    gear = held;
    return withGearOn(*held);
  }
  return nearest->Locked ? Result::Error : Result::Place;
}

// Both gears must share the same id and the same dynamic class, and the target must have a gear to
// evolve into, which rules out the last one of a chain. Gears lying in a store slot are never
// merge targets, even when free.
bool GearController::EvaluateMerge(const GearController& dragged, const GearController& target) {
  // A gear still for sale cannot be merged into (the dragged one may be).
  if (target.CurrentCost >= 1) return false;
  if (!dragged.Mergeable() || !target.Mergeable() || dragged.IsFrozen() || target.IsFrozen()) return false;
  if (SlotOf(target)) return false;
  if (dragged.ScriptableGearId != target.ScriptableGearId || target.EvolveGear.empty()) return false;
  return typeid(dragged) == typeid(target);
}

// Both gears need a holder that takes part in swaps, since Swap exchanges the holders; a gear
// without one has nothing to give. A locked peg on either side blocks the exchange.
bool GearController::EvaluateGearSwap(const GearController& target, const GearController& dragged) {
  if (OnLockedPeg(target) || OnLockedPeg(dragged)) return false;
  if (target.IsFrozen() || dragged.IsFrozen() || !target.Moveable() || !dragged.Moveable()) return false;
  return target.currentGearHolder && dragged.currentGearHolder && target.currentGearHolder->CanBeUsedInSwaps() &&
         dragged.currentGearHolder->CanBeUsedInSwaps();
}

// Settles the price before a drop takes effect; false means the caller must not go on. The ways to
// pay are tried in order: the ad button, then gems if GemCost is at least 1, otherwise coins or
// their diamond replacement. For example, CurrentCost 30 with GemCost 0 and no button normally
// takes 30 coins, while GemCost 5 takes 5 diamonds and no coins. A price of 0 charges nothing and
// raises no purchase event.
bool GearController::TryBuy(bool placeAfterPurchase) {
  if (CurrentCost < 0) {
    // A negative price would pay the player for taking the gear.
    engine::Log::Error("Gear " + GetName() + " has an invalid price " + std::to_string(CurrentCost) +
                       "; it is not sold");
    FailPurchase();
    return false;
  }
  if (CurrentCost > 0) {
    if (IRewardedVideoButton* button = RewardedADButtonForPurchase) {
      // Remembered now because the drop may move the gear off its slot before the ad reports back;
      // RewardedADCompleted needs the slot to return it.
      preADGearHolder = SlotOf(*this);
      rewardedSubscription = button->OnRewardedADCompleted.Subscribe([this](bool success) {
        RewardedADCompleted(success);
      });
      // True here means that the ad was shown, not that the reward was earned. The drop goes
      // ahead, and RewardedADCompleted later confirms or reverses it.
      if (!button->TryShowRewardedVideo(ScriptableGearId)) return false;
    } else if (GemCost < 1) {
      const auto& sinks = RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>();
      // With the alternative enabled, an ad gear that has no button is paid for with diamonds at
      // the configured shop price, and its coin price is not used.
      if (IsRVGear && sinks.Enable) {
        if (!BoardDiamonds::TrySpend(sinks.PurchaseShopPrice, TransactionLocation::ABPurchaseShop)) {
          BoardDiamonds::OnGemShopRequested().Invoke();
          FailPurchase();
          return false;
        }
        IsRVGear = false;
      } else {
        GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
        if (!stats || !stats->TrySpendCoins(CurrentCost)) {
          FailPurchase();
          return false;
        }
      }
      // Cleared before the event, so listeners see an owned gear and a second TryBuy charges
      // nothing.
      CurrentCost = 0;
      OnPurchased.Invoke(this);
    } else {
      if (!BoardDiamonds::TrySpend(GemCost, TransactionLocation::PurchaseShopBuyOne)) return false;
      GemCost = 0;
      // Paid in full: a coin price left behind would be charged by a later purchase.
      CurrentCost = 0;
      OnPurchased.Invoke(this);
    }
  }
  if (placeAfterPurchase)
    if (GearGridController* board = GearGridController::Instance()) (void)board->TryPlaceGearRandomly(this, true);
  return true;
}

void GearController::FailPurchase() {
  if (currentGearHolder) TargetRotation = currentGearHolder->DefaultRotation();
  OnFailedPurchased.Invoke(this);
}

// Finishes the purchase TryBuy began. Success clears the price and empties the slot. Failure takes
// the gear back: to its old slot if that still exists and the store is open, otherwise by
// destroying it, so an unpaid gear never stays on the board.
void GearController::RewardedADCompleted(bool success) {
  rewardedSubscription.Reset();
  RewardedADButtonForPurchase = nullptr;
  // Copied out before the reference is cleared; both outcomes below still need the slot.
  GearStoreSlotBase* slot = preADGearHolder.Get();
  preADGearHolder.Reset();
  if (success) {
    if (slot) slot->SetStatusToNull();
    CurrentCost = 0;
    return;
  }
  GameStateManager* states = GameStateManager::Instance();
  if (slot && states && states->CurrentGameState() == GameState::Store) {
    SetCurrentGearHolder(slot);
    JumpToPosition();
    slot->SetRVStatus(true);
    return;
  }
  DestroyGear();
}

// The peg wins if both are given. The cast gives the two unrelated pointer types a common one,
// which the conditional needs.
void GearController::Place(GearPeg* peg, GearDeadzone* deadzone) {
  IGearHolder* target = peg ? static_cast<IGearHolder*>(peg) : deadzone;
  if (!target) return;
  HapticService::Play(HapticIntensity::Success);
  // Dropping a gear back on its own peg leaves and re-enters it.
  SetCurrentGearHolder(target);
}

void GearController::Swap(GearController& gear) {
  // Saved first, because the next call overwrites the other gear's holder.
  IGearHolder* theirs = gear.currentGearHolder;
  gear.SetCurrentGearHolder(currentGearHolder);
  SetCurrentGearHolder(theirs);
}

// The gear on the board evolves in place and the dragged one is used up. The dragged gear leaves
// its holder before it is destroyed, as holders such as GearDeadzone keep plain pointers to their
// gears.
void GearController::Merge(GearController& gear) {
  HapticService::Play(HapticIntensity::Success);
  GearController* newGear = gear.Evolve();
  if (auto* pools = Tallowmere::Managers::ResourceManager::Instance())
    pools->SpawnFromPool("Merge", GetTransform().Position(), nullptr);
  SetCurrentGearHolder(nullptr);
  DestroyGear();
  OnMerge(newGear, this, &gear);
}

// Does nothing at this level. The first argument is whatever Evolve returned and may be null.
void GearController::OnMerge(GearController*, GearController*, GearController*) {}

// Builds the next gear at this one's place, hands over its state and destroys this one. Both the
// template and the created object are checked first, so every null return leaves this gear as it
// was.
GearController* GearController::Evolve() {
  if (EvolveGear.empty()) return nullptr;
  const engine::Prefab* prefab = engine::Templates::Find(EvolveGear);
  if (!prefab) {
    engine::Log::Error("Gear " + GetName() + " evolves into a missing template: " + EvolveGear);
    return nullptr;
  }
  auto* made = engine::Instantiate<GearController>(*prefab);
  if (!made) {
    engine::Log::Error("The merge result " + EvolveGear + " is not a gear");
    return nullptr;
  }
  // The merge result has the board gear's power, not the sum of both.
  made->SetPower(power);
  made->GetTransform().SetPosition(GetTransform().Position());
  made->GetTransform().SetLocalEulerAngles(GetTransform().LocalEulerAngles());
  made->rotationValue = rotationValue;
  made->TargetRotation = TargetRotation;
  made->Static = Static;
  made->RestingPosition = RestingPosition;
  made->TargetSize = TargetSize;
  made->SetTrackingTransform(trackingTransform.Get());
  // Set before the holder: GearDeadzone::AddGear computes the resting spot from TargetPosition.
  made->TargetPosition = TargetPosition;
  made->SetCurrentGearHolder(currentGearHolder);
  // The gear's own blocker (a heavy gear's) is not handed on: nothing would
  // ever lift it from the result.
  for (const void* owner : allRotationBlockers)
    if (owner != this) made->AddRotationBlocker(owner);
  made->allFreezeEnforcers.insert(made->allFreezeEnforcers.end(), allFreezeEnforcers.begin(),
                                  allFreezeEnforcers.end());
  // Dropped before the copy, so temporary locks do not pass to the new gear, while the remaining
  // ones keep their owners and can be lifted by them.
  RemoveTempLocks();
  for (const auto& [owner, type] : allLocks) made->AddLock(owner, type, false, true);
  DestroyGear();
  return made;
}

// A Static gear is left alone. The coins appear where the gear stood, so its position is read
// before it is destroyed.
void GearController::SellThis() {
  if (Static) return;
  SetCurrentGearHolder(nullptr);
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) {
    const engine::Vector3 at = GetTransform().Position();
    stats->CollectCoins({at.x, at.y}, SellValue());
  }
  DestroyGear();
}

void GearController::DestroyGear() {
  // Raised before the engine is asked to destroy the object, so anything that request triggers
  // already sees the gear as gone.
  Destroyed = true;
  engine::Object::Destroy(&GetGameObject());
}

void GearController::ReplaceToStoreSlot(GearStoreSlotBase& slot, engine::Vector2 targetPos) {
  // The gear glides back by its own motion; for 0.2 s it is drawn above the
  // slots, then returns under its slot unless the drop took it out.
  engine::Transform* slotParent = slot.GetTransform().Parent();
  GetTransform().SetParent(slotParent, true);
  GetTransform().SetAsLastSibling();
  engine::Ref<GearController> self = this;
  engine::Ref<GearStoreSlotBase> home = &slot;
  // Both references are tested when the delay ends, since gear or slot may be gone by then. The
  // gear goes back under the slot only if it still belongs there and nothing else has given it a
  // new parent.
  engine::Tweens::DelayedCall(0.2f, [self, home, slotParent, targetPos] {
    if (!self) return;
    self->TargetPosition = targetPos;
    if (home && self->CurrentGearHolder() == home.Get() && self->GetTransform().Parent() == slotParent)
      self->GetTransform().SetParent(&home->GetTransform(), true);
  }, false).SetLink(&GetGameObject());
}

// Called before every evaluation in OnDrag and OnEndDrag, which keeps the highlight to one pair at
// a time.
void GearController::ResetLastDisplayHighlight() {
  if (GearController* partner = lastDisplay.Get()) {
    partner->SetMergeHighlight(false);
    SetMergeHighlight(false);
  }
  lastDisplay.Reset();
}

// Grows the gear and shrinks it back to TargetScale, so the effect leaves its size unchanged.
void GearController::DoLegendaryScaleEffect() {
  engine::Transform& scaler = GetTransform();
  const float scale = TargetScale;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // The lock is owned by the effect: the gear cannot be picked up while it plays.
  const void* owner = &legendaryEffectOwner;
  AddLock(owner, LockType::CompleteFreeze, false, false);
  scaleEffectRunning = true;
  engine::Ref<GearController> self = this;
  sequence.Append(engine::DOScale(scaler, scale * LEGENDARY_SCALE_UP_MULTIPLIER, LEGENDARY_SCALE_UP_DURATION)
                      .SetEase(engine::Ease::OutExpo))
      .Append(engine::DOScale(scaler, scale, LEGENDARY_SCALE_DOWN_DURATION).SetEase(engine::Ease::InExpo));
  // The lock is released when the sequence is killed, and the reference is tested because the gear
  // may already be destroyed at that moment.
  sequence.OnKill([self, owner] {
    if (!self) return;
    self->scaleEffectRunning = false;
    self->RemoveLock(owner);
  });
  sequence.SetLink(&GetGameObject());
}
