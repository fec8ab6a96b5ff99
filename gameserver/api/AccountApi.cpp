// Sign-in, session refresh, the account itself, and linking identities to it.
#include "engine/log/Log.h"
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/auth/Crypto.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {
namespace {

// What the ProviderVerifier checks of each provider's account record.
std::string Credential(const CairnHttp::AccountApple& a) { return a.Token.value_or(""); }
std::string Credential(const CairnHttp::AccountFacebook& a) { return a.Token.value_or(""); }
std::string Credential(const CairnHttp::AccountFacebookInstantGame& a) { return a.SignedPlayerInfo.value_or(""); }
std::string Credential(const CairnHttp::AccountGameCenter& a) { return a.Signature.value_or(""); }
std::string Credential(const CairnHttp::AccountGoogle& a) { return a.code.value_or(""); }

// The plain {} answer for handlers that succeed with nothing to report.
std::string Empty() { return Answer(CairnHttp::Empty{}); }

// A missing id is left to Required; the length rule is checked here, so sign-in, link and unlink
// all refuse the same ids before the repository is asked.
std::string DeviceId(const CairnHttp::AccountDevice& account) {
  std::string id = Required(account.Id, "id");
  if (!validation::IsDeviceId(id)) throw ApiError(GrpcCode::INVALID_ARGUMENT, "the device id must be 10 to 128 characters");
  return id;
}

// Normalised before it is checked, and the normalised text is what callers get. The identity, the
// limit keys and the code hash are all built from it, so an address used without passing through
// here could miss its own account, counter or code.
std::string Email(const std::optional<std::string>& text) {
  std::string email = validation::NormaliseEmail(Required(text, "email"));
  if (!validation::IsEmail(email)) throw ApiError(GrpcCode::INVALID_ARGUMENT, "the e-mail address is not valid");
  return email;
}

// Runs before any limit is counted or any hash computed, so a password of an impossible length
// costs the client no try and the server no hashing.
std::string Password(const std::optional<std::string>& text) {
  std::string password = Required(text, "password");
  if (!validation::IsPassword(password))
    throw ApiError(GrpcCode::INVALID_ARGUMENT, "the password must be 8 to 128 characters");
  return password;
}

// The overload of Credential is picked by the record's type at compile time, so a new provider
// needs one of its own. An absent credential reaches the verifier as an empty string. No subject
// and an empty subject are refused alike: an empty one must not become an identity, since Unlink
// is given an empty subject to mean any identity of the provider.
template <class AccountRecord>
std::string VerifiedSubject(const Services& s, const std::string& provider, const AccountRecord& account) {
  auto subject = s.verifier.Verify(provider, Credential(account));
  if (!subject || subject->empty())
    throw ApiError(GrpcCode::UNAUTHENTICATED, "the " + provider + " credential was not accepted");
  return *subject;
}

// Turns the repository's "no such identity" into NOT_FOUND. Handlers that may create an account
// pass through here too, as the client can ask for create=false.
SignInResult RequireSignIn(const std::optional<SignInResult>& result) {
  if (!result) throw ApiError(GrpcCode::NOT_FOUND, "no account holds this identity");
  return *result;
}

// OwnedByOther is the one outcome refused here; a handler that goes on after this call can count
// on the identity not being held by someone else.
void RequireLinked(LinkOutcome outcome) {
  if (outcome == LinkOutcome::OwnedByOther)
    throw ApiError(GrpcCode::ALREADY_EXISTS, "this identity belongs to another account");
}

// Returns the finished answer for the unlink handlers, or throws. Refusing the last identity keeps
// an account from becoming one that nobody can sign in to.
std::string Unlinked(UnlinkOutcome outcome) {
  // Unlinking what is not linked leaves the account as asked: a success.
  if (outcome == UnlinkOutcome::LastIdentity)
    throw ApiError(GrpcCode::FAILED_PRECONDITION, "the account's last sign-in identity cannot be unlinked");
  return Empty();
}

std::string CodeHash(const Services& s, const std::string& purpose, const std::string& email, const std::string& code) {
  // Keyed with the server's secret: a copy of the database alone cannot test the million codes.
  return crypto::HmacSha256Hex(s.settings.jwtSecret, purpose + "|" + email + "|" + code);
}

// One more hit on a login limit; false once it is spent for this window.
bool WithinLimit(const Services& s, const std::string& key, int limit) {
  return s.repository.CountHit(key, limit, s.settings.loginLimitWindowSeconds, UnixNow());
}

// Password tries counted at the account and from the client. A try is counted
// before its password is hashed, so of guesses made at once no more than the
// limit are hashed, and one past either limit is refused without hashing: a
// flood of guesses costs the hashing threads nothing that the owner waits for.
// A right password takes its try back.
struct PasswordTries {
  // The two keys have different prefixes, so the counter of an address and the counter of a client
  // never share a row. The member s is set from the parameter of the same name.
  PasswordTries(const Services& s, const RequestContext& c, const std::string& email)
      : s(s), atAccount("password-at:" + email), fromClient("password-from:" + c.RemoteAddress()) {}

  // Must come before the password is verified. It throws when the hits are not granted, and the
  // caller then never reaches the hash.
  void Take() const {
    if (!s.repository.TakeHits({{atAccount, s.settings.passwordFailuresPerAccount},
                                {fromClient, s.settings.passwordFailuresPerClient}},
                               s.settings.loginLimitWindowSeconds, UnixNow()))
      throw ApiError(GrpcCode::UNAUTHENTICATED, "too many wrong passwords; try again later");
  }
  // Call it after a right password and not otherwise: a wrong one has to leave its hit standing,
  // or the limits would never fill. It names the same two keys that Take counted.
  void GiveBack() const { s.repository.ReturnHits({atAccount, fromClient}, UnixNow()); }

  // A reference, so the object must not outlive the services; the sign-in handler keeps it on its
  // stack for one request.
  const Services& s;
  const std::string atAccount, fromClient;
};

// Past either limit nothing is sent, and the caller still answers {}: the
// answer tells nobody whether a mail went out.
void SendCode(const Services& s, const RequestContext& c, const std::string& purpose, const std::string& email,
              const std::optional<std::string>& accountId) {
  // Both counted on every request, so a client flooding many addresses spends its own limit too.
  bool addressOk = WithinLimit(s, "code-to:" + email, s.settings.loginCodesPerAddress);
  bool clientOk = WithinLimit(s, "code-from:" + c.RemoteAddress(), s.settings.loginCodesPerClient);
  if (!addressOk || !clientOk) return;
  // Six digits kept as text, so leading zeros survive. The code itself goes into the mail alone,
  // while the repository gets its keyed hash, expiry time, number of attempts and the account that
  // asked.
  std::string code = crypto::RandomDigits(6);
  s.repository.SaveLoginCode(email, purpose, CodeHash(s, purpose, email, code),
                             UnixNow() + s.settings.loginCodeLifetimeSeconds, s.settings.loginCodeAttempts, accountId);
  // The lifetime is told in whole minutes, rounded down: 600 seconds reads as 10 minutes.
  s.outbox.Send(email, "Your Brassmoor code", "Your code is " + code + ". It expires in " +
                                                 std::to_string(s.settings.loginCodeLifetimeSeconds / 60) + " minutes.");
}

// Throws unless the code is right, and then returns the account id that SendCode stored with it:
// none for a login code, the asking account for a link code.
std::optional<std::string> CheckCode(const Services& s, const std::string& purpose, const std::string& email,
                                     const std::string& code) {
  // Counted across codes: a fresh code does not bring fresh guesses.
  if (!WithinLimit(s, "guess-at:" + email, s.settings.loginGuessesPerAddress))
    throw ApiError(GrpcCode::UNAUTHENTICATED, "too many codes tried for this address; ask again later");
  // The hash is rebuilt from what the client typed and compared by the repository, as the plain
  // code was never stored. Both failures below are UNAUTHENTICATED and differ only in their text.
  auto check = s.repository.CheckLoginCode(email, purpose, CodeHash(s, purpose, email, code), UnixNow());
  if (check.result == LoginCodeCheck::Expired)
    throw ApiError(GrpcCode::UNAUTHENTICATED, "the code has expired or was tried too often");
  if (check.result == LoginCodeCheck::Wrong) throw ApiError(GrpcCode::UNAUTHENTICATED, "the code is wrong");
  return check.accountId;
}

// The client's platform and version as the sign-in's headers name them, stored with the sign-in.
AccountDocument ClientAttributes(const RequestContext& c) {
  // Read once, so that platform and version carry the same time.
  const auto now = static_cast<int32_t>(UnixNow());
  CairnHttp::ClientAttributes attributes{CairnHttp::ClientPlatform{c.Header("Grpc-metadata-Platform"), now},
                                         CairnHttp::ClientVersion{c.Header("Grpc-metadata-Version"), now}};
  // The first part names the document kind, the same one the client attributes endpoint reads
  // back, so the two names must stay equal.
  return {"client_attributes", Answer(attributes)};
}

// One provider verified through the ProviderVerifier: its sign-in, link and unlink.
template <class AccountRecord>
void RegisterProvider(HttpApi& api, const Services& s, std::string name, const std::string& signInPath,
                      const std::string& linkPath, const std::string& unlinkPath) {
  // The handlers outlive this function. They copy the name, which is a parameter here, but refer
  // to the services, which must live as long as the API does.
  api.Route("POST", "/v2/account/authenticate/" + signInPath, Auth::Basic, [&s, name](RequestContext& c) {
    auto account = ReadRequest<AccountRecord>(c.Body());
    // The flag is read but its value is dropped; the sign-in does not depend on it.
    c.QueryBool("sync");
    std::string subject = VerifiedSubject(s, name, account);
    // The subject comes from the verifier and not from the client's text, so the credential is
    // proven before an account is looked up or made. Without a create flag a missing account is
    // created.
    return Answer(s.Session(RequireSignIn(s.repository.SignIn({name, subject}, c.QueryBool("create").value_or(true)))));
  });
  api.Route("POST", "/v2/account/link/" + linkPath, Auth::Bearer, [&s, name](RequestContext& c) {
    auto account = ReadRequest<AccountRecord>(c.Body());
    c.QueryBool("sync");
    // The verification is an argument of Link, so it has finished, or thrown, before the
    // repository is touched.
    RequireLinked(s.repository.Link(c.userId, {name, VerifiedSubject(s, name, account)}));
    return Empty();
  });
  // The game unlinks with an empty credential: whichever identity of the provider the account holds goes.
  api.Route("POST", "/v2/account/unlink/" + unlinkPath, Auth::Bearer, [&s, name](RequestContext& c) {
    // The body is parsed but its record is not used, and no credential is verified: the bearer
    // session already says whose identity goes.
    ReadRequest<AccountRecord>(c.Body());
    return Unlinked(s.repository.Unlink(c.userId, {name, ""}));
  });
}

void RegisterSignIns(HttpApi& api, const Services& s) {
  // A device id has no secret beside it: whoever presents the id signs in to its account.
  api.Route("POST", "/v2/account/authenticate/device", Auth::Basic, [&s](RequestContext& c) {
    std::string id = DeviceId(ReadRequest<CairnHttp::AccountDevice>(c.Body()));
    bool create = c.QueryBool("create").value_or(true);
    c.QueryInt("utc_offset", -24, 24);  // checked; the server keeps no time zone
    auto orvaneId = c.Query("orvane_id");
    // The empty third argument is the place of the password hash, which a device identity does not
    // have. The client attributes travel in the same call, so they are stored with the sign-in.
    SignInResult result = RequireSignIn(s.repository.SignIn({"device", id}, create, {}, ClientAttributes(c)));
    // A side step that must not spoil the sign-in: an absent, empty or unsuitable id is passed
    // over, and one owned by another account is logged while the player still gets the session.
    // The account id is needed for the link, hence the order.
    if (orvaneId && !orvaneId->empty() && validation::IsShortText(*orvaneId) &&
        s.repository.Link(result.accountId, {"orvane", *orvaneId}) == LinkOutcome::OwnedByOther)
      engine::Log::Warning("a device sign-in named a publisher id that belongs to another account");
    return Answer(s.Session(result));
  });

  // Three cases: an address with a stored password is verified, an unknown one is created or
  // refused as the flag says, and one that exists without a password is refused. Verifying and
  // creating both hash, which is why the route is registered on the password hashing lane.
  api.Route("POST", "/v2/account/authenticate/email", Auth::Basic, [&s](RequestContext& c) {
    auto account = ReadRequest<CairnHttp::AccountEmail>(c.Body());
    std::string email = Email(account.Email), password = Password(account.Password);
    Identity identity{"email", email};
    // Empty both for an unknown address and for one that has an identity but no password, so the
    // code after this block has to tell the two apart.
    if (auto stored = s.repository.IdentitySecret(identity)) {
      const PasswordTries tries(s, c, email);
      // The order is the point: take the try, verify, give it back. Verifying first would let a
      // burst of guesses be hashed before any of them was counted.
      tries.Take();
      if (!crypto::VerifyPassword(password, *stored))
        throw ApiError(GrpcCode::UNAUTHENTICATED, "wrong e-mail address or password");
      tries.GiveBack();
      // With create false, an identity removed since the lookup gives NOT_FOUND and does not come
      // back as a new account.
      return Answer(s.Session(RequireSignIn(s.repository.SignIn(identity, false))));
    }
    if (!c.QueryBool("create").value_or(true)) {
      // An address linked through a login code has no password: refuse it like a wrong one.
      if (s.repository.SignIn(identity, false)) throw ApiError(GrpcCode::UNAUTHENTICATED, "wrong e-mail address or password");
      throw ApiError(GrpcCode::NOT_FOUND, "no account holds this identity");
    }
    // The hash is made before it is known whether the address is free, so the repository can store
    // identity and password in one call.
    auto result = s.repository.SignIn(identity, true, crypto::HashPassword(password, s.settings.passwordHashIterations));
    // An account that was already there means this password was not checked against anything: the
    // address has no password, or another request created it since the lookup above. Handing out a
    // session here would let any password in, so only a newly created account passes.
    if (!result || !result->created) throw ApiError(GrpcCode::UNAUTHENTICATED, "wrong e-mail address or password");
    return Answer(s.Session(*result));
  }, Lane::PasswordHashing);

  api.Route("POST", "/v2/login/email/get_code", Auth::Basic, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::AuthenticateEmailRequestCodeRequest>(c.Body());
    std::string email = Email(request.Email);
    bool create = request.Create;
    // The answer is the same whether or not an account exists, so it tells nobody who plays.
    if (create || s.repository.SignIn({"email", email}, false)) SendCode(s, c, "login", email, std::nullopt);
    return Empty();
  });

  api.Route("POST", "/v2/login/email/verify_code", Auth::Basic, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::AuthenticateEmailVerifyCodeRequest>(c.Body());
    std::string email = Email(request.Email);
    // Must precede SignIn, which may create the account: a wrong code throws here and leaves
    // nothing behind. The returned account id is ignored because login codes carry none.
    CheckCode(s, "login", email, Required(request.Code, "code"));
    SignInResult result = RequireSignIn(s.repository.SignIn({"email", email}, request.Create));
    // A right code shows that the client can read the mail of this address, so the account is
    // marked after the sign-in has given its id.
    s.repository.MarkVerified(result.accountId, UnixNow());
    return Answer(s.Session(result));
  });

  RegisterProvider<CairnHttp::AccountApple>(api, s, "apple", "apple", "apple", "apple");
  RegisterProvider<CairnHttp::AccountFacebook>(api, s, "facebook", "facebook", "facebook", "facebook");
  RegisterProvider<CairnHttp::AccountFacebookInstantGame>(api, s, "facebookinstantgame", "facebookinstantgame",
                                                          "facebookinstantgame", "facebookinstantgame");
  RegisterProvider<CairnHttp::AccountGameCenter>(api, s, "gamecenter", "gamecenter", "gamecenter", "gamecenter");
  // The one provider whose paths differ: sign-in and link end in google/code, unlink in google.
  // The identity is stored as "google" in all three.
  RegisterProvider<CairnHttp::AccountGoogle>(api, s, "google", "google/code", "google/code", "google");

  api.Route("POST", "/v2/account/session/refresh", Auth::Basic, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::SessionRefreshRequest>(c.Body());
    auto claims = s.tokens.Verify(Required(request.Token, "token"), TokenKind::Refresh, UnixNow());
    // The token carries the generation it was issued under. Once the account's stored generation
    // has moved on, for example from 3 to 4, a refresh token of generation 3 is refused even if it
    // has not expired.
    auto generation = claims ? s.repository.TokenGeneration(claims->userId) : std::nullopt;
    // The order of the tests matters: claims and generation may be empty and are read only after
    // both have been found present. One message covers a bad token, a missing account and an old
    // generation.
    if (!claims || !generation || *generation != claims->generation)
      throw ApiError(GrpcCode::UNAUTHENTICATED, "the refresh token is invalid or expired");
    return Answer(s.Session({claims->userId, *generation, false}));
  });
}

void RegisterAccount(HttpApi& api, const Services& s) {
  api.Route("GET", "/v2/account", Auth::Bearer, [&s](RequestContext& c) { return Answer(s.Account(c.userId)); });

  api.Route("PUT", "/v2/account", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::UpdateAccountRequest>(c.Body());
    // Both fields are optional and are checked only when present; an absent one is handed on as
    // absent, not as empty text.
    const auto& name = request.DisplayName;
    const auto& avatar = request.AvatarUrl;
    if (name && !validation::IsDisplayName(*name)) throw ApiError(GrpcCode::INVALID_ARGUMENT, "invalid display name");
    // Counts bytes, so an address with non-ASCII characters reaches the limit with fewer than 512
    // of them.
    if (avatar && avatar->size() > 512) throw ApiError(GrpcCode::INVALID_ARGUMENT, "the avatar address is too long");
    s.repository.UpdateAccount(c.userId, name, avatar);
    return Empty();
  });

  api.Route("POST", "/v2/account/delete", Auth::Bearer, [&s](RequestContext& c) {
    ReadRequest<CairnHttp::DeleteAccountRequest>(c.Body());
    s.repository.DeleteAccount(c.userId);
    return Answer(CairnHttp::DeleteAccountResponse{});
  });

  api.Route("POST", "/v2/account/merge", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::MergeAccountRequest>(c.Body());
    // The other account proves itself with its own live session.
    auto other = s.tokens.Verify(Required(request.FromAccountSessionToken, "from_account_session_token"),
                                 TokenKind::Session, UnixNow());
    if (!other) throw ApiError(GrpcCode::INVALID_ARGUMENT, "the other account's session is not valid");
    if (other->userId == c.userId) throw ApiError(GrpcCode::INVALID_ARGUMENT, "an account cannot merge with itself");
    // The token's generation goes along so that the repository can refuse a session that has since
    // been replaced. That refusal reads the same as an invalid token.
    if (!s.repository.Merge(c.userId, other->userId, other->generation))
      throw ApiError(GrpcCode::INVALID_ARGUMENT, "the other account's session is not valid");
    // Read after the merge, so the answer shows the joined account.
    return Answer(CairnHttp::MergeAccountResponse{s.Account(c.userId)});
  });

  api.Route("POST", "/v2/user/client/attributes", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::GetUserClientAttributesReq>(c.Body());
    // Without a user id in the request the caller's own attributes are answered.
    std::string userId = request.UserId.value_or(c.userId);
    CairnHttp::GetUserClientAttributesResp answer;
    answer.UserId = userId;
    if (auto stored = s.repository.GetDocument("client_attributes", userId)) {
      CairnHttp::ClientAttributes attributes;
      // A stored text that cannot be read leaves the attributes out of the answer and does not
      // fail the request.
      if (CairnHttp::ApiJson::Read(*stored, attributes)) answer.ClientAttributes = attributes;
    }
    return Answer(answer);
  });
}

void RegisterLinks(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/account/link/device", Auth::Bearer, [&s](RequestContext& c) {
    RequireLinked(s.repository.Link(c.userId, {"device", DeviceId(ReadRequest<CairnHttp::AccountDevice>(c.Body()))}));
    return Empty();
  });
  api.Route("POST", "/v2/account/unlink/device", Auth::Bearer, [&s](RequestContext& c) {
    return Unlinked(s.repository.Unlink(c.userId, {"device", DeviceId(ReadRequest<CairnHttp::AccountDevice>(c.Body()))}));
  });

  api.Route("POST", "/v2/account/link/email", Auth::Bearer, [&s](RequestContext& c) {
    auto account = ReadRequest<CairnHttp::AccountEmail>(c.Body());
    std::string email = Email(account.Email), password = Password(account.Password);
    // Checked before the slow hash, so a refused link costs little.
    auto owner = s.repository.SignIn({"email", email}, false);
    // An address the caller already holds goes on to Link with the new hash. Link's own outcome is
    // still checked, as another account may take the address while the password is being hashed.
    if (owner && owner->accountId != c.userId) RequireLinked(LinkOutcome::OwnedByOther);
    RequireLinked(s.repository.Link(c.userId, {"email", email}, crypto::HashPassword(password, s.settings.passwordHashIterations)));
    return Empty();
  }, Lane::PasswordHashing);
  api.Route("POST", "/v2/account/unlink/email", Auth::Bearer, [&s](RequestContext& c) {
    auto account = ReadRequest<CairnHttp::AccountEmail>(c.Body());
    // The address alone names the identity; unlike the link, no password is asked for or checked.
    return Unlinked(s.repository.Unlink(c.userId, {"email", Email(account.Email)}));
  });
  api.Route("POST", "/v2/link/email/get_code", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::LinkEmailRequestCodeRequest>(c.Body());
    // The caller's id is saved with the code, and verify_code compares it with whoever redeems it.
    SendCode(s, c, "link", Email(request.Email), c.userId);
    return Empty();
  });
  api.Route("POST", "/v2/link/email/verify_code", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::LinkEmailVerifyCodeRequest>(c.Body());
    std::string email = Email(request.Email);
    auto askedBy = CheckCode(s, "link", email, Required(request.Code, "code"));
    // A code asked for by another account is refused with the same words as a wrong one. An empty
    // askedBy also differs from any user id, so it is refused too.
    if (askedBy != c.userId) throw ApiError(GrpcCode::UNAUTHENTICATED, "the code is wrong");
    // Linked without a password hash, so this address signs in through login codes and the
    // password route refuses it.
    RequireLinked(s.repository.Link(c.userId, {"email", email}));
    s.repository.MarkVerified(c.userId, UnixNow());
    return Empty();
  });

  api.Route("POST", "/v2/friend/facebook", Auth::Bearer, [&s](RequestContext& c) {
    auto account = ReadRequest<CairnHttp::AccountFacebook>(c.Body());
    c.QueryBool("reset");
    // Called for its exception alone: a credential that is not accepted fails the request, and the
    // subject is not used.
    VerifiedSubject(s, "facebook", account);
    return Empty();  // the server keeps no friend lists
  });

  // Shared by the two routes below, which copy it because it is a local of this function. It reads
  // the account afresh, so it has to run after the link or unlink.
  auto orvaneAccount = [&s](const std::string& userId) {
    CairnHttp::OrvaneAccount answer;
    answer.Account = s.Account(userId);
    for (const auto& identity : s.repository.Identities(userId))
      if (identity.provider == "orvane") answer.OrvaneIds->push_back(CairnHttp::OrvaneId{identity.subject});
    return Answer(answer);
  };
  api.Route("PUT", R"(/v2/account/associate_orvane_id/([^/]+))", Auth::Bearer, [&s, orvaneAccount](RequestContext& c) {
    std::string id = c.PathPart(1);
    if (!validation::IsShortText(id)) throw ApiError(GrpcCode::INVALID_ARGUMENT, "invalid publisher id");
    RequireLinked(s.repository.Link(c.userId, {"orvane", id}));
    return orvaneAccount(c.userId);
  });
  api.Route("DELETE", R"(/v2/account/unlink_orvane_id/([^/]+))", Auth::Bearer, [&s, orvaneAccount](RequestContext& c) {
    // The returned text is dropped and the call is kept for its exception: removing the last
    // identity must fail before the account is answered.
    Unlinked(s.repository.Unlink(c.userId, {"orvane", c.PathPart(1)}));
    return orvaneAccount(c.userId);
  });
}

}  // namespace

void RegisterAccountEndpoints(HttpApi& api, const Services& services) {
  RegisterSignIns(api, services);
  RegisterAccount(api, services);
  RegisterLinks(api, services);
}

}  // namespace gameserver
