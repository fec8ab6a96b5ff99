#pragma once
// What the repository's source files share: statements and helpers that more
// than one group of operations uses. Only the repository includes this.
#include <optional>
#include <string>

#include "gameserver/storage/Database.h"

namespace gameserver::statements {

// A document written or replaced whole, by key.
inline const std::string kPutDocument =
    "INSERT INTO documents (scope, doc_key, value, owner_id) VALUES ($1, $2, $3, $4)"
    " ON CONFLICT (scope, doc_key) DO UPDATE SET value = excluded.value, owner_id = excluded.owner_id";
inline const std::string kTokenGeneration = "SELECT token_generation FROM accounts WHERE id = $1";

inline SqlValue Opt(const std::optional<std::string>& v) { return v ? SqlValue(*v) : SqlValue(nullptr); }

}  // namespace gameserver::statements
