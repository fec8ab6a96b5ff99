#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "gameserver/storage/ConnectionPool.h"

namespace gameserver::testing {
namespace {

namespace fs = std::filesystem;

// A connection this thread used last still holds its statements and pages in
// the caches of this thread's core: the pool gives it back to this thread first.
TEST(ConnectionPool, AThreadGetsBackTheConnectionItGaveBackLast) {
  char pattern[] = "/tmp/brassmoor-pool-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  {
    ConnectionPool pool(OpenSqlite(folder + "/test.db"), 2);
    std::optional<ConnectionPool::Lease> lease(pool.Acquire());
    const Connection* mine = &**lease;
    const Connection* other = nullptr;
    std::promise<void> taken, mineBack;
    std::thread second([&] {
      auto held = pool.Acquire();
      other = &*held;
      taken.set_value();
      mineBack.get_future().wait();
    });  // gives `other` back as it ends, after this thread gave back `mine`
    taken.get_future().wait();
    lease.reset();
    mineBack.set_value();
    second.join();
    ASSERT_NE(mine, other);
    // Both idle, `other` given back last: a thread that gave nothing back gets that one...
    const Connection* fresh = nullptr;
    std::thread([&] { fresh = &*pool.Acquire(); }).join();
    EXPECT_EQ(fresh, other);
    // ...and this thread its own, though `other` was given back after it.
    auto again = pool.Acquire();
    EXPECT_EQ(&*again, mine);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace gameserver::testing
