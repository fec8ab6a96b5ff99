// The request workers: bounded, queueing, surviving a failing job, and
// stopping without running what is still queued.
#include "gameserver/http/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);  // generous: only a broken pool waits this long

// Jobs that count themselves and can be held at a gate until the test opens it.
class Jobs {
 public:
  std::function<void()> Held() {
    return [this] {
      std::unique_lock lock(mutex_);
      ++started_;
      changed_.notify_all();
      changed_.wait(lock, [&] { return open_; });
      ++finished_;
      changed_.notify_all();
    };
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool WaitFor(int started, int finished) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return started_ >= started && finished_ >= finished; });
  }
  int Started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int started_ = 0, finished_ = 0;
};

TEST(WorkerPool, RunsAtMostItsThreadsAtOnceAndQueuesTheRest) {
  Jobs jobs;
  WorkerPool pool(3);
  for (int i = 0; i < 5; ++i) pool.Post(jobs.Held());
  ASSERT_TRUE(jobs.WaitFor(3, 0));
  EXPECT_EQ(jobs.Started(), 3);  // every thread is held, so the other two wait in the queue
  jobs.Open();
  EXPECT_TRUE(jobs.WaitFor(5, 5));
}

TEST(WorkerPool, AFailingJobLeavesItsThreadServing) {
  Jobs jobs;
  jobs.Open();
  WorkerPool pool(1);
  pool.Post([] { throw std::runtime_error("a handler failed"); });
  pool.Post(jobs.Held());
  EXPECT_TRUE(jobs.WaitFor(1, 1));
}

TEST(WorkerPool, StopWaitsForRunningJobsAndDropsQueuedOnes) {
  Jobs jobs;
  WorkerPool pool(1);
  pool.Post(jobs.Held());
  ASSERT_TRUE(jobs.WaitFor(1, 0));
  std::atomic<int> queuedRan{0};
  auto queued = [&queuedRan] { ++queuedRan; };
  pool.Post(queued);  // the only thread is held: this one waits in the queue
  std::thread stopper([&] { pool.Stop(); });
  // A pool that has begun to stop drops a job at once instead of keeping it;
  // until then each probe waits in the queue behind the held job.
  bool stopping = false;
  for (auto giveUp = std::chrono::steady_clock::now() + kPatience; !stopping && std::chrono::steady_clock::now() < giveUp;) {
    auto probe = std::make_shared<int>(0);
    std::weak_ptr<int> kept = probe;
    pool.Post([probe, queued] { queued(); });
    probe.reset();
    stopping = kept.expired();
  }
  ASSERT_TRUE(stopping);
  jobs.Open();
  stopper.join();
  EXPECT_TRUE(jobs.WaitFor(1, 1));  // the running job finished
  EXPECT_EQ(queuedRan, 0);          // none of those queued behind it ran
}

// What the jobs of a test say, in the order they say it.
class Notes {
 public:
  void Add(const std::string& note) {
    std::lock_guard lock(mutex_);
    notes_.push_back(note);
    changed_.notify_all();
  }
  std::vector<std::string> WaitFor(size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kPatience, [&] { return notes_.size() >= count; });
    return notes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> notes_;
};

// A job that posts another while nothing waits hands it to its own thread,
// which runs it once the posting job returns: no other thread is woken. Such
// a thread is spare, and may spend a moment on what comes next.
TEST(WorkerPool, AJobPostedByAJobWhileNothingWaitsRunsNextOnTheSameThread) {
  WorkerPool pool(2);
  Notes notes;
  std::thread::id poster, follower;
  bool spare = false;
  pool.Post([&] {
    poster = std::this_thread::get_id();
    spare = pool.CallerIsSpare();
    pool.Post([&] {
      follower = std::this_thread::get_id();
      notes.Add("posted");
    });
    notes.Add("poster returns");
  });
  EXPECT_EQ(notes.WaitFor(2), (std::vector<std::string>{"poster returns", "posted"}));
  EXPECT_EQ(follower, poster);
  EXPECT_TRUE(spare);
  EXPECT_FALSE(pool.CallerIsSpare()) << "a thread of no pool is never spare";
}

// With a job waiting for a thread, a job posted by a job queues behind it, and
// no thread of the pool is spare.
TEST(WorkerPool, AJobPostedByAJobQueuesBehindAJobThatWaits) {
  Jobs held;
  WorkerPool pool(1);
  Notes notes;
  bool spare = true;
  pool.Post([&, hold = held.Held()] {
    hold();  // until the test has queued a job behind this one
    spare = pool.CallerIsSpare();
    pool.Post([&] { notes.Add("posted by the first"); });
    notes.Add("first returns");
  });
  ASSERT_TRUE(held.WaitFor(1, 0));
  pool.Post([&] { notes.Add("queued"); });
  held.Open();
  EXPECT_EQ(notes.WaitFor(3), (std::vector<std::string>{"first returns", "queued", "posted by the first"}));
  EXPECT_FALSE(spare);
}

}  // namespace
}  // namespace gameserver
