#pragma once
// A fixed number of open connections shared by the request workers. A worker
// leases one for the length of a request step and gives it back on scope exit;
// when all are leased the next worker waits. A connection that reports itself
// broken is dropped and reopened on the next lease.
#include <condition_variable>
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

 private:
  void Release(std::unique_ptr<Connection> connection);

  std::unique_ptr<Database> database_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t free_slots_;  // connections that may still be opened
};

}  // namespace gameserver
