#include "gameserver/http/AddressBudget.h"

namespace gameserver {

AddressBudget::Outcome AddressBudget::Take(const std::string& address, size_t amount, bool overFull) {
  std::lock_guard lock(mutex_);
  if (!overFull && amount > total_ - std::min(held_, total_)) return Outcome::Full;
  if (!address.empty()) {
    auto [entry, added] = byAddress_.try_emplace(address, 0);
    if (amount > perAddress_ - entry->second) {
      if (added) byAddress_.erase(entry);
      return Outcome::AddressFull;
    }
    entry->second += amount;
  }
  held_ += amount;
  return Outcome::Taken;
}

AddressBudget::Outcome AddressBudget::Reserve(const std::string& address, size_t amount) {
  return Take(address, amount, false);
}

bool AddressBudget::ReserveOverFull(const std::string& address, size_t amount) {
  return Take(address, amount, true) == Outcome::Taken;
}

void AddressBudget::Release(const std::string& address, size_t amount) {
  if (amount == 0) return;
  std::lock_guard lock(mutex_);
  held_ -= amount;
  if (address.empty()) return;
  auto entry = byAddress_.find(address);
  if (entry == byAddress_.end()) return;
  entry->second -= amount;
  if (entry->second == 0) byAddress_.erase(entry);
}

}  // namespace gameserver
