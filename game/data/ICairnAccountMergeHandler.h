#pragma once
// Two accounts meet when the player links an identity that another account
// already holds: the device account in use ("current") and the identity's
// owner ("other"). The session asks a merge handler who decides between them
// and, once the server has merged the current account into the other, has it
// make the other account's records the local mirror.
#include "engine/async/Task.h"
#include "game/server/transport/CairnHttpClient.h"

enum class AccountMergeOption { KeepCurrent = 0, KeepOther = 1, Cancel = 2 };
const char* ToString(AccountMergeOption option);

class ICairnAccountMergeHandler {
 public:
  virtual ~ICairnAccountMergeHandler() = default;
  // The decision between the two accounts. Changes nothing, locally or on the server.
  virtual engine::Task<AccountMergeOption> MergeAccounts(Cairn::CairnHttpClient& current,
                                                         Cairn::CairnHttpClient& other) = 0;
  // After the server merged the current account into the other: the local
  // mirror becomes the other account's records, as last read.
  virtual void AcceptOtherAccount() = 0;
};
