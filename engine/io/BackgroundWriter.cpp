/*
 * Runs file writes and other queued work on one thread, in queue order, and collects the results
 * until some thread calls RunCompletions, which runs the callbacks there. The mutex guards the
 * queue, the finished list and the flags, while the work itself runs unlocked. Destruction drains
 * the queue before joining.
 */
#include "engine/io/BackgroundWriter.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace engine {

// Run may start at once, so the members it uses must be declared before thread_.
BackgroundWriter::BackgroundWriter() : thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::Write(std::string path, Produce produce, File::Access access, Done done) {
  {
    std::lock_guard lock(mutex_);
    // Only a write queued after the last other work may take the new content:
    // none may land before work queued ahead of it.
    auto from = std::find_if(queue_.rbegin(), queue_.rend(), [](const Job& job) { return bool(job.work); }).base();
    // Two writes to one path with no work between them become one job with the later content; with
    // work between them, both stay.
    auto queued = std::find_if(from, queue_.end(), [&](const Job& job) { return job.path == path; });
    if (queued == queue_.end()) {
      queue_.push_back({std::move(path), std::move(produce), access, {}, {}});
      queued = std::prev(queue_.end());
    } else {
      queued->produce = std::move(produce);
      queued->access = access;
    }
    // A merged job keeps the callbacks of every request, and each gets the result of the single
    // write.
    queued->done.push_back(std::move(done));
  }
  wake_.notify_one();
}

void BackgroundWriter::Enqueue(std::function<bool()> work, Done done) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({{}, {}, File::Access::Shared, std::move(work), {}});
    queue_.back().done.push_back(std::move(done));
  }
  wake_.notify_one();
}

void BackgroundWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything written
      job = std::move(queue_.front());
      queue_.pop_front();
      // Set under the lock that pops the job, so a waiter never mistakes an empty queue for
      // finished work.
      writing_ = true;
    }
    // Stays false when the producer yields nothing or throws a standard exception, and the
    // callbacks still hear of it.
    bool written = false;
    try {
      if (job.work) {
        written = job.work();
      } else {
        std::optional<std::string> content = job.produce ? job.produce() : std::nullopt;
        written = content && File::WriteAllText(job.path, *content, job.access);
      }
    } catch (const std::exception& e) {
      // Logged from this thread: the engine's log is thread-safe.
      Log::Error("Background write of " + (job.work ? std::string("queued file work") : job.path) + " failed: " + e.what());
    }
    {
      std::lock_guard lock(mutex_);
      writing_ = false;
      for (Done& done : job.done) finished_.emplace_back(std::move(done), written);
    }
    idle_.notify_all();
  }
}

void BackgroundWriter::RunCompletions() {
  std::vector<std::pair<Done, bool>> finished;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets callbacks run unlocked, so they can queue more writes without
    // deadlock.
    finished.swap(finished_);
  }
  for (auto& [done, written] : finished)
    if (done) done(written);
}

void BackgroundWriter::WaitIdle(bool runCompletions) {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    if (!runCompletions) finished_.clear();
  }
  RunCompletions();
}

bool BackgroundWriter::Idle() {
  std::lock_guard lock(mutex_);
  // Stricter than the wait in WaitIdle: results whose callbacks have not been collected count as
  // unfinished too.
  return queue_.empty() && !writing_ && finished_.empty();
}

BackgroundWriter& BackgroundWriter::Shared() {
  static BackgroundWriter writer;
  return writer;
}

namespace {
// A reset (a new test) starts once the last test's files are on disk, and
// never runs that test's completions.
[[maybe_unused]] const bool resetHooked = [] {
  AddResetHook([] { BackgroundWriter::Shared().WaitIdle(false); });
  return true;
}();
}  // namespace

}  // namespace engine
