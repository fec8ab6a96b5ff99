#pragma once
// A fixed number of open connections shared by the request workers. A worker
// leases one for the length of a request step and gives it back on scope exit;
// when all are leased the next worker waits. A worker gets the connection it
// gave back last when that one is idle, else the one given back most recently.
// A connection that reports itself broken is dropped and reopened on the next lease.
//
// Write transactions go through `Write`. On SQLite, where one writer at a time
// commits and every commit waits for the disk, writers that arrive while a
// commit is in flight share the next one (group commit): the first of them
// runs every queued write on its own connection, each in a savepoint of its
// own, commits once, and only then are they all answered. A write refused by
// its own check (a version that is not current) or failing alone rolls back to
// its savepoint and leaves the others of its group alone; a write sees the
// writes of the group before it, exactly as if they had committed one by one.
// A commit that fails fails every write of its group: nothing of it was kept.
// PostgreSQL commits concurrent transactions well by itself: each write there
// is a transaction of its own.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "gameserver/storage/Database.h"

namespace gameserver {

class ConnectionPool {
 public:
  ConnectionPool(std::unique_ptr<Database> database, size_t size);

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    ~Lease();
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<Connection> connection_;
  };

  Lease Acquire();
  Dialect Kind() const { return database_->Kind(); }

  // Runs `work` in a write transaction: kept when it returns true, undone when
  // it returns false or throws (the exception reaches the caller). Returns
  // only once the write is durable or undone. `work` may run on another
  // thread, while the caller waits, and must not call the pool itself. The
  // caller must hold no lease: the writer that runs the group needs one.
  bool Write(const std::function<bool(Connection&)>& work);

  // Writes queued for the next group commit (SQLite), for tests that build a group.
  size_t QueuedWrites();

 private:
  struct QueuedWrite {
    const std::function<bool(Connection&)>* work;
    bool kept = false;
    std::exception_ptr error;
    bool done = false;
  };

  void Release(std::unique_ptr<Connection> connection);
  void CommitGroup(const std::vector<QueuedWrite*>& group);

  std::unique_ptr<Database> database_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t free_slots_;  // connections that may still be opened

  std::mutex writeMutex_;
  std::condition_variable groupDone_;
  std::vector<QueuedWrite*> queuedWrites_;  // the next group, in arrival order
  bool committing_ = false;                  // a group is running or committing
};

}  // namespace gameserver
