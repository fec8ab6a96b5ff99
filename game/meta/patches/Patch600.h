#pragma once
// The 6.0 conversion of a player from before 6.0.0: the three main currencies
// rescaled by the conversion table's row for the player's chapter and
// mission, the skill-tree purchases spread over the new tree, the old
// collection's gears granted at level 1 rank 1, and RollbackSave told what
// was done. A player who never played gets fresh records instead.
//
// Atomic: the table row, the gears and their rarities are all checked before
// anything changes, so a failure leaves every record as it was and the patch
// runs again at the next start.
#include <functional>
#include <string>

#include "game/meta/patches/Patch.h"
#include "game/data/records/TransactionLocation.h"

class Patch600 final : public Patch {
 public:
  // How often an offer pack was bought (the offer service's count).
  using ClaimedOffers = std::function<int32_t(OfferType)>;

  // `conversionTable`: the text of the conversion table.
  Patch600(std::string conversionTable, ClaimedOffers claimedOffers);

  std::string Name() const override { return "Patch600"; }
  // Never again once the player was migrated.
  bool CanApply(const GameVersion& gameVersion, const GameVersion& lastPatchedVersion) const override;
  void Apply() override;
  // Counts as compensated for this run only (nothing is saved), unless the
  // player was migrated and has yet to claim the compensation.
  void OnNotApplied() override;

 private:
  std::string _conversionTable;
  ClaimedOffers _claimedOffers;
};
