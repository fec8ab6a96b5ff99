/*
 * Covers pegs with a lock until the player pays. InformationReceived parses the price, attaches
 * the blocker to its peg and locks; Update follows taps, which lead to TryBuy, and refreshes
 * whether the price is affordable. TryBuy takes the coins and calls Unlock, which frees the pegs
 * and schedules the object's destruction. Once _hasPurchased is set, neither buying nor unlocking
 * happens again.
 */
#include "game/battle/board/CoinBlockerController.h"

#include <algorithm>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/flow/GameStateManager.h"

void CoinBlockerController::Awake() {
  for (engine::Collider2D* collider : GetGameObject().GetComponentsInChildren<engine::Collider2D>(true))
    _colliders.emplace_back(collider);
}

void CoinBlockerController::InformationReceived(const std::vector<std::string>& information, GearPeg* peg) {
  int32_t cost = 0;
  // A negative price would pay the player for opening the cover.
  if (!peg || information.size() != 1 || !GearInformation::TryParseInt(information[0], cost) || cost < 0) {
    GearInformation::RejectOnBoard(*this, information, "Expected 1 Value!");
    return;
  }
  attachedPeg = peg;
  _cost = cost;
  _costText = std::to_string(cost) + "<sprite=0>";
  GetTransform().SetParent(&peg->GetTransform(), false);
  GetTransform().SetPosition(peg->GetTransform().Position());
  Lock();
}

// Worked out afresh for both Lock and Unlock, so the peg's grid index and the offsets must stay
// the same in between, or the pegs unlocked would not be the ones locked. With the own peg at (2,
// 3), offset (1, 0) adds the peg at (3, 3). A peg without a grid index yields only itself.
std::vector<GearPeg*> CoinBlockerController::CoveredPegs() const {
  std::vector<GearPeg*> pegs;
  GearPeg* own = attachedPeg.Get();
  GearGridController* board = GearGridController::Instance();
  Vector2Int at;
  if (!own) return pegs;
  pegs.push_back(own);
  if (!board || !board->TryGetIndexFromPeg(own, at)) return pegs;
  for (Vector2Int offset : _allBlockerOffsets)
    if (GearPeg* peg = board->PegAt(at.x + offset.x, at.y + offset.y)) pegs.push_back(peg);
  return pegs;
}

void CoinBlockerController::Lock() {
  for (GearPeg* peg : CoveredPegs()) peg->AddPegLock(this);
}

void CoinBlockerController::Unlock() {
  if (_hasPurchased) return;
  // Set before the rest, as the object lives on for 5 s and a further tap in that time must not
  // charge again.
  _hasPurchased = true;
  for (GearPeg* peg : CoveredPegs()) peg->RemovePegLock(this);
  for (const auto& collider : _colliders)
    if (collider) collider->SetEnabled(false);
  buyPlayed = true;
  // Long enough for the opening to play.
  engine::Object::Destroy(&GetGameObject(), 5);
}

void CoinBlockerController::TryBuy() {
  IBoardBattleContext* context = GearGridController::CurrentBattleContext();
  if (_hasPurchased || !context) return;
  if (context->Coins() < _cost) {
    ++bounces;
    return;
  }
  context->AddCoins(-static_cast<int64_t>(_cost));
  Unlock();
}

void CoinBlockerController::RefreshAvailability(int32_t coins) { affordable = coins >= _cost; }

bool CoinBlockerController::CheckClick(engine::Vector2 point) const { return BoardTap::Hits(_colliders, point); }

bool CoinBlockerController::TapsAllowed() const {
  const GameStateManager* states = GameStateManager::Instance();
  const GearInputController* input = GearInputController::Instance();
  return !_hasPurchased && states && states->CurrentGameState() == GameStateManager::GameState::Store && input &&
         !input->IsBlocked();
}

void CoinBlockerController::Update() {
  tap.FollowInput();
  // Clamped before narrowing, so a balance above the int32 range still counts as enough instead of
  // wrapping to a negative one.
  if (IBoardBattleContext* context = GearGridController::CurrentBattleContext())
    RefreshAvailability(static_cast<int32_t>(std::clamp<int64_t>(context->Coins(), INT32_MIN, INT32_MAX)));
}
