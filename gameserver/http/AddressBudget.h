#pragma once
// A budget that every client shares (connections, bytes of bodies, answers or
// headers in flight), of which one client address may hold only a share: a
// client that fills its own share with slow or idle connections leaves the
// rest to everyone else. An address given as empty (a trusted proxy, which
// speaks for many clients) counts only against the whole.
#include <cstddef>
#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

class AddressBudget {
 public:
  AddressBudget(size_t total, size_t perAddress) : total_(total), perAddress_(perAddress) {}

  enum class Outcome { Taken, AddressFull, Full };
  // Takes `amount` for `address`, or nothing and says which limit refused it.
  [[nodiscard]] Outcome Reserve(const std::string& address, size_t amount);
  // As Reserve, but past the whole when the address's share allows: for a
  // connection admitted while an idle one is being closed to make room.
  [[nodiscard]] bool ReserveOverFull(const std::string& address, size_t amount);
  void Release(const std::string& address, size_t amount);

 private:
  Outcome Take(const std::string& address, size_t amount, bool overFull);

  const size_t total_;
  const size_t perAddress_;
  std::mutex mutex_;
  size_t held_ = 0;
  std::unordered_map<std::string, size_t> byAddress_;  // only addresses that hold something
};

// What one holder (a connection's header, body or answer) holds of a budget,
// for one address, given back when the hold is released or goes.
class BudgetHold {
 public:
  BudgetHold() = default;
  ~BudgetHold() { Release(); }
  BudgetHold(BudgetHold&& other) noexcept;
  BudgetHold& operator=(BudgetHold&& other) noexcept;

  // Holds `amount` of `budget` for `address`, taking what is missing or giving
  // back what is over; false, and nothing changed, when what is missing does
  // not fit. A hold that holds something already keeps its budget and address.
  [[nodiscard]] bool Resize(AddressBudget& budget, const std::string& address, size_t amount);
  void Release();
  size_t Amount() const { return amount_; }

 private:
  AddressBudget* budget_ = nullptr;
  std::string address_;
  size_t amount_ = 0;
};

}  // namespace gameserver
