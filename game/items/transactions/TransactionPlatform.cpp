#include "game/items/transactions/TransactionPlatform.h"

namespace TransactionPlatform {
namespace {
ITransactionPlatform* current = nullptr;
}  // namespace

ITransactionPlatform* Current() { return current; }
void Install(ITransactionPlatform* platform) { current = platform; }

engine::Event<PurchaseConclusion&>& PurchaseConcluded() {
  static engine::Event<PurchaseConclusion&> concluded;
  return concluded;
}

}  // namespace TransactionPlatform
