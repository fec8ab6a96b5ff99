#pragma once
// A step of the main menu's entry sequence: a pack that may show itself
// opens its popup, and the sequence goes on when the player closes it.
// Anything else ends the step at once.
#include "game/core/sequences/SequenceItem.h"
#include "game/data/records/TransactionLocation.h"

class OfferSequenceItem final : public SequenceItem {
 public:
  OfferSequenceItem(std::string name, OfferType offerType) : SequenceItem(std::move(name)), _offerType(offerType) {}

  OfferType Type() const { return _offerType; }
  // A failure (the pack has no popup, the sequence was cancelled) is logged and fails the step.
  engine::Task<> StartAsync() override;

 private:
  OfferType _offerType;
};
