// Accounts and the identities that sign in to them.
#include "gameserver/auth/Crypto.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/storage/Repository.h"
#include "gameserver/storage/RepositoryStatements.h"

namespace gameserver {
namespace {

using statements::kPutDocument;
using statements::kTokenGeneration;
using statements::Opt;

// A random (version 4) UUID in the usual 8-4-4-4-12 form.
std::string NewUserId() {
  // The slicing below needs 32 hex digits, which 16 random bytes give. Positions 12 and 16 open
  // the third and fourth groups, so the two overwritten digits land where a UUID keeps its version
  // and variant.
  std::string hex = crypto::RandomHex(16);
  hex[12] = '4';
  // Turns the digit into its number and keeps the low two bits, so the index stays within 0 to 3
  // and the choice stays random. For example 'e' is 14, 14 & 3 is 2, giving 'a'; '7' gives 3 and
  // so 'b'.
  hex[16] = "89ab"[(hex[16] - (hex[16] >= 'a' ? 'a' - 10 : '0')) & 3];
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

// Unlink asks this before it counts what would remain. Its SQL count spells out the same
// exclusion, so the two must change together.
bool IsSignInProvider(const std::string& provider) { return provider != "orvane"; }

// On PostgreSQL, the row locks of an account's removal, taken in the order
// every writer takes them: the account, its records by board, then those
// boards' counts by board. A score write locks its record before the count
// (and the account's key, checked before the count trigger runs, before both),
// so no two writers wait for each other in a circle, which would fail one of
// them. SQLite lets one writer in at a time.
void LockAccountForRemoval(Connection& c, const std::string& accountId) {
  // SQLite has no FOR UPDATE clause, so the statements below would not even parse there.
  if (c.Kind() != Dialect::Postgres) return;
  c.Exec("SELECT id FROM accounts WHERE id = $1 FOR UPDATE", {accountId});
  // The rows are not used; the statement runs for its locks, and the ORDER BY fixes the order in
  // which they are taken.
  c.Exec("SELECT leaderboard_id FROM leaderboard_records WHERE owner_id = $1 ORDER BY leaderboard_id FOR UPDATE",
         {accountId});
  // The boards come from the account's records, so this has to run while those records still
  // exist, before the delete.
  c.Exec("SELECT records FROM leaderboard_counts WHERE leaderboard_id IN"
         " (SELECT leaderboard_id FROM leaderboard_records WHERE owner_id = $1) ORDER BY leaderboard_id FOR UPDATE",
         {accountId});
}

}  // namespace

std::optional<AccountRow> Repository::FindAccount(const std::string& id) {
  auto c = pool_.Acquire();
  auto rows = Read(*c,
                   "SELECT id, display_name, avatar_url, create_time, update_time, token_generation, verify_time"
                   " FROM accounts WHERE id = $1",
                   {id})
                  .rows;
  if (rows.empty()) return std::nullopt;
  const SqlRow& r = rows[0];
  // The name and picture are taken as raw cells, so a NULL stays an empty optional instead of
  // becoming text.
  AccountRow a{r.Text(0), r.cells[1], r.cells[2], r.Int(3), r.Int(4), r.Int(5), std::nullopt};
  if (!r.IsNull(6)) a.verifyTime = r.Int(6);
  return a;
}

std::optional<int64_t> Repository::TokenGeneration(const std::string& id) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, kTokenGeneration, {id}).rows;
  // No row means the account is gone, which differs from generation 0, the value a new account
  // starts with.
  if (rows.empty()) return std::nullopt;
  return rows[0].Int(0);
}

// Looks the identity up and, when it is unknown and `create` is set, adds account and identity in
// the same transaction. An unknown identity without `create` gives nothing and writes nothing, not
// even the document.
std::optional<SignInResult> Repository::SignIn(const Identity& identity, bool create,
                                               const std::optional<std::string>& secret,
                                               const std::optional<AccountDocument>& document) {
  static const std::string kNewAccount =
      "INSERT INTO accounts (id, create_time, update_time, token_generation) VALUES ($1, $2, $2, 0)";
  // With DO NOTHING a conflict shows up as zero affected rows rather than an error, which is how
  // the loser of a race is recognised below.
  static const std::string kNewIdentity =
      "INSERT INTO identities (provider, subject, account_id, secret) VALUES ($1, $2, $3, $4)"
      " ON CONFLICT (provider, subject) DO NOTHING";
  // Two first sign-ins of one identity may race; the loser finds the winner's account on its second pass.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Both are declared inside the loop so that the second pass starts without the losing pass's
    // account id.
    std::optional<SignInResult> result;
    bool lost = false;
    Write([&](Connection& c) {
      auto found = c.Exec(
                        "SELECT a.id, a.token_generation FROM identities i JOIN accounts a ON a.id = i.account_id"
                        " WHERE i.provider = $1 AND i.subject = $2",
                        {identity.provider, identity.subject})
                       .rows;
      // What the sign-in writes goes out in one go: one round trip on PostgreSQL.
      std::vector<SqlStatement> writes;
      // The statements refer to these parameters rather than own them, so they are declared
      // outside the branches to live until ExecAll has run.
      SqlParams account, held, stored;
      if (!found.empty()) {
        result = SignInResult{found[0].Text(0), found[0].Int(1), false};
      } else if (create) {
        // The 0 matches the token_generation that kNewAccount inserts, so there is no need to read
        // the row back.
        result = SignInResult{NewUserId(), 0, true};
        account = {result->accountId, UnixNow()};
        held = {identity.provider, identity.subject, result->accountId, Opt(secret)};
        // The account goes first because the identity refers to it, and the check on written[1]
        // below relies on this order.
        writes.push_back({kNewAccount, account});
        writes.push_back({kNewIdentity, held});
      }
      if (!result) return false;
      if (document) {
        // The account's id serves twice, as the document's key and as its owner.
        stored = {document->scope, result->accountId, document->value, result->accountId};
        writes.push_back({kPutDocument, stored});
      }
      auto written = c.ExecAll(writes);
      // `created` is tested first because an existing account may have written nothing, or only
      // its document, and then there is no written[1].
      lost = result->created && written[1].affected != 1;
      // False rolls back, so a lost race leaves no account without an identity. A plain sign-in
      // with nothing to write also ends here, and its result still reaches the caller through the
      // capture.
      return !writes.empty() && !lost;
    });
    if (!lost) return result;
  }
  throw DatabaseError("sign-in kept racing with another writer");
}

// Nothing comes back both for an unknown identity and for one stored without a secret; callers
// can't tell the two apart here.
std::optional<std::string> Repository::IdentitySecret(const Identity& identity) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, "SELECT secret FROM identities WHERE provider = $1 AND subject = $2",
                   {identity.provider, identity.subject})
                  .rows;
  if (rows.empty()) return std::nullopt;
  return rows[0].cells[0];
}

LinkOutcome Repository::Link(const std::string& accountId, const Identity& identity,
                             const std::optional<std::string>& secret) {
  bool linked = Write([&](Connection& c) {
    auto owner = c.Exec("SELECT account_id FROM identities WHERE provider = $1 AND subject = $2",
                        {identity.provider, identity.subject})
                     .rows;
    // An identity the account already holds passes, so linking it again can refresh its secret.
    if (!owner.empty() && owner[0].Text(0) != accountId) return false;
    // One identity per provider, devices and publisher ids excepted: a new one replaces the old.
    if (identity.provider != "device" && identity.provider != "orvane")
      c.Exec("DELETE FROM identities WHERE account_id = $1 AND provider = $2 AND subject <> $3",
             {accountId, identity.provider, identity.subject});
    // COALESCE keeps the stored secret when none is given. The WHERE leaves another account's row
    // alone, and that shows as zero affected rows.
    auto written = c.Exec(
        "INSERT INTO identities (provider, subject, account_id, secret) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (provider, subject) DO UPDATE SET secret = COALESCE(excluded.secret, identities.secret)"
        " WHERE identities.account_id = $3",
        {identity.provider, identity.subject, accountId, Opt(secret)});
    // Returning false also undoes the DELETE above, so the account keeps the identity that was
    // about to be replaced.
    if (written.affected != 1) return false;  // taken by another account meanwhile
    c.Exec("UPDATE accounts SET update_time = $2 WHERE id = $1", {accountId, UnixNow()});
    return true;
  });
  return linked ? LinkOutcome::Linked : LinkOutcome::OwnedByOther;
}

UnlinkOutcome Repository::Unlink(const std::string& accountId, const Identity& identity) {
  UnlinkOutcome outcome = UnlinkOutcome::Unlinked;
  Write([&](Connection& c) {
    auto matched = c.Exec(
                        "SELECT COUNT(*) FROM identities WHERE account_id = $1 AND provider = $2"
                        " AND ($3 = '' OR subject = $3)",
                        {accountId, identity.provider, identity.subject})
                       .rows[0]
                       .Int(0);
    if (matched == 0)
      outcome = UnlinkOutcome::NotLinked;
    else if (IsSignInProvider(identity.provider)) {
      // With one device and one e-mail identity, unlinking the e-mail leaves 2 - 1 = 1 and goes
      // ahead; with the e-mail alone, 1 - 1 = 0 refuses.
      auto total = c.Exec("SELECT COUNT(*) FROM identities WHERE account_id = $1 AND provider <> 'orvane'", {accountId})
                       .rows[0]
                       .Int(0);
      // The account must keep a way in, or nobody could ever sign in to it again.
      if (total - matched < 1) outcome = UnlinkOutcome::LastIdentity;
    }
    if (outcome != UnlinkOutcome::Unlinked) return false;
    // The condition repeats the one of the first count, so that what is deleted is what was
    // weighed against the total.
    c.Exec("DELETE FROM identities WHERE account_id = $1 AND provider = $2 AND ($3 = '' OR subject = $3)",
           {accountId, identity.provider, identity.subject});
    c.Exec("UPDATE accounts SET update_time = $2 WHERE id = $1", {accountId, UnixNow()});
    return true;
  });
  return outcome;
}

std::vector<Identity> Repository::Identities(const std::string& accountId) {
  auto c = pool_.Acquire();
  std::vector<Identity> out;
  for (const auto& row :
       Read(*c, "SELECT provider, subject FROM identities WHERE account_id = $1 ORDER BY provider, subject",
            {accountId})
           .rows)
    out.push_back({row.Text(0), row.Text(1)});
  return out;
}

void Repository::UpdateAccount(const std::string& id, const std::optional<std::string>& displayName,
                               const std::optional<std::string>& avatarUrl) {
  // An absent value keeps the stored one, so this method can't reset a field to NULL. The update
  // time moves even when both are absent.
  WriteStatement(
      "UPDATE accounts SET display_name = COALESCE($2, display_name), avatar_url = COALESCE($3, avatar_url),"
      " update_time = $4 WHERE id = $1",
      {id, Opt(displayName), Opt(avatarUrl), UnixNow()});
}

void Repository::MarkVerified(const std::string& id, int64_t when) {
  // The first verification time stays: with 100 stored, a later call with 200 changes nothing.
  WriteStatement("UPDATE accounts SET verify_time = COALESCE(verify_time, $2) WHERE id = $1", {id, when});
}

void Repository::DeleteAccount(const std::string& id) {
  Write([&](Connection& c) {
    // The locks come before the DELETE, whose cascade would otherwise reach the records and counts
    // in an order of its own.
    LockAccountForRemoval(c, id);
    c.Exec("DELETE FROM accounts WHERE id = $1", {id});  // identities, storage, records, profile: cascaded
    return true;
  });
}

bool Repository::Merge(const std::string& into, const std::string& from, int64_t fromGeneration) {
  return Write([&](Connection& c) {
    auto rows = c.Exec("SELECT token_generation FROM accounts WHERE id = $1", {from}).rows;
    // A missing account and a changed generation give the same false, before anything has been
    // written.
    if (rows.empty() || rows[0].Int(0) != fromGeneration) return false;
    // This has to precede the DELETE, which would take the identities along with the account.
    c.Exec("UPDATE identities SET account_id = $1 WHERE account_id = $2", {into, from});
    LockAccountForRemoval(c, from);
    // Only the identities were moved; the storage, records and profile of `from` are removed by
    // the cascade and do not pass to `into`.
    c.Exec("DELETE FROM accounts WHERE id = $1", {from});
    c.Exec("UPDATE accounts SET update_time = $2 WHERE id = $1", {into, UnixNow()});
    return true;
  });
}

}  // namespace gameserver
