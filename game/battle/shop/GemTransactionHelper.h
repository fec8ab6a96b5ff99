#pragma once
// Pays a gem gear's diamond price. Without enough diamonds nothing is spent
// and the gem-pack offer is requested instead.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/data/records/TransactionLocation.h"

class CurrencySO;

class GemTransactionHelper : public engine::Behaviour {
 public:
  const CurrencySO* gemCurrency = nullptr;
  TransactionLocation transactionLocation = TransactionLocation::None;
  int32_t defaultGemCost = 10;

  engine::Event<> PurchaseSuccessful;
  // Raised instead of paying when the balance is short: the gem-pack popup opens on it.
  engine::Event<> GemShopRequested;

  void PressBuyButton() { TryBuy(defaultGemCost); }
  bool TryBuy(int32_t cost);
};
