#include "gameserver/http/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include "engine/log/Log.h"

namespace gameserver {

namespace {

// How long an idle thread stays awake, and how many do at once: a bounded
// cost, and one that gives way (yield) to any other thread that can run.
constexpr auto kSpinTime = std::chrono::microseconds(50);
constexpr int kMaxSpinning = 2;

}  // namespace

struct WorkerPool::Worker {
  std::condition_variable wake;
  std::function<void()> job;       // handed over by Post while this worker is idle
  std::atomic<bool> handed{false};  // `job` is set: what a worker still awake looks at, without the lock
  std::function<void()> followUp;  // posted by the job this worker runs, to run after it
  const WorkerPool* pool = nullptr;
  std::thread thread;
};

thread_local WorkerPool::Worker* WorkerPool::calling_ = nullptr;

WorkerPool::WorkerPool(size_t threads) {
  for (size_t i = 0; i < (threads == 0 ? 1 : threads); ++i) workers_.push_back(std::make_unique<Worker>());
  for (auto& worker : workers_) worker->pool = this;
  for (auto& worker : workers_) worker->thread = std::thread([this, &w = *worker] { Run(w); });
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Post(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  if (OnOwnThread() && queue_.empty() && !calling_->followUp) {
    calling_->followUp = std::move(job);
    return;
  }
  if (idle_.empty()) {
    queue_.push_back(std::move(job));
    queued_.store(true, std::memory_order_relaxed);
    return;
  }
  Worker* worker = idle_.back();
  idle_.pop_back();
  worker->job = std::move(job);
  worker->handed.store(true, std::memory_order_release);
  lock.unlock();
  worker->wake.notify_one();
}

bool WorkerPool::OnOwnThread() const { return calling_ && calling_->pool == this; }

bool WorkerPool::CallerIsSpare() const { return OnOwnThread() && !queued_.load(std::memory_order_relaxed); }

void WorkerPool::Run(Worker& worker) {
  calling_ = &worker;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    std::function<void()> job;
    if (worker.followUp) {
      job = std::exchange(worker.followUp, nullptr);
    } else if (!queue_.empty()) {
      job = std::move(queue_.front());
      queue_.pop_front();
      queued_.store(!queue_.empty(), std::memory_order_relaxed);
    } else {
      idle_.push_back(&worker);
      if (spinning_ < kMaxSpinning) {
        ++spinning_;
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kSpinTime;
        while (!worker.handed.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
          std::this_thread::yield();
        lock.lock();
        --spinning_;
      }
      worker.wake.wait(lock, [&] { return worker.job || stopping_; });
      if (stopping_) break;
      job = std::exchange(worker.job, nullptr);
      worker.handed.store(false, std::memory_order_relaxed);
    }
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("request worker: ") + e.what());
    }
    job = nullptr;  // what the job holds goes before the lock is taken again
    lock.lock();
  }
}

void WorkerPool::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    queued_.store(true, std::memory_order_relaxed);  // no thread is spare any more
    dropped.swap(queue_);
    idle_.clear();
  }
  for (auto& worker : workers_) worker->wake.notify_one();
  for (auto& worker : workers_) worker->thread.join();
  for (auto& worker : workers_) {  // handed over or followed up, never run
    worker->job = nullptr;
    worker->followUp = nullptr;
  }
}

}  // namespace gameserver
