#pragma once
// The smallest gem pack that covers a target amount: among the packs whose
// result grants a claim amount, the first with the smallest amount that is at
// least the target. Amounts compare as 64-bit floats; a pack of int32's
// largest value is never chosen (it is the starting bound).
#include <cstdint>
#include <optional>
#include <vector>

namespace GemPackChoice {

// `claimAmount(pack)` gives the pack's claim amount, or nothing when its
// result is no claim.
template <class Pack, class ClaimAmount>
const Pack* ClosestUpper(const std::vector<const Pack*>& packs, double targetAmount, ClaimAmount claimAmount) {
  const Pack* choice = nullptr;
  double bound = 2147483647.0;
  for (const Pack* pack : packs) {
    if (!pack) continue;
    std::optional<int32_t> amount = claimAmount(*pack);
    if (!amount) continue;
    double value = static_cast<double>(*amount);
    if (value >= targetAmount && value < bound) {
      choice = pack;
      bound = value;
    }
  }
  return choice;
}

}  // namespace GemPackChoice
