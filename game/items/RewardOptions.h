#pragma once
// Overrides that travel with a claim and with each granted reward: the rarity
// of the granted item, the icon shown for it, the rank of a granted gear.
// Options are small immutable values, so a list of them is copied freely.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class RaritySO;

struct RarityOption {
  const RaritySO* Rarity = nullptr;
  bool operator==(const RarityOption&) const = default;
};
struct IconOption {
  std::string Icon;
  bool operator==(const IconOption&) const = default;
};
struct RankOption {
  int32_t Rank = 0;
  bool operator==(const RankOption&) const = default;
};

using IRewardOption = std::variant<RarityOption, IconOption, RankOption>;
using RewardOptionList = std::vector<IRewardOption>;

namespace RewardOptions {
inline IRewardOption Rarity(const RaritySO* rarity) { return RarityOption{rarity}; }
// Through the catalogue's rarity list: a negative index gives no rarity.
IRewardOption Rarity(int32_t index);
inline IRewardOption Icon(std::string icon) { return IconOption{std::move(icon)}; }
inline IRewardOption Rank(int32_t rank) { return RankOption{rank}; }
}  // namespace RewardOptions

namespace RewardOptionsExtension {
// The first option of type T. A rarity option without a rarity counts as
// absent: it would otherwise hide a later one that names a rarity.
template <class T>
bool TryGetOption(const RewardOptionList& options, T& out) {
  out = T{};
  for (const IRewardOption& option : options) {
    const T* found = std::get_if<T>(&option);
    if (!found) continue;
    if constexpr (std::is_same_v<T, RarityOption>) {
      if (!found->Rarity) continue;
    }
    out = *found;
    return true;
  }
  return false;
}
}  // namespace RewardOptionsExtension
