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
#include <atomic>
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
  // Posted by a job of this pool while no job waits, it runs next on the
  // posting thread, once the posting job has returned: that thread is the
  // first to be free, with its caches warm, and no other needs waking.
  void Post(std::function<void()> job);
  // True on a thread of this pool while no job waits for a thread and the pool
  // is not stopping: that thread may spend a moment on what is likely to come
  // next before it goes idle. Cheap enough to ask in a loop.
  bool CallerIsSpare() const;
  // The jobs running finish, the queued ones are dropped, the threads end.
  void Stop();

 private:
  struct Worker;
  void Run(Worker& worker);
  bool OnOwnThread() const;

  static thread_local Worker* calling_;  // the worker the calling thread is, of whichever pool; null on any other thread

  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;  // jobs no thread was free for, oldest first
  std::atomic<bool> queued_{false};          // `queue_` is not empty, or the pool is stopping: read without the lock
  std::vector<Worker*> idle_;                // the one that went idle last at the back
  std::vector<std::unique_ptr<Worker>> workers_;
  int spinning_ = 0;  // idle threads still awake
  bool stopping_ = false;
};

}  // namespace gameserver
