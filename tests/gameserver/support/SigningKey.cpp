/*
 * Makes a 2048-bit RSA key and holds it in two forms: the OpenSSL key, whose public numbers go
 * into the JWK, and its private half as PEM text, which libjwt signs with. Both come from the one
 * key made in the constructor, so a token from Sign verifies against Jwk().
 */
#include "gameserver/support/SigningKey.h"

#include <jwt.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdlib>

#include "game/server/transport/Base64.h"

namespace gameserver::testing {

std::string Base64Url(std::string_view bytes) {
  std::string text = Cairn::Base64::Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  // The bytes FB FF, "+/8=" in plain Base64, come out as "-_8".
  for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return text;
}

SigningKey::SigningKey(std::string kid) : kid_(std::move(kid)), key_(EVP_RSA_gen(2048)) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key_, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  // `data` points into the BIO's own buffer, so the PEM is copied out before BIO_free.
  long size = BIO_get_mem_data(bio, &data);
  privatePem_.assign(data, static_cast<size_t>(size));
  BIO_free(bio);
}

SigningKey::~SigningKey() { EVP_PKEY_free(key_); }

nlohmann::json SigningKey::Jwk() const {
  return {{"kty", "RSA"}, {"kid", kid_}, {"use", "sig"}, {"alg", "RS256"}, {"n", Member(OSSL_PKEY_PARAM_RSA_N)},
          {"e", Member(OSSL_PKEY_PARAM_RSA_E)}};
}

std::string SigningKey::Sign(const nlohmann::json& claims, const std::string& kid) const {
  jwt_t* token = nullptr;
  jwt_new(&token);
  jwt_add_grants_json(token, claims.dump().c_str());
  // Another `kid` changes the header alone; the signature is still made with this key.
  jwt_add_header(token, "kid", (kid.empty() ? kid_ : kid).c_str());
  jwt_set_alg(token, JWT_ALG_RS256, reinterpret_cast<const unsigned char*>(privatePem_.data()),
              static_cast<int>(privatePem_.size()));
  char* text = jwt_encode_str(token);
  std::string out(text);
  std::free(text);
  jwt_free(token);
  return out;
}

std::string SigningKey::Member(const char* name) const {
  BIGNUM* number = nullptr;
  EVP_PKEY_get_bn_param(key_, name, &number);
  // BN_num_bytes counts no leading zero bytes: the exponent 65537 takes three, 01 00 01, written
  // "AQAB".
  std::string bytes(static_cast<size_t>(BN_num_bytes(number)), '\0');
  BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
  BN_free(number);
  return Base64Url(bytes);
}

}  // namespace gameserver::testing
