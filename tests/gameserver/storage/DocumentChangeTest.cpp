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

// A sign-in's document lands under the account it signs in, new or found, and
// a refused sign-in stores none.
TEST_P(DocumentChange, ASignInStoresItsDocumentUnderTheAccountItSignsIn) {
  Repository& repository = server->Server().GetRepository();
  auto first = repository.SignIn({"device", "doc-device"}, true, {}, AccountDocument{"attributes", "first"});
  ASSERT_TRUE(first && first->created);
  EXPECT_EQ(repository.GetDocument("attributes", first->accountId).value_or(""), "first");

  auto again = repository.SignIn({"device", "doc-device"}, true, {}, AccountDocument{"attributes", "again"});
  ASSERT_TRUE(again && !again->created);
  EXPECT_EQ(again->accountId, first->accountId);
  EXPECT_EQ(repository.GetDocument("attributes", first->accountId).value_or(""), "again");

  EXPECT_FALSE(repository.SignIn({"device", "doc-unknown"}, false, {}, AccountDocument{"attributes", "none"}));
  EXPECT_EQ(repository.ListDocuments("attributes").size(), 1u);
}

// First sign-ins of one new device at once: one account is created and every
// sign-in gets it, the losers of the race finding the winner's.
TEST_P(DocumentChange, ConcurrentFirstSignInsOfOneDeviceShareOneAccount) {
  Repository& repository = server->Server().GetRepository();
  constexpr int kSigners = 8;
  std::vector<std::optional<SignInResult>> results(kSigners);
  std::vector<std::thread> signers;
  for (int i = 0; i < kSigners; ++i)
    signers.emplace_back([&, i] {
      results[i] = repository.SignIn({"device", "doc-racing-device"}, true, {}, AccountDocument{"attributes", "raced"});
    });
  for (auto& s : signers) s.join();
  int created = 0;
  for (const auto& result : results) {
    ASSERT_TRUE(result);
    EXPECT_EQ(result->accountId, results[0]->accountId);
    created += result->created;
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(repository.ListDocuments("attributes").size(), 1u);
}

BRASSMOOR_BOTH_BACKENDS(DocumentChange);

}  // namespace
}  // namespace gameserver::testing
