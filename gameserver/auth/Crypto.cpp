/*
 * Draws random tokens, signs data and keeps passwords as salted hashes. Binary values travel as
 * lower-case hex, written by one helper and read back by its strict counterpart. A password record
 * carries its own iteration count and salt, so checking one derives the hash again from the
 * record's values and compares the raw bytes.
 */
#include "gameserver/auth/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/text/Sha256.h"

namespace gameserver::crypto {
namespace {

std::string Hex(const unsigned char* data, size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(digits[data[i] >> 4]);
    out.push_back(digits[data[i] & 15]);
  }
  return out;
}

// Reads only what Hex writes: an odd length, an upper-case digit or any other character gives
// nothing. Empty text gives an empty vector, so callers check the size they need.
std::optional<std::vector<unsigned char>> Unhex(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<unsigned char> out(text.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return out;
}

// Throws when OpenSSL cannot deliver, so no caller goes on with an unfilled buffer.
void Random(unsigned char* out, size_t size) {
  if (RAND_bytes(out, static_cast<int>(size)) != 1) throw std::runtime_error("no random bytes available");
}

constexpr int kHashBytes = 32;
constexpr int kSaltBytes = 16;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::vector<unsigned char> Pbkdf2(std::string_view password, const std::vector<unsigned char>& salt, int iterations) {
  std::vector<unsigned char> out(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), kHashBytes, out.data()) != 1)
    throw std::runtime_error("password hashing failed");
  return out;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  Random(buffer.data(), bytes);
  return Hex(buffer.data(), bytes);
}

std::string RandomDigits(int digits) {
  std::string out;
  while (static_cast<int>(out.size()) < digits) {
    unsigned char b;
    Random(&b, 1);
    // Bytes 250 to 255 are drawn again; kept, they would make the digits 0 to 5 come up 26 times
    // in 256 and the others 25.
    if (b < 250) out.push_back(static_cast<char>('0' + b % 10));  // 250 = 25 × 10: no bias
  }
  return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // Compare digests of equal length so the lengths of the inputs leak nothing either.
  std::string da = engine::Sha256Hex(a), db = engine::Sha256Hex(b);
  // Both digests are hex of the same length, so comparing da.size() bytes stays within db.
  return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0;
}

std::string HmacSha256Hex(std::string_view key, std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), digest, &length);
  return Hex(digest, length);
}

std::string HashPassword(std::string_view password, int iterations) {
  std::vector<unsigned char> salt(kSaltBytes);
  Random(salt.data(), salt.size());
  auto hash = Pbkdf2(password, salt, iterations);
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Hex(salt.data(), salt.size()) + "$" +
         Hex(hash.data(), hash.size());
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
  // scheme$iterations$salt$hash
  size_t a = stored.find('$'), b = stored.find('$', a + 1), c = stored.find('$', b + 1);
  // All three need the test: with b missing, b + 1 wraps to 0 and c finds the first '$' again.
  if (a == std::string_view::npos || b == std::string_view::npos || c == std::string_view::npos) return false;
  if (stored.substr(0, a) != kScheme) return false;
  int iterations = 0;
  for (char ch : stored.substr(a + 1, b - a - 1)) {
    // Tested before the multiplication, so the count cannot overflow: from 100,000,000 one more
    // digit gives at most 1,000,000,009, which fits an int, and a further digit is refused.
    if (ch < '0' || ch > '9' || iterations > 100'000'000) return false;
    iterations = iterations * 10 + (ch - '0');
  }
  auto salt = Unhex(stored.substr(b + 1, c - b - 1));
  auto expected = Unhex(stored.substr(c + 1));
  // An empty count field leaves 0 and is refused here. The size test also keeps the comparison
  // below within expected.
  if (iterations <= 0 || !salt || !expected || expected->size() != kHashBytes) return false;
  auto actual = Pbkdf2(password, *salt, iterations);
  return CRYPTO_memcmp(actual.data(), expected->data(), kHashBytes) == 0;
}

}  // namespace gameserver::crypto
