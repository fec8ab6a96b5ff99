#include "gameserver/storage/ConnectionPool.h"

#include <algorithm>

namespace gameserver {
namespace {

// The connection this thread gave back last. Taken again while it is idle, its
// statements, pages and buffers are still in the caches of the core this thread
// ran on, and a PostgreSQL backend keeps answering the same thread (measured:
// less CPU per read on both backends than taking whichever came back last).
// Only compared, never followed: the pool may have closed it since.
thread_local struct {
  const ConnectionPool* pool = nullptr;
  const Connection* connection = nullptr;
} lastReleased;

}  // namespace

ConnectionPool::ConnectionPool(std::unique_ptr<Database> database, size_t size)
    : database_(std::move(database)), free_slots_(size == 0 ? 1 : size) {}

ConnectionPool::Lease::~Lease() {
  if (connection_) pool_->Release(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::Acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [&] { return !idle_.empty() || free_slots_ > 0; });
  if (!idle_.empty()) {
    auto chosen = std::prev(idle_.end());
    if (lastReleased.pool == this) {
      auto own = std::find_if(idle_.begin(), idle_.end(), [](const auto& c) { return c.get() == lastReleased.connection; });
      if (own != idle_.end()) chosen = own;
    }
    auto connection = std::move(*chosen);
    idle_.erase(chosen);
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
  lastReleased = {this, connection.get()};
  std::lock_guard lock(mutex_);
  if (connection->Healthy()) idle_.push_back(std::move(connection));
  else ++free_slots_;
  available_.notify_one();
}

bool ConnectionPool::Write(const std::function<bool(Connection&)>& work) {
  if (Kind() != Dialect::Sqlite) {
    auto c = Acquire();
    Transaction tx(*c, true);
    if (!work(*c)) return false;
    tx.Commit();
    return true;
  }
  QueuedWrite mine{&work};
  std::unique_lock lock(writeMutex_);
  queuedWrites_.push_back(&mine);
  groupDone_.wait(lock, [&] { return mine.done || !committing_; });
  if (!mine.done) {
    // Nobody is committing: this writer runs everything queued so far, its own write first.
    committing_ = true;
    std::vector<QueuedWrite*> group;
    group.swap(queuedWrites_);
    lock.unlock();
    CommitGroup(group);
    lock.lock();
    for (auto* write : group) write->done = true;
    committing_ = false;
    groupDone_.notify_all();
  }
  if (mine.error) std::rethrow_exception(mine.error);
  return mine.kept;
}

void ConnectionPool::CommitGroup(const std::vector<QueuedWrite*>& group) {
  try {
    auto c = Acquire();
    Transaction tx(*c, true);
    for (auto* write : group) {
      c->Exec("SAVEPOINT queued_write");
      try {
        write->kept = (*write->work)(*c);
      } catch (...) {
        write->error = std::current_exception();
      }
      // Fails when the failure undid the whole transaction (disk full, I/O
      // error): then nothing of the group is left, and the catch below says so.
      if (!write->kept) c->Exec("ROLLBACK TO queued_write");
      c->Exec("RELEASE queued_write");
    }
    tx.Commit();
  } catch (...) {
    const auto failure = std::current_exception();
    for (auto* write : group) {
      write->kept = false;
      if (!write->error) write->error = failure;
    }
  }
}

size_t ConnectionPool::QueuedWrites() {
  std::lock_guard lock(writeMutex_);
  return queuedWrites_.size();
}

}  // namespace gameserver
