#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// What the save routes read from a request, apart from the HTTP handling:
// plain functions of the request's text, so they can be tried on any bytes.
namespace SaveRequest {

// The token of an "authorizationToken: Bearer guest <token>" header; empty
// when the header has another shape.
std::string BearerToken(const std::string& header);

// The account id of a download form; empty unless the request is a form
// with a non-empty field "id".
std::string DownloadId(const httplib::Request& rq);

// An upload body: a JSON object with the object "user_data".
struct Upload {
  nlohmann::ordered_json record;
  std::string id;            // the record's own "id"; empty when it names none
  int64_t seenUpdateAt = -1;  // the "update_at" the device last had; -1 for none
};
std::optional<Upload> ReadUpload(const std::string& body);

}  // namespace SaveRequest
