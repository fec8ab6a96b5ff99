#pragma once
// Everything the server keeps, behind one interface whose statements run
// unchanged on SQLite and PostgreSQL. Each public operation is one transaction;
// the outcomes the API must tell apart are return values, database failures
// are DatabaseError.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameserver/config/Settings.h"
#include "gameserver/storage/ConnectionPool.h"

namespace gameserver {

struct AccountRow {
  std::string id;
  std::optional<std::string> displayName;
  std::optional<std::string> avatarUrl;
  int64_t createTime = 0;  // Unix seconds
  int64_t updateTime = 0;
  int64_t tokenGeneration = 0;
  std::optional<int64_t> verifyTime;
};

struct Identity {
  std::string provider;  // "device", "email", "apple", "google", "facebook", "facebookinstantgame", "gamecenter", "orvane"
  std::string subject;
};

struct SignInResult {
  std::string accountId;
  int64_t tokenGeneration = 0;
  bool created = false;
};

// A document stored under an account's id and owned by it (a device sign-in's client attributes).
struct AccountDocument {
  std::string scope;
  std::string value;
};

enum class LinkOutcome { Linked, OwnedByOther };
enum class UnlinkOutcome { Unlinked, NotLinked, LastIdentity };

struct ObjectId {
  std::string owner;
  std::string collection;
  std::string key;
};

struct StoredObject {
  std::string owner, collection, key, value, version;
  int64_t updateTimeMicros = 0;
};

struct ObjectWrite {
  std::string collection, key, value;
  std::optional<std::string> version;  // none: write whatever is there; "": must not exist yet
};

struct ObjectAck {
  std::string collection, key, version;
};

struct ProfileRow {
  std::optional<std::string> displayName, avatarId, avatarUrl, countryCode, frameId;
};

struct RankedRecord {
  std::string owner;
  int64_t score = 0;
  int64_t rank = 0;
  ProfileRow profile;  // the owner's profile, empty when none is stored; the name falls back to the account's
};

struct ScorePage {
  std::vector<RankedRecord> records;
  int64_t total = 0;  // records on the board
};

struct LoginCodeCheck {
  enum Result { Accepted, Wrong, Expired } result = Wrong;
  std::optional<std::string> accountId;  // the account that asked, for a link code
};

// A write refused because the request's deferred session check found the session revoked.
class SessionRevoked : public std::runtime_error {
 public:
  SessionRevoked() : std::runtime_error("the session has been revoked") {}
};

class Repository;

// A request lets its session check travel with its first statements: one
// round trip less on PostgreSQL. While this lives on a thread, the first read
// that thread makes through the repository carries the check (the account's
// token generation must still be `generation`); the first write carries it in
// its transaction, ahead of the write's own first statements, and throws
// SessionRevoked when it fails, which undoes them, as does any write once the
// check has failed. Holds() gives the outcome, running the check itself when
// no statement carried it. The caller drops what the reads found when it does
// not hold.
class DeferredSessionCheck {
 public:
  DeferredSessionCheck(Repository& repository, std::string userId, int64_t generation);
  ~DeferredSessionCheck();
  DeferredSessionCheck(const DeferredSessionCheck&) = delete;
  DeferredSessionCheck& operator=(const DeferredSessionCheck&) = delete;
  bool Holds();

 private:
  friend class Repository;
  class Carrier;  // a write transaction's connection whose first statements carry the check
  // `statements` on `c` behind the check, whose outcome this keeps.
  std::vector<SqlResult> Carried(Connection& c, const std::vector<SqlStatement>& statements);

  Repository& repository_;
  std::string userId_;
  int64_t generation_;
  std::optional<bool> holds_;  // once checked
};

class Repository {
 public:
  explicit Repository(ConnectionPool& pool) : pool_(pool) {}

  // Creates the schema or brings it to the current version; `upTo` stops at an
  // older one, as a database that an earlier server left behind.
  void Migrate(std::optional<size_t> upTo = std::nullopt);
  bool Ping();

  // Accounts and identities.
  std::optional<AccountRow> FindAccount(const std::string& id);
  std::optional<int64_t> TokenGeneration(const std::string& id);
  // The account holding the identity; with `create`, a new account holding only it.
  // `secret` is stored with a new identity (e-mail: the password hash). `document`
  // is stored under the account in the same commit: one durable write, not two.
  std::optional<SignInResult> SignIn(const Identity& identity, bool create, const std::optional<std::string>& secret = {},
                                     const std::optional<AccountDocument>& document = {});
  std::optional<std::string> IdentitySecret(const Identity& identity);
  LinkOutcome Link(const std::string& accountId, const Identity& identity, const std::optional<std::string>& secret = {});
  // An empty subject unlinks whichever identity of that provider the account holds.
  UnlinkOutcome Unlink(const std::string& accountId, const Identity& identity);
  std::vector<Identity> Identities(const std::string& accountId);
  void UpdateAccount(const std::string& id, const std::optional<std::string>& displayName,
                     const std::optional<std::string>& avatarUrl);
  void MarkVerified(const std::string& id, int64_t when);
  // Removes the account and everything it owns; its tokens die with it.
  void DeleteAccount(const std::string& id);
  // Moves the identities of `from` to `into`, then removes `from` (its tokens are
  // revoked with it). False when `from` no longer has the given generation.
  bool Merge(const std::string& into, const std::string& from, int64_t fromGeneration);

  // Storage objects.
  // Nothing when the values together hold more than `maxValueCharacters`;
  // `valueCharacters`, when given, learns what they hold either way.
  std::optional<std::vector<StoredObject>> ReadObjects(const std::vector<ObjectId>& ids, int64_t maxValueCharacters,
                                                       int64_t* valueCharacters = nullptr);
  // One transaction: any version that is not current refuses the whole batch (nothing).
  std::optional<std::vector<ObjectAck>> WriteObjects(const std::string& owner, const std::vector<ObjectWrite>& objects);
  void DeleteObjects(const std::string& owner, const std::vector<ObjectId>& ids);

  // Leaderboards defined at run time (the config's are not stored).
  void SaveLeaderboard(const LeaderboardDefinition& definition);
  std::optional<LeaderboardDefinition> FindStoredLeaderboard(const std::string& id);
  RankedRecord WriteScore(const LeaderboardDefinition& board, const std::string& owner, int64_t score);
  // One page in ranking order (`reversed`: from the worst), with the board's size.
  ScorePage ListScores(const LeaderboardDefinition& board, int64_t limit, int64_t offset, bool reversed);
  std::optional<RankedRecord> ScoreOf(const LeaderboardDefinition& board, const std::string& owner);
  int64_t CountScores(const std::string& boardId);
  void DeleteScore(const std::string& boardId, const std::string& owner);
  // Owners whose record is older than `beforeMicros`, oldest first; deleted when `erase`.
  std::vector<std::string> StaleOwners(const std::string& boardId, int64_t beforeMicros, int64_t limit, bool erase);

  // Player profiles.
  std::optional<ProfileRow> FindProfile(const std::string& owner);
  void SaveProfile(const std::string& owner, const ProfileRow& profile);

  // Counts one hit on `key` in a window of `windowSeconds` opened by its first
  // hit; false once the window holds more than `limit`. Every server on the
  // database counts on the same rows, so a limit holds across machines.
  bool CountHit(const std::string& key, int64_t limit, int64_t windowSeconds, int64_t now);
  // One hit on each key, counted as by CountHit, only when every key still has
  // room under its limit: all are counted, or none is and the answer is false.
  // The check and the count are one statement, so of concurrent takers no more
  // than the limit get through.
  bool TakeHits(const std::vector<std::pair<std::string, int64_t>>& keyLimits, int64_t windowSeconds, int64_t now);
  // Takes back one hit of each key, in its window still open at `now`.
  void ReturnHits(const std::vector<std::string>& keys, int64_t now);

  // Login codes (stored hashed).
  void SaveLoginCode(const std::string& email, const std::string& purpose, const std::string& codeHash,
                     int64_t expiresAt, int attempts, const std::optional<std::string>& accountId);
  LoginCodeCheck CheckLoginCode(const std::string& email, const std::string& purpose, const std::string& codeHash,
                                int64_t now);

  // Small named documents of the periphery features (remote configuration, update rules…).
  std::optional<std::string> GetDocument(const std::string& scope, const std::string& key);
  // A document with an owner is removed with the owner's account.
  void PutDocument(const std::string& scope, const std::string& key, const std::string& value,
                   const std::optional<std::string>& owner);
  std::vector<std::pair<std::string, std::string>> ListDocuments(const std::string& scope);
  void DeleteDocuments(const std::string& scope, const std::optional<std::string>& key);
  // Removes the document and says whether this call was the one that removed it
  // (two concurrent takers of one document: exactly one gets true).
  bool TakeDocument(const std::string& scope, const std::string& key);
  // Reads, changes and writes one document in one transaction, so concurrent
  // changes of it happen one after the other. Returns what was written.
  // `change` must not call the repository: it runs inside the write transaction.
  std::string ModifyDocument(const std::string& scope, const std::string& key,
                             const std::function<std::string(const std::optional<std::string>&)>& change,
                             const std::optional<std::string>& owner);

 private:
  friend class DeferredSessionCheck;
  // A read statement on `c`, carrying this thread's deferred session check when it is not known yet.
  SqlResult Read(Connection& c, const std::string& sql, const SqlParams& params = {});
  // The pool's write, carrying this thread's deferred session check when it is not known yet.
  bool Write(const std::function<bool(Connection&)>& work);
  // One write statement as a transaction of its own.
  SqlResult WriteStatement(const std::string& sql, const SqlParams& params);

  ConnectionPool& pool_;
};

}  // namespace gameserver
