/*
 * Turns request text into the values the save routes need, reporting bad input by an empty result
 * rather than an exception.
 */
#include "SaveRequest.h"

#include "ServerTime.h"

namespace SaveRequest {

std::string BearerToken(const std::string& header) {
  static const std::string prefix = "Bearer guest ";
  if (header.compare(0, prefix.size(), prefix) != 0) return "";
  return header.substr(prefix.size());
}

std::string DownloadId(const httplib::Request& rq) {
  const std::string id = rq.has_param("id") ? rq.get_param_value("id") : "";
  // Only the start must match, so a charset after the form type is accepted.
  if (rq.get_header_value("Content-Type").find("application/x-www-form-urlencoded") != 0) return "";
  return id;
}

std::optional<Upload> ReadUpload(const std::string& body) {
  Upload out;
  // With exceptions off, broken JSON gives a discarded value, caught below.
  out.record = nlohmann::ordered_json::parse(body, nullptr, false);
  const auto& record = out.record;
  if (record.is_discarded() || !record.is_object() || !record.contains("user_data") ||
      !record["user_data"].is_object())
    return std::nullopt;
  // A missing key and one that is not a string both read as empty.
  const auto text = [&](const char* key) {
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : std::string();
  };
  out.id = text("id");
  // What the device last had from this server; a fresh device has nothing.
  const std::string seen = text("update_at");
  out.seenUpdateAt = seen.empty() ? -1 : ServerTime::Parse(seen);
  return out;
}

}  // namespace SaveRequest
