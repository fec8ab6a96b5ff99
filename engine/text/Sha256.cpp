/*
 * Hashes the bytes in one OpenSSL call, then spells each digest byte as two digits, high half
 * first: 0x0A becomes "0a".
 */
#include "engine/text/Sha256.h"

#include <openssl/sha.h>

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  std::string out;
  out.reserve(2 * sizeof digest);
  for (unsigned char b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

}  // namespace engine
