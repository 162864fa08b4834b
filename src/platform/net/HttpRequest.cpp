/*
 * Builds a form body by percent-encoding names and values byte by byte and joining them in input
 * order.
 */
#include "platform/net/HttpRequest.h"

#include <cctype>

std::string HttpRequest::FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    for (const std::string* part : {&name, &value}) {
      for (unsigned char c : *part) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
          out += char(c);
        } else {
          // A space becomes %20, and byte 0xE9 becomes %E9: high four bits first.
          out += '%';
          out += hex[c >> 4];
          out += hex[c & 15];
        }
      }
      if (part == &name) out += '=';
    }
  }
  return out;
}
