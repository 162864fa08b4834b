/*
 * Makes account ids and tokens from OpenSSL's random bytes, and hashes tokens to lower-case hex
 * for storing and comparing. Both makers build on Draw, which throws when no random bytes can be
 * had, so they may throw too.
 */
#include "Tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

// Uniform draws from [0, n) without modulo bias.
unsigned Draw(unsigned n) {
  // For n = 10 the limit is 250: bytes 250 to 255 are drawn again, as they would favour 0 to 5.
  const unsigned limit = 256 - 256 % n;
  for (;;) {
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("no random source");
    if (byte < limit) return byte % n;
  }
}

}  // namespace

namespace Tokens {

std::string NewAccountId() {
  // Never starts with 0.
  std::string id(1, char('1' + Draw(9)));
  while (id.size() < 21) id += char('0' + Draw(10));
  return id;
}

std::string NewToken() {
  std::string token;
  for (int group = 0; group < 3; ++group) {
    if (group) token += '-';
    for (int i = 0; i < 10; ++i) token += char('A' + Draw(26));
  }
  return token;
}

std::string Hash(const std::string& token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

bool SameHash(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Tokens
