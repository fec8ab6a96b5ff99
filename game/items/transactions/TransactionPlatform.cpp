#include "game/items/transactions/TransactionPlatform.h"

#include "engine/loop/Player.h"

namespace TransactionPlatform {
namespace {
ITransactionPlatform* current = nullptr;
// The platform belongs to the context, which an engine reset destroys.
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
