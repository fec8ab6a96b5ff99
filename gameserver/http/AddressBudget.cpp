/*
 * Counts what is held in total and by each address under one mutex, so checking a limit and taking
 * from it are a single step. BudgetHold sits on top and remembers one holder's amount, so that
 * exactly this is given back; the budget must outlive its holds.
 */
#include "gameserver/http/AddressBudget.h"

#include <utility>

namespace gameserver {

AddressBudget::Outcome AddressBudget::Take(const std::string& address, size_t amount, bool overFull) {
  std::lock_guard lock(mutex_);
  // ReserveOverFull can push held_ past total_; the clamp then makes the room zero instead of
  // letting the unsigned subtraction wrap.
  if (!overFull && amount > total_ - std::min(held_, total_)) return Outcome::Full;
  if (!address.empty()) {
    auto [entry, added] = byAddress_.try_emplace(address, 0);
    if (amount > perAddress_ - entry->second) {
      // A refused newcomer must not leave an empty entry behind.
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

// Amount and address must match an earlier take, or the unsigned counts would wrap.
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

BudgetHold::BudgetHold(BudgetHold&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), address_(std::move(other.address_)),
      amount_(std::exchange(other.amount_, 0)) {}

BudgetHold& BudgetHold::operator=(BudgetHold&& other) noexcept {
  if (this != &other) {
    // Gives back the old holding before its record is overwritten.
    Release();
    budget_ = std::exchange(other.budget_, nullptr);
    address_ = std::move(other.address_);
    amount_ = std::exchange(other.amount_, 0);
  }
  return *this;
}

bool BudgetHold::Resize(AddressBudget& budget, const std::string& address, size_t amount) {
  if (amount_ == 0) {
    budget_ = &budget;
    address_ = address;
  }
  // Only the difference moves: going from 100 to 150 reserves 50.
  if (amount > amount_) {
    if (budget_->Reserve(address_, amount - amount_) != AddressBudget::Outcome::Taken) return false;
  } else {
    budget_->Release(address_, amount_ - amount);
  }
  amount_ = amount;
  return true;
}

void BudgetHold::Release() {
  if (amount_ > 0) budget_->Release(address_, amount_);
  amount_ = 0;
}

}  // namespace gameserver
