#pragma once
// Records of sign-in, sessions, accounts, links and client attributes.
//
// Plain data with fixed JSON member names (ApiJson gives the wire rules). A text,
// list, map or nested record that is none is left out of a written body; the
// empty record holds empty lists and maps. Unix times are 64-bit seconds.
#include "game/server/records/ApiRecord.h"

namespace CairnHttp {

// A record without fields: the answer of every call that returns nothing. Any JSON object reads into it.
struct Empty {
  bool operator==(const Empty&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Body of the account deletion; written "{}".
struct DeleteAccountRequest {
  bool operator==(const DeleteAccountRequest&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Answer of the account deletion.
struct DeleteAccountResponse {
  bool operator==(const DeleteAccountResponse&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// A device id. Body of `LinkDeviceAsync` and `UnlinkDeviceAsync`; the account of
// `AuthenticateDeviceRequest`; element of the `Devices` list of `Account`.
struct AccountDevice {
  std::optional<std::string> Id;

  bool operator==(const AccountDevice&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("id", &AccountDevice::Id)}; }
};

// The token of Sign in with Apple. Body of `LinkAppleAsync` and `UnlinkAppleAsync`; the account of
// `AuthenticateAppleRequest`.
struct AccountApple {
  std::optional<std::string> Token;

  bool operator==(const AccountApple&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("token", &AccountApple::Token)}; }
};

// An e-mail address and password. Body of `LinkEmailAsync` and `UnlinkEmailAsync`; the account of
// `AuthenticateEmailRequest`. The password is whatever the user typed; it travels only in the body.
struct AccountEmail {
  std::optional<std::string> Email;
  std::optional<std::string> Password;

  bool operator==(const AccountEmail&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("email", &AccountEmail::Email), Field("password", &AccountEmail::Password)};
  }
};

// A Facebook access token. Body of `UnlinkFacebookAsync`; the account of
// `AuthenticateFacebookRequest`, `LinkFacebookRequest` and `ImportFacebookFriendsRequest`.
struct AccountFacebook {
  std::optional<std::string> Token;

  bool operator==(const AccountFacebook&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("token", &AccountFacebook::Token)}; }
};

// The signed player information of Facebook Instant Games. Body of `LinkFacebookInstantGameAsync`
// and `UnlinkFacebookInstantGameAsync`; the account of `AuthenticateFacebookInstantGameRequest`.
struct AccountFacebookInstantGame {
  std::optional<std::string> SignedPlayerInfo;

  bool operator==(const AccountFacebookInstantGame&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("signed_player_info", &AccountFacebookInstantGame::SignedPlayerInfo)};
  }
};

// The Game Center identity of the player: player id, bundle id, the signature's timestamp in
// seconds (a 64-bit integer), salt, signature and the address of the public key that verifies it,
// all as Game Center gives them at run time. Body of `LinkGameCenterAsync` and
// `UnlinkGameCenterAsync`; the account of `AuthenticateGameCenterRequest`.
struct AccountGameCenter {
  std::optional<std::string> PlayerId;
  std::optional<std::string> BundleId;
  int64_t TimestampSeconds = 0;
  std::optional<std::string> Salt;
  std::optional<std::string> Signature;
  std::optional<std::string> PublicKeyUrl;

  bool operator==(const AccountGameCenter&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("player_id", &AccountGameCenter::PlayerId),
                      Field("bundle_id", &AccountGameCenter::BundleId),
                      Field("timestamp_seconds", &AccountGameCenter::TimestampSeconds),
                      Field("salt", &AccountGameCenter::Salt),
                      Field("signature", &AccountGameCenter::Signature),
                      Field("public_key_url", &AccountGameCenter::PublicKeyUrl)};
  }
};

// The server code of the Google Play Games sign-in. Body of `LinkGoogleAsync` and
// `UnlinkGoogleAsync`; the account of `AuthenticateGoogleRequest`. Its only field `code` has no
// declared member name, so its JSON member is the field's own name "code"; the full constructor's
// argument is the code.
struct AccountGoogle {
  std::optional<std::string> code;

  bool operator==(const AccountGoogle&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("code", &AccountGoogle::code)}; }
};

// Request of `AuthenticateDeviceAsync`. `Create` goes into the query when it has a value,
// `OrvaneId` (the publisher's player id of this install) when it is not null, and `UtcOffset`
// always (a plain integer; the game sends the whole-hour part of the local time zone's offset from
// UTC, so +05:30 gives 5).
struct AuthenticateDeviceRequest {
  std::optional<CairnHttp::AccountDevice> Account;
  std::optional<bool> Create;
  std::optional<std::string> OrvaneId;
  int32_t UtcOffset = 0;

  bool operator==(const AuthenticateDeviceRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &AuthenticateDeviceRequest::Account),
                      Field("create", &AuthenticateDeviceRequest::Create),
                      Field("orvane_id", &AuthenticateDeviceRequest::OrvaneId),
                      Field("utc_offset", &AuthenticateDeviceRequest::UtcOffset)};
  }
};

// Request of `AuthenticateAppleAsync`; `Create` goes into the query when it has a value.
struct AuthenticateAppleRequest {
  std::optional<CairnHttp::AccountApple> Account;
  std::optional<bool> Create;

  bool operator==(const AuthenticateAppleRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &AuthenticateAppleRequest::Account),
                      Field("create", &AuthenticateAppleRequest::Create)};
  }
};

// Request of `AuthenticateEmailAsync`; `Create` goes into the query when it has a value.
struct AuthenticateEmailRequest {
  std::optional<CairnHttp::AccountEmail> Account;
  std::optional<bool> Create;

  bool operator==(const AuthenticateEmailRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &AuthenticateEmailRequest::Account),
                      Field("create", &AuthenticateEmailRequest::Create)};
  }
};

// Request of `AuthenticateFacebookAsync`; `Create` and `Sync` go into the query, each when it has a
// value.
struct AuthenticateFacebookRequest {
  std::optional<CairnHttp::AccountFacebook> Account;
  std::optional<bool> Create;
  std::optional<bool> Sync;

  bool operator==(const AuthenticateFacebookRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &AuthenticateFacebookRequest::Account),
                      Field("create", &AuthenticateFacebookRequest::Create),
                      Field("sync", &AuthenticateFacebookRequest::Sync)};
  }
};

// Request of `AuthenticateFacebookInstantGameAsync`; `Create` goes into the query when it has a
// value.
struct AuthenticateFacebookInstantGameRequest {
  std::optional<CairnHttp::AccountFacebookInstantGame> Account;
  std::optional<bool> Create;

  bool operator==(const AuthenticateFacebookInstantGameRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &AuthenticateFacebookInstantGameRequest::Account),
                      Field("create", &AuthenticateFacebookInstantGameRequest::Create)};
  }
};

// Request of `AuthenticateGameCenterAsync`; `Create` goes into the query when it has a value.
struct AuthenticateGameCenterRequest {
  std::optional<CairnHttp::AccountGameCenter> Account;
  std::optional<bool> Create;

  bool operator==(const AuthenticateGameCenterRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &AuthenticateGameCenterRequest::Account),
                      Field("create", &AuthenticateGameCenterRequest::Create)};
  }
};

// Request of `AuthenticateGoogleAsync`; `Create` goes into the query when it has a value.
struct AuthenticateGoogleRequest {
  std::optional<CairnHttp::AccountGoogle> Account;
  std::optional<bool> Create;

  bool operator==(const AuthenticateGoogleRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &AuthenticateGoogleRequest::Account),
                      Field("create", &AuthenticateGoogleRequest::Create)};
  }
};

// Body of `AuthenticateEmailRequestCodeAsync`, written whole: the address that is to receive a
// login code and whether an account may be created. `Create` is a plain boolean here, so it is
// always written.
struct AuthenticateEmailRequestCodeRequest {
  std::optional<std::string> Email;
  bool Create = false;

  bool operator==(const AuthenticateEmailRequestCodeRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("email", &AuthenticateEmailRequestCodeRequest::Email),
                      Field("create", &AuthenticateEmailRequestCodeRequest::Create)};
  }
};

// Body of `AuthenticateEmailVerifyCodeAsync`, written whole: the address, the code the user
// received, and the plain boolean `Create`.
struct AuthenticateEmailVerifyCodeRequest {
  std::optional<std::string> Email;
  std::optional<std::string> Code;
  bool Create = false;

  bool operator==(const AuthenticateEmailVerifyCodeRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("email", &AuthenticateEmailVerifyCodeRequest::Email),
                      Field("code", &AuthenticateEmailVerifyCodeRequest::Code),
                      Field("create", &AuthenticateEmailVerifyCodeRequest::Create)};
  }
};

// The response of every authentication operation and of `SessionRefreshAsync`: the created flag,
// the session token, the refresh token and the user id. The authentication operations turn it into
// the client session of .
struct Session {
  bool Created = false;
  std::optional<std::string> Token;
  std::optional<std::string> RefreshToken;
  std::optional<std::string> UserId;

  bool operator==(const Session&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("created", &Session::Created), Field("token", &Session::Token),
                      Field("refresh_token", &Session::RefreshToken), Field("user_id", &Session::UserId)};
  }
};

// Body of `SessionRefreshAsync`, written whole: the token to refresh the session with.
struct SessionRefreshRequest {
  std::optional<std::string> Token;

  bool operator==(const SessionRefreshRequest&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("token", &SessionRefreshRequest::Token)}; }
};

// The user of an account: the ids of its devices and its publisher player ids, the user id, display
// name, avatar address, the ids of the linked Facebook, Google, Game Center, Steam, Facebook
// Instant Games and Apple identities, and the creation and update times as date-time texts. Nested
// in `Account`.
struct User {
  std::optional<std::vector<std::string>> DeviceIds = std::vector<std::string>{};
  std::optional<std::vector<std::string>> OrvaneIds = std::vector<std::string>{};
  std::optional<std::string> Id;
  std::optional<std::string> DisplayName;
  std::optional<std::string> AvatarUrl;
  std::optional<std::string> FacebookId;
  std::optional<std::string> GoogleId;
  std::optional<std::string> GamecenterId;
  std::optional<std::string> SteamId;
  std::optional<std::string> CreateTime;
  std::optional<std::string> UpdateTime;
  std::optional<std::string> FacebookInstantGameId;
  std::optional<std::string> AppleId;

  bool operator==(const User&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("device_ids", &User::DeviceIds),
                      Field("orvane_ids", &User::OrvaneIds),
                      Field("id", &User::Id),
                      Field("display_name", &User::DisplayName),
                      Field("avatar_url", &User::AvatarUrl),
                      Field("facebook_id", &User::FacebookId),
                      Field("google_id", &User::GoogleId),
                      Field("gamecenter_id", &User::GamecenterId),
                      Field("steam_id", &User::SteamId),
                      Field("create_time", &User::CreateTime),
                      Field("update_time", &User::UpdateTime),
                      Field("facebook_instant_game_id", &User::FacebookInstantGameId),
                      Field("apple_id", &User::AppleId)};
  }
};

// The player's account: its user, the linked devices, the e-mail address, and the verification and
// disabling times as date-time texts. Response of `GetAccountAsync`; nested in
// `MergeAccountResponse` and `OrvaneAccount`.
struct Account {
  std::optional<CairnHttp::User> User;
  std::optional<std::vector<CairnHttp::AccountDevice>> Devices = std::vector<CairnHttp::AccountDevice>{};
  std::optional<std::string> Email;
  std::optional<std::string> VerifyTime;
  std::optional<std::string> DisableTime;

  bool operator==(const Account&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("user", &Account::User), Field("devices", &Account::Devices),
                      Field("email", &Account::Email), Field("verify_time", &Account::VerifyTime),
                      Field("disable_time", &Account::DisableTime)};
  }
};

// Body of `UpdateAccountAsync`, written whole: the new display name and avatar address.
struct UpdateAccountRequest {
  std::optional<std::string> DisplayName;
  std::optional<std::string> AvatarUrl;

  bool operator==(const UpdateAccountRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("display_name", &UpdateAccountRequest::DisplayName),
                      Field("avatar_url", &UpdateAccountRequest::AvatarUrl)};
  }
};

// Body of `MergeAccountAsync`, written whole: the session token of the account whose data is merged
// into the current one, supplied by the caller at run time.
struct MergeAccountRequest {
  std::optional<std::string> FromAccountSessionToken;

  bool operator==(const MergeAccountRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("from_account_session_token", &MergeAccountRequest::FromAccountSessionToken)};
  }
};

// Response of `MergeAccountAsync`: the resulting account.
struct MergeAccountResponse {
  std::optional<CairnHttp::Account> Account;

  bool operator==(const MergeAccountResponse&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("account", &MergeAccountResponse::Account)}; }
};

// One publisher player id. Request of `AssociateOrvaneIdAsync` and `UnlinkOrvaneIdAsync`, never
// written as a JSON body: `Id` goes into the path as {id}. Also the element of the `OrvaneIds` list
// of `OrvaneAccount`.
struct OrvaneId {
  std::optional<std::string> Id;

  bool operator==(const OrvaneId&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("id", &OrvaneId::Id)}; }
};

// Response of `AssociateOrvaneIdAsync` and `UnlinkOrvaneIdAsync`: the account and the publisher
// player ids linked to it.
struct OrvaneAccount {
  std::optional<CairnHttp::Account> Account;
  std::optional<std::vector<CairnHttp::OrvaneId>> OrvaneIds = std::vector<CairnHttp::OrvaneId>{};

  bool operator==(const OrvaneAccount&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &OrvaneAccount::Account), Field("orvane_ids", &OrvaneAccount::OrvaneIds)};
  }
};

// Body of `GetUserClientAttributesAsync`, written whole: the user whose client attributes are
// wanted.
struct GetUserClientAttributesReq {
  std::optional<std::string> UserId;

  bool operator==(const GetUserClientAttributesReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("user_id", &GetUserClientAttributesReq::UserId)}; }
};

// A platform name and the Unix time in seconds when it was recorded. Nested in `ClientAttributes`.
struct ClientPlatform {
  std::optional<std::string> Platform;
  int64_t UpdatedUnix = 0;

  bool operator==(const ClientPlatform&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("platform", &ClientPlatform::Platform),
                      Field("updated_unix", &ClientPlatform::UpdatedUnix)};
  }
};

// A version text and the Unix time in seconds when it was recorded. Nested in `ClientAttributes`.
struct ClientVersion {
  std::optional<std::string> Version;
  int64_t UpdatedUnix = 0;

  bool operator==(const ClientVersion&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("version", &ClientVersion::Version), Field("updated_unix", &ClientVersion::UpdatedUnix)};
  }
};

// The platform and the application version that the server last recorded for a user. Nested in
// `GetUserClientAttributesResp`.
struct ClientAttributes {
  std::optional<CairnHttp::ClientPlatform> Platform;
  std::optional<CairnHttp::ClientVersion> Version;

  bool operator==(const ClientAttributes&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("platform", &ClientAttributes::Platform), Field("version", &ClientAttributes::Version)};
  }
};

// Response of `GetUserClientAttributesAsync`: the attributes and the user id.
struct GetUserClientAttributesResp {
  std::optional<CairnHttp::ClientAttributes> ClientAttributes;
  std::optional<std::string> UserId;

  bool operator==(const GetUserClientAttributesResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("client_attributes", &GetUserClientAttributesResp::ClientAttributes),
                      Field("user_id", &GetUserClientAttributesResp::UserId)};
  }
};

// Body of `LinkEmailRequestCodeAsync`, written whole: the address that is to receive a link code.
struct LinkEmailRequestCodeRequest {
  std::optional<std::string> Email;

  bool operator==(const LinkEmailRequestCodeRequest&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("email", &LinkEmailRequestCodeRequest::Email)}; }
};

// Body of `LinkEmailVerifyCodeAsync`, written whole: the address and the code the user received.
struct LinkEmailVerifyCodeRequest {
  std::optional<std::string> Email;
  std::optional<std::string> Code;

  bool operator==(const LinkEmailVerifyCodeRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("email", &LinkEmailVerifyCodeRequest::Email),
                      Field("code", &LinkEmailVerifyCodeRequest::Code)};
  }
};

// Request of `LinkFacebookAsync`: the `Account` is the body and `Sync` goes into the query when it
// has a value.
struct LinkFacebookRequest {
  std::optional<CairnHttp::AccountFacebook> Account;
  std::optional<bool> Sync;

  bool operator==(const LinkFacebookRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &LinkFacebookRequest::Account), Field("sync", &LinkFacebookRequest::Sync)};
  }
};

// Request of `ImportFacebookFriendsAsync`: the `Account` is the body and `Reset` goes into the
// query when it has a value.
struct ImportFacebookFriendsRequest {
  std::optional<CairnHttp::AccountFacebook> Account;
  std::optional<bool> Reset;

  bool operator==(const ImportFacebookFriendsRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("account", &ImportFacebookFriendsRequest::Account),
                      Field("reset", &ImportFacebookFriendsRequest::Reset)};
  }
};

}  // namespace CairnHttp
