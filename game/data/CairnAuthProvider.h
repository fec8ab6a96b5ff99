#pragma once
// The base of the sign-in providers: an identity of another service (Apple,
// Google Play Games, an e-mail address) that can be linked to the account in
// use, unlinked from it, or used to sign in to the account that owns it.
//
// The linked flag is this device's mirror of the link, an integer preference
// under the provider's class name (1 linked, -1 not). It is what the settings
// show as "logged in"; the server holds the truth.
//
// No operation throws to its caller: failures are logged and mapped to Fail,
// Cancel, false or null. Credentials never reach a log line.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "game/server/transport/CairnHttpClient.h"

class CairnServer;

enum class LinkResult { Success = 0, Fail = 1, Cancel = 2, AnotherAccountAlreadyExists = 3 };
enum class ELoginType { Apple = 0, Google = 1, Email = 2 };

class CairnAuthProvider {
 public:
  explicit CairnAuthProvider(CairnServer& cairn) : _cairn(cairn) {}
  virtual ~CairnAuthProvider() = default;
  CairnAuthProvider(const CairnAuthProvider&) = delete;
  CairnAuthProvider& operator=(const CairnAuthProvider&) = delete;

  // The class name: the key of the linked flag and the name in log lines.
  virtual std::string Name() const = 0;
  // Set-up at every server start.
  virtual void Init() {}
  virtual engine::Task<LinkResult> Link() = 0;
  virtual engine::Task<bool> Unlink() = 0;
  // A new client signed in (never creating an account) to the account that
  // owns this provider's identity; null on any failure.
  virtual engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> Authenticate() = 0;

  void SetLinked() const;
  void SetUnlinked() const;
  bool IsLinked() const;

 protected:
  using LinkCall = std::function<engine::Task<CairnHttp::Empty>(Cairn::CairnHttpClient&)>;
  using SignInCall = std::function<engine::Task<CairnHttp::Session>(Cairn::CairnHttpClient&)>;

  // Sends `link` on the current client. Success logs `linkedText` and sets the
  // flag; an identity of another account gives AnotherAccountAlreadyExists; any
  // other failure logs `failurePrefix` and the server's message, and gives Fail.
  engine::Task<LinkResult> LinkWith(LinkCall link, std::string linkedText, std::string failurePrefix);
  // Sends `unlink` on the current client; success clears the flag and logs
  // `unlinkedText`, failure logs `failureText` and the message.
  engine::Task<bool> UnlinkWith(LinkCall unlink, std::string unlinkedText, std::string failureText);
  // Signs a new client in with `signIn`; a failure logs `failureText` and the message.
  engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> SignInToOwner(SignInCall signIn, std::string failureText);

  CairnServer& _cairn;
};
