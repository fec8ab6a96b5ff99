/*
 * Runs the link, unlink and sign-in requests that a provider hands over and turns their exceptions
 * into results. LinkWith and UnlinkWith borrow the session's current client, while SignInToOwner
 * signs in a separate new client and gives it to the caller, so the session in use is not touched.
 * The linked flag changes only after the server call has returned without throwing.
 */
#include "game/data/CairnAuthProvider.h"

#include "engine/io/Preferences.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnServer.h"

void CairnAuthProvider::SetLinked() const {
  engine::Preferences::SetInt(Name(), 1);
  engine::Preferences::Save();
}

void CairnAuthProvider::SetUnlinked() const {
  engine::Preferences::SetInt(Name(), -1);
  engine::Preferences::Save();
}

// A preference that was never written reads as -1, so a provider unknown to this device counts as
// not linked.
bool CairnAuthProvider::IsLinked() const { return engine::Preferences::GetInt(Name(), -1) > 0; }

engine::Task<LinkResult> CairnAuthProvider::LinkWith(LinkCall link, std::string linkedText,
                                                     std::string failurePrefix) {
  Cairn::CairnHttpClient* client = _cairn.Client();
  if (!client) {
    CairnLog::LogError(failurePrefix + "no game server session.");
    co_return LinkResult::Fail;
  }
  try {
    co_await link(*client);
  } catch (const Cairn::ApiResponseException& e) {
    // The identity belongs to another account. The flag stays as it was, and
    // CairnServer::LinkProviderAsync answers this result with a merge.
    if (e.GrpcStatusCode() == Cairn::GrpcStatusCode::ALREADY_EXISTS) {
      CairnLog::LogWarning("MERGE Accounts!");
      co_return LinkResult::AnotherAccountAlreadyExists;
    }
    CairnLog::LogError(failurePrefix + e.Message());
    co_return LinkResult::Fail;
  } catch (const std::exception& e) {
    CairnLog::LogError(std::string("Unexpected error: ") + e.what());
    co_return LinkResult::Fail;
  }
  CairnLog::LogInfo(linkedText);
  SetLinked();
  co_return LinkResult::Success;
}

engine::Task<bool> CairnAuthProvider::UnlinkWith(LinkCall unlink, std::string unlinkedText, std::string failureText) {
  Cairn::CairnHttpClient* client = _cairn.Client();
  if (!client) {
    CairnLog::LogError(failureText + "\nno game server session.");
    co_return false;
  }
  try {
    co_await unlink(*client);
  } catch (const std::exception& e) {
    CairnLog::LogError(failureText + "\n" + e.what());
    co_return false;
  }
  SetUnlinked();
  CairnLog::LogInfo(unlinkedText);
  co_return true;
}

engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> CairnAuthProvider::SignInToOwner(SignInCall signIn,
                                                                                       std::string failureText) {
  std::unique_ptr<Cairn::CairnHttpClient> client = _cairn.NewClient();
  if (!client) {
    CairnLog::LogError(failureText + "\nno game server is configured.");
    co_return nullptr;
  }
  try {
    co_await signIn(*client);
  } catch (const std::exception& e) {
    CairnLog::LogError(failureText + "\n" + e.what());
    // The client that failed to sign in is destroyed here; the caller sees just null.
    co_return nullptr;
  }
  co_return client;
}
