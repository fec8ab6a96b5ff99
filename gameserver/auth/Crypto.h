#pragma once
// The few cryptographic pieces the server needs, all on OpenSSL.
#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver::crypto {

// Cryptographically random bytes as lower-case hex (2 characters per byte).
std::string RandomHex(size_t bytes);
// A uniformly drawn decimal code of `digits` digits, leading zeros kept.
std::string RandomDigits(int digits);
// Compares in time that depends only on the lengths, so a guess learns nothing
// from how quickly it was refused.
bool ConstantTimeEquals(std::string_view a, std::string_view b);
std::string HmacSha256Hex(std::string_view key, std::string_view data);

// Salted, deliberately slow password hash (PBKDF2-HMAC-SHA256). The stored form
// names its own iteration count, so raising the count later keeps old hashes valid.
std::string HashPassword(std::string_view password, int iterations);
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace gameserver::crypto
