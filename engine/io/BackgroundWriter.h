#pragma once
// One thread that writes files in the order they were asked for, each through
// File::WriteAllText (atomic and durable), so that the seconds a flush to disk
// takes never stall a frame. Because the order is kept, a file queued before
// another is on disk before it: a writer that must make a mark durable before
// the data it describes queues the mark first.
//
// The content of a job is produced on the writer thread (serialising a
// snapshot there keeps that work off the main thread too); its completion
// runs on the main thread, from RunCompletions or WaitIdle.
//
// A write of a file whose earlier write is still queued (not yet started)
// takes that write's place: only the newest content is written, at the older
// write's position, and every completion of the merged writes runs. So a slow
// disk never falls behind on stale copies, but a merged file may land before
// files queued between its two writes: the writers that rely on the order keep
// their marks monotone (a later mark text holds every earlier mark still due).
//
// `Shared()` is the process's writer: the preferences and the saved records go
// through it, so their writes never overtake one another.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/File.h"

namespace engine {

class BackgroundWriter {
 public:
  // Runs on the writer thread; none: nothing to write (the job counts as failed).
  using Produce = std::function<std::optional<std::string>()>;
  // Runs on the main thread with whether the file was written.
  using Done = std::function<void(bool written)>;

  BackgroundWriter();
  // Writes what is queued, then stops the thread. Completions not run are dropped.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Replaces the content of a queued, unstarted write of the same path (see above).
  void Write(std::string path, Produce produce, File::Access access = File::Access::Shared, Done done = {});
  // Queues other file work in order with the writes (no write merges across
  // it); `work` runs on the writer thread and returns whether it succeeded.
  void Enqueue(std::function<bool()> work, Done done = {});
  // Runs the completions of the jobs finished so far, in order.
  void RunCompletions();
  // Blocks until every queued job is written, then runs the completions (or,
  // for an engine reset, drops them).
  void WaitIdle(bool runCompletions = true);
  // Nothing queued, being written or waiting for its completion.
  bool Idle();

  static BackgroundWriter& Shared();

 private:
  struct Job {
    std::string path;
    Produce produce;
    File::Access access;
    std::function<bool()> work;  // set instead of a write
    std::vector<Done> done;  // one per merged write, in the order asked
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::vector<std::pair<Done, bool>> finished_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
