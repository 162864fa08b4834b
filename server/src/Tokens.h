#pragma once

#include <string>

// Account ids and access tokens: made from the system's random source,
// kept only as SHA-256 hashes, compared in constant time.
namespace Tokens {
std::string NewAccountId();  // 21 decimal digits
std::string NewToken();      // three groups of ten upper-case letters joined by "-"
std::string Hash(const std::string& token);  // hex SHA-256
bool SameHash(const std::string& a, const std::string& b);
}  // namespace Tokens
