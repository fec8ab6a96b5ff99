#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gameserver/storage/Repository.h"
#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

class DocumentChange : public BackendTest {};

// Every change of one document sees the one before it, also while the
// document is first being created.
TEST_P(DocumentChange, ConcurrentChangesOfANewDocumentAreAllKept) {
  Repository& repository = server->Server().GetRepository();
  constexpr int kWriters = 8;
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&] {
      repository.ModifyDocument("race", "new", [](const std::optional<std::string>& stored) {
        return stored.value_or("") + "x";
      }, std::nullopt);
    });
  for (auto& w : writers) w.join();
  EXPECT_EQ(repository.GetDocument("race", "new").value_or(""), std::string(kWriters, 'x'));
}

BRASSMOOR_BOTH_BACKENDS(DocumentChange);

}  // namespace
}  // namespace gameserver::testing
