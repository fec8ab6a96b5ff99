#include "game/items/transactions/TransactionPlatform.h"

#include "engine/loop/Player.h"

namespace TransactionPlatform {
namespace {
ITransactionPlatform* current = nullptr;

// The platform belongs to the engine's world (a context owns it): a reset
// takes it with the world, so nothing asks a platform that is gone.
const bool resetHooked = [] {
  engine::AddResetHook([] { current = nullptr; });
  return true;
}();
}  // namespace

ITransactionPlatform* Current() { return current; }
void Install(ITransactionPlatform* platform) { current = platform; }

engine::Event<PurchaseConclusion&>& PurchaseConcluded() {
  static engine::Event<PurchaseConclusion&> concluded;
  return concluded;
}

}  // namespace TransactionPlatform
