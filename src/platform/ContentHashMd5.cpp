// MD5 through OpenSSL.
#include <openssl/evp.h>

#include "platform/ContentHash.h"

ContentHash::Digest ContentHash::Of(std::string_view bytes) {
  Digest digest{};
  unsigned int length = 0;
  // MD5 yields 16 bytes, exactly the size of the array written here.
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
  return digest;
}
