/*
 * Links, unlinks and signs in with an email and password pair. SetEmailAndPassword has to run
 * first, as Link and Unlink stop at IsSet while either part is empty. The requests themselves go
 * through the base class helpers, which receive a function that makes the actual client call.
 */
#include "game/data/signin/EmailPasswordAuthProvider.h"

#include "game/data/CairnLog.h"

void EmailPasswordAuthProvider::SetEmailAndPassword(std::string email_, std::string password_) {
  email = std::move(email_);
  password = std::move(password_);
}

// Tests only that neither part is empty, not that the address is well formed, and logs an error
// each time it fails.
bool EmailPasswordAuthProvider::IsSet() const {
  if (!email.empty() && !password.empty()) return true;
  CairnLog::LogError("Email and password wasn't set correctly!");
  return false;
}

engine::Task<LinkResult> EmailPasswordAuthProvider::Link() {
  if (!IsSet()) co_return LinkResult::Fail;
  co_return co_await LinkWith([account = Account()](Cairn::CairnHttpClient& client) { return client.LinkEmailAsync(account); },
                              "Succesfully linked with email/password!", "Failed To link with email/password. -> ");
}

engine::Task<bool> EmailPasswordAuthProvider::Unlink() {
  // This check stands before SetUnlinked, so a call without credentials leaves the link flag as it
  // was.
  if (!IsSet()) co_return false;
  // The flag goes first: whatever the server answers, this device stops showing the link.
  SetUnlinked();
  co_return co_await UnlinkWith(
      [account = Account()](Cairn::CairnHttpClient& client) { return client.UnlinkEmailAsync(account); },
      "Email unlinked", "Failed to unlink email/password.");
}

engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> EmailPasswordAuthProvider::Authenticate() {
  CairnHttp::AuthenticateEmailRequest request{Account(), false};
  co_return co_await SignInToOwner(
      [request](Cairn::CairnHttpClient& client) { return client.AuthenticateEmailAsync(request); },
      "Failed to create session with email/password.");
}
