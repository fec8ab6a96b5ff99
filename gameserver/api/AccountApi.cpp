// Sign-in, session refresh, the account itself, and linking identities to it.
#include <httplib.h>

#include "engine/log/Log.h"
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/auth/Crypto.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/http/JsonBody.h"

namespace gameserver {
namespace {

// A sign-in provider verified through the ProviderVerifier.
struct Provider {
  const char* name;          // identity provider stored with the account
  const char* signInPath;    // under /v2/account/authenticate/
  const char* linkPath;      // under /v2/account/link/
  const char* unlinkPath;    // under /v2/account/unlink/
  const char* credential;    // the member holding what the verifier checks
  JsonBody::Names members;   // every member the provider's account record has
};

const std::vector<Provider>& Providers() {
  static const std::vector<Provider> providers = {
      {"apple", "apple", "apple", "apple", "token", {"token"}},
      {"facebook", "facebook", "facebook", "facebook", "token", {"token"}},
      {"facebookinstantgame", "facebookinstantgame", "facebookinstantgame", "facebookinstantgame",
       "signed_player_info", {"signed_player_info"}},
      {"gamecenter", "gamecenter", "gamecenter", "gamecenter", "signature",
       {"player_id", "bundle_id", "timestamp_seconds", "salt", "signature", "public_key_url"}},
      {"google", "google/code", "google/code", "google", "code", {"code"}},
  };
  return providers;
}

Json Empty() { return Json::object(); }

std::string DeviceId(const JsonBody& body) {
  std::string id = body.RequiredText("id");
  if (!validation::IsDeviceId(id)) throw ApiError(GrpcCode::InvalidArgument, "the device id must be 10 to 128 characters");
  return id;
}

std::string Email(const JsonBody& body) {
  std::string email = validation::NormaliseEmail(body.RequiredText("email"));
  if (!validation::IsEmail(email)) throw ApiError(GrpcCode::InvalidArgument, "the e-mail address is not valid");
  return email;
}

std::string Password(const JsonBody& body) {
  std::string password = body.RequiredText("password");
  if (!validation::IsPassword(password))
    throw ApiError(GrpcCode::InvalidArgument, "the password must be 8 to 128 characters");
  return password;
}

std::string VerifiedSubject(const Services& s, const Provider& provider, const JsonBody& body) {
  auto subject = s.verifier.Verify(provider.name, body.Text(provider.credential).value_or(""));
  if (!subject || subject->empty())
    throw ApiError(GrpcCode::PermissionDenied, std::string("the ") + provider.name + " credential was not accepted");
  return *subject;
}

SignInResult RequireSignIn(const std::optional<SignInResult>& result) {
  if (!result) throw ApiError(GrpcCode::NotFound, "no account holds this identity");
  return *result;
}

void RequireLinked(LinkOutcome outcome) {
  if (outcome == LinkOutcome::OwnedByOther)
    throw ApiError(GrpcCode::AlreadyExists, "this identity belongs to another account");
}

Json Unlinked(UnlinkOutcome outcome) {
  // Unlinking what is not linked leaves the account as asked: a success.
  if (outcome == UnlinkOutcome::LastIdentity)
    throw ApiError(GrpcCode::FailedPrecondition, "the account's last sign-in identity cannot be unlinked");
  return Empty();
}

std::string CodeHash(const Services& s, const std::string& purpose, const std::string& email, const std::string& code) {
  // Keyed with the server's secret: a copy of the database alone cannot test the million codes.
  return crypto::HmacSha256Hex(s.settings.jwtSecret, purpose + "|" + email + "|" + code);
}

void SendCode(const Services& s, const std::string& purpose, const std::string& email,
              const std::optional<std::string>& accountId) {
  std::string code = crypto::RandomDigits(6);
  s.repository.SaveLoginCode(email, purpose, CodeHash(s, purpose, email, code),
                             UnixNow() + s.settings.loginCodeLifetimeSeconds, s.settings.loginCodeAttempts, accountId);
  s.outbox.Send(email, "Your Brassmoor code", "Your code is " + code + ". It expires in " +
                                                 std::to_string(s.settings.loginCodeLifetimeSeconds / 60) + " minutes.");
}

std::optional<std::string> CheckCode(const Services& s, const std::string& purpose, const std::string& email,
                                     const std::string& code) {
  auto check = s.repository.CheckLoginCode(email, purpose, CodeHash(s, purpose, email, code), UnixNow());
  if (check.result == LoginCodeCheck::Expired)
    throw ApiError(GrpcCode::Unauthenticated, "the code has expired or was tried too often");
  if (check.result == LoginCodeCheck::Wrong) throw ApiError(GrpcCode::Unauthenticated, "the code is wrong");
  return check.accountId;
}

void RecordClientAttributes(const Services& s, const RequestContext& c, const std::string& userId) {
  const auto& req = c.request;
  Json attributes{{"platform", {{"platform", req.get_header_value("Grpc-metadata-Platform")}, {"updated_unix", UnixNow()}}},
                  {"version", {{"version", req.get_header_value("Grpc-metadata-Version")}, {"updated_unix", UnixNow()}}}};
  s.repository.PutDocument("client_attributes", userId, DumpJson(attributes));
}

void RegisterSignIns(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/account/authenticate/device", Auth::Basic, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"id"});
    std::string id = DeviceId(body);
    bool create = c.QueryBool("create").value_or(true);
    c.QueryInt("utc_offset", -24, 24);  // checked; the server keeps no time zone
    auto orvaneId = c.Query("orvane_id");
    SignInResult result = RequireSignIn(s.repository.SignIn({"device", id}, create));
    if (orvaneId && !orvaneId->empty() && validation::IsShortText(*orvaneId) &&
        s.repository.Link(result.accountId, {"orvane", *orvaneId}) == LinkOutcome::OwnedByOther)
      engine::Log::Warning("a device sign-in named a publisher id that belongs to another account");
    RecordClientAttributes(s, c, result.accountId);
    return s.Session(result);
  });

  api.Route("POST", "/v2/account/authenticate/email", Auth::Basic, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"email", "password"});
    std::string email = Email(body), password = Password(body);
    Identity identity{"email", email};
    if (auto stored = s.repository.IdentitySecret(identity)) {
      if (!crypto::VerifyPassword(password, *stored))
        throw ApiError(GrpcCode::Unauthenticated, "wrong e-mail address or password");
      return s.Session(RequireSignIn(s.repository.SignIn(identity, false)));
    }
    if (!c.QueryBool("create").value_or(true)) {
      // An address linked through a login code has no password: refuse it like a wrong one.
      if (s.repository.SignIn(identity, false)) throw ApiError(GrpcCode::Unauthenticated, "wrong e-mail address or password");
      throw ApiError(GrpcCode::NotFound, "no account holds this identity");
    }
    auto result = s.repository.SignIn(identity, true, crypto::HashPassword(password, s.settings.passwordHashIterations));
    if (!result || !result->created) throw ApiError(GrpcCode::Unauthenticated, "wrong e-mail address or password");
    return s.Session(*result);
  });

  api.Route("POST", "/v2/login/email/get_code", Auth::Basic, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"email", "create"});
    std::string email = Email(body);
    bool create = body.Bool("create").value_or(false);
    // The answer is the same whether or not an account exists, so it tells nobody who plays.
    if (create || s.repository.SignIn({"email", email}, false)) SendCode(s, "login", email, std::nullopt);
    return Empty();
  });

  api.Route("POST", "/v2/login/email/verify_code", Auth::Basic, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"email", "code", "create"});
    std::string email = Email(body);
    CheckCode(s, "login", email, body.RequiredText("code"));
    SignInResult result = RequireSignIn(s.repository.SignIn({"email", email}, body.Bool("create").value_or(false)));
    s.repository.MarkVerified(result.accountId, UnixNow());
    return s.Session(result);
  });

  for (const Provider& provider : Providers()) {
    api.Route("POST", std::string("/v2/account/authenticate/") + provider.signInPath, Auth::Basic,
              [&s, &provider](RequestContext& c) {
                JsonBody body(c.Body(), provider.members);
                c.QueryBool("sync");
                std::string subject = VerifiedSubject(s, provider, body);
                return s.Session(RequireSignIn(s.repository.SignIn({provider.name, subject}, c.QueryBool("create").value_or(true))));
              });
  }

  api.Route("POST", "/v2/account/session/refresh", Auth::Basic, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"token"});
    auto claims = s.tokens.Verify(body.RequiredText("token"), TokenKind::Refresh, UnixNow());
    auto generation = claims ? s.repository.TokenGeneration(claims->userId) : std::nullopt;
    if (!claims || !generation || *generation != claims->generation)
      throw ApiError(GrpcCode::Unauthenticated, "the refresh token is invalid or expired");
    return s.Session({claims->userId, *generation, false});
  });
}

void RegisterAccount(HttpApi& api, const Services& s) {
  api.Route("GET", "/v2/account", Auth::Bearer, [&s](RequestContext& c) { return s.Account(c.userId); });

  api.Route("PUT", "/v2/account", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"display_name", "avatar_url"});
    auto name = body.Text("display_name");
    auto avatar = body.Text("avatar_url");
    if (name && !validation::IsDisplayName(*name)) throw ApiError(GrpcCode::InvalidArgument, "invalid display name");
    if (avatar && avatar->size() > 512) throw ApiError(GrpcCode::InvalidArgument, "the avatar address is too long");
    s.repository.UpdateAccount(c.userId, name, avatar);
    return Empty();
  });

  api.Route("POST", "/v2/account/delete", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {});
    s.repository.DeleteAccount(c.userId);
    return Empty();
  });

  api.Route("POST", "/v2/account/merge", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"from_account_session_token"});
    // The other account proves itself with its own live session.
    auto other = s.tokens.Verify(body.RequiredText("from_account_session_token"), TokenKind::Session, UnixNow());
    if (!other) throw ApiError(GrpcCode::InvalidArgument, "the other account's session is not valid");
    if (other->userId == c.userId) throw ApiError(GrpcCode::InvalidArgument, "an account cannot merge with itself");
    if (!s.repository.Merge(c.userId, other->userId, other->generation))
      throw ApiError(GrpcCode::InvalidArgument, "the other account's session is not valid");
    return Json{{"account", s.Account(c.userId)}};
  });

  api.Route("POST", "/v2/user/client/attributes", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"user_id"});
    std::string userId = body.Text("user_id").value_or(c.userId);
    Json out;
    if (auto stored = s.repository.GetDocument("client_attributes", userId)) out["client_attributes"] = Json::parse(*stored);
    out["user_id"] = userId;
    return out;
  });
}

void RegisterLinks(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/account/link/device", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"id"});
    RequireLinked(s.repository.Link(c.userId, {"device", DeviceId(body)}));
    return Empty();
  });
  api.Route("POST", "/v2/account/unlink/device", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"id"});
    return Unlinked(s.repository.Unlink(c.userId, {"device", DeviceId(body)}));
  });

  api.Route("POST", "/v2/account/link/email", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"email", "password"});
    std::string email = Email(body), password = Password(body);
    // Checked before the slow hash, so a refused link costs little.
    auto owner = s.repository.SignIn({"email", email}, false);
    if (owner && owner->accountId != c.userId) RequireLinked(LinkOutcome::OwnedByOther);
    RequireLinked(s.repository.Link(c.userId, {"email", email}, crypto::HashPassword(password, s.settings.passwordHashIterations)));
    return Empty();
  });
  api.Route("POST", "/v2/account/unlink/email", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"email", "password"});
    return Unlinked(s.repository.Unlink(c.userId, {"email", Email(body)}));
  });
  api.Route("POST", "/v2/link/email/get_code", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"email"});
    SendCode(s, "link", Email(body), c.userId);
    return Empty();
  });
  api.Route("POST", "/v2/link/email/verify_code", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"email", "code"});
    std::string email = Email(body);
    auto askedBy = CheckCode(s, "link", email, body.RequiredText("code"));
    if (askedBy != c.userId) throw ApiError(GrpcCode::Unauthenticated, "the code is wrong");
    RequireLinked(s.repository.Link(c.userId, {"email", email}));
    s.repository.MarkVerified(c.userId, UnixNow());
    return Empty();
  });

  for (const Provider& provider : Providers()) {
    api.Route("POST", std::string("/v2/account/link/") + provider.linkPath, Auth::Bearer, [&s, &provider](RequestContext& c) {
      JsonBody body(c.Body(), provider.members);
      c.QueryBool("sync");
      RequireLinked(s.repository.Link(c.userId, {provider.name, VerifiedSubject(s, provider, body)}));
      return Empty();
    });
    // The game unlinks with an empty credential: whichever identity of the provider the account holds goes.
    api.Route("POST", std::string("/v2/account/unlink/") + provider.unlinkPath, Auth::Bearer,
              [&s, &provider](RequestContext& c) {
                JsonBody body(c.Body(), provider.members);
                return Unlinked(s.repository.Unlink(c.userId, {provider.name, ""}));
              });
  }

  api.Route("POST", "/v2/friend/facebook", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"token"});
    c.QueryBool("reset");
    VerifiedSubject(s, Providers()[1], body);
    return Empty();  // the server keeps no friend lists
  });

  auto orvaneAccount = [&s](const std::string& userId) {
    Json ids = Json::array();
    for (const auto& identity : s.repository.Identities(userId))
      if (identity.provider == "orvane") ids.push_back(Json{{"id", identity.subject}});
    return Json{{"account", s.Account(userId)}, {"orvane_ids", ids}};
  };
  api.Route("PUT", R"(/v2/account/associate_orvane_id/([^/]+))", Auth::Bearer, [&s, orvaneAccount](RequestContext& c) {
    std::string id = c.PathPart(1);
    if (!validation::IsShortText(id)) throw ApiError(GrpcCode::InvalidArgument, "invalid publisher id");
    RequireLinked(s.repository.Link(c.userId, {"orvane", id}));
    return orvaneAccount(c.userId);
  });
  api.Route("DELETE", R"(/v2/account/unlink_orvane_id/([^/]+))", Auth::Bearer, [&s, orvaneAccount](RequestContext& c) {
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
