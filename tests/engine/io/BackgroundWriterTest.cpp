#include "engine/io/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <future>

#include "engine/io/File.h"
#include "engine/loop/Application.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class BackgroundWriterTest : public testing_support::EngineTest {
 protected:
  std::string PathOf(const std::string& name) const { return File::Combine(Application::persistentDataPath(), name); }
  // Queues a write of `name` that records when its content was produced.
  void Write(BackgroundWriter& writer, const std::string& name, std::string text, std::vector<std::string>& order,
             std::vector<std::string>& done) {
    writer.Write(
        PathOf(name),
        [&order, name, text] {
          order.push_back(name + "=" + text);  // the writer thread only; read after WaitIdle
          return std::optional<std::string>(text);
        },
        File::Access::Shared, [&done, name, text](bool written) { done.push_back(name + "=" + text + (written ? "" : "!")); });
  }
  // Holds the writer thread inside a first job until released, so that later writes stay queued.
  void Hold(BackgroundWriter& writer, std::shared_future<void> gate) {
    writer.Write(PathOf("gate"), [gate] {
      gate.wait();
      return std::optional<std::string>("gate");
    });
  }
};

TEST_F(BackgroundWriterTest, QueuedWritesOfOneFileMergeInPlaceAndEveryCompletionRuns) {
  std::vector<std::string> order, done;
  std::promise<void> release;
  {
    BackgroundWriter writer;
    Hold(writer, release.get_future().share());
    Write(writer, "a", "1", order, done);
    Write(writer, "b", "1", order, done);
    Write(writer, "a", "2", order, done);
    Write(writer, "c", "1", order, done);
    Write(writer, "a", "3", order, done);
    release.set_value();
    writer.WaitIdle();
    // "a" keeps its first place and is written once, with the last text.
    EXPECT_EQ(order, (std::vector<std::string>{"a=3", "b=1", "c=1"}));
    EXPECT_EQ(done, (std::vector<std::string>{"a=1", "a=2", "a=3", "b=1", "c=1"}));
  }
  EXPECT_EQ(File::ReadAllText(PathOf("a")), "3");
}

TEST_F(BackgroundWriterTest, AWriteBeingWrittenIsNotMergedAndShutdownWritesWhatIsQueued) {
  std::vector<std::string> order, done;
  std::promise<void> release, started;
  {
    BackgroundWriter writer;
    std::shared_future<void> gate = release.get_future().share();
    writer.Write(PathOf("a"), [gate, &order, &started] {
      started.set_value();
      gate.wait();
      order.push_back("a=1");
      return std::optional<std::string>("1");
    });
    // Once the first write has started, a new one queues behind it.
    started.get_future().wait();
    Write(writer, "a", "2", order, done);
    Write(writer, "b", "1", order, done);
    release.set_value();
  }  // the destructor writes what is still queued
  EXPECT_EQ(order, (std::vector<std::string>{"a=1", "a=2", "b=1"}));
  EXPECT_EQ(File::ReadAllText(PathOf("a")), "2");
  EXPECT_EQ(File::ReadAllText(PathOf("b")), "1");
}

// Work queued between two writes of a file sees the first one: the second
// does not take the first one's place ahead of the work.
TEST_F(BackgroundWriterTest, AWriteQueuedAfterOtherWorkDoesNotMergeAheadOfIt) {
  std::vector<std::string> order, done;
  std::promise<void> release;
  std::optional<std::string> seen;
  {
    BackgroundWriter writer;
    Hold(writer, release.get_future().share());
    Write(writer, "a", "1", order, done);
    writer.Enqueue(
        [&] {
          seen = File::ReadAllText(PathOf("a"));  // the writer thread only; read after WaitIdle
          return false;
        },
        [&done](bool succeeded) { done.push_back(succeeded ? "work" : "work!"); });
    Write(writer, "a", "2", order, done);
    Write(writer, "a", "3", order, done);
    release.set_value();
    writer.WaitIdle();
    EXPECT_EQ(seen, "1");
    EXPECT_EQ(order, (std::vector<std::string>{"a=1", "a=3"})) << "writes after the work still merge among themselves";
    EXPECT_EQ(done, (std::vector<std::string>{"a=1", "work!", "a=2", "a=3"}));
  }
  EXPECT_EQ(File::ReadAllText(PathOf("a")), "3");
}

}  // namespace
