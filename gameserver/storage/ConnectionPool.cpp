#include "gameserver/storage/ConnectionPool.h"

namespace gameserver {

ConnectionPool::ConnectionPool(std::unique_ptr<Database> database, size_t size)
    : database_(std::move(database)), free_slots_(size == 0 ? 1 : size) {}

ConnectionPool::Lease::~Lease() {
  if (connection_) pool_->Release(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::Acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [&] { return !idle_.empty() || free_slots_ > 0; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
  }
  --free_slots_;
  lock.unlock();
  try {
    return Lease(*this, database_->Open());
  } catch (...) {
    std::lock_guard relock(mutex_);
    ++free_slots_;
    available_.notify_one();
    throw;
  }
}

void ConnectionPool::Release(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  if (connection->Healthy()) idle_.push_back(std::move(connection));
  else ++free_slots_;
  available_.notify_one();
}

}  // namespace gameserver
