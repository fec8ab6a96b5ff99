#pragma once
// A fixed number of threads that run posted jobs, for the request handlers.
// The thread that went idle last takes the next job, and each idle thread
// waits on a condition of its own, so a post wakes exactly that one thread.
// Under light load one thread then serves request after request with its
// caches warm; a pool whose threads all wait on one condition wakes them in
// turn, and each request met cold caches and a contended wake-up. A thread
// that runs out of work stays awake for a moment before it sleeps (a few at
// most), so the next request, which usually comes within that moment, finds it
// running: waking a sleeping thread cost a short request most of its time.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace gameserver {

class WorkerPool {
 public:
  explicit WorkerPool(size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs `job` on a thread of the pool; queued while all are busy. A job that
  // throws is logged and the thread goes on. Dropped once the pool stops.
  void Post(std::function<void()> job);
  // The jobs running finish, the queued ones are dropped, the threads end.
  void Stop();

 private:
  struct Worker;
  void Run(Worker& worker);

  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;  // jobs no thread was free for, oldest first
  std::vector<Worker*> idle_;                // the one that went idle last at the back
  std::vector<std::unique_ptr<Worker>> workers_;
  int spinning_ = 0;  // idle threads still awake
  bool stopping_ = false;
};

}  // namespace gameserver
