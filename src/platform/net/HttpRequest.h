#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One request as the game describes it; HttpClient runs it.
struct HttpRequest {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;             // https://…, or http:// to a loopback address only
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent as is for POST and PUT
  // What a response may weigh; a larger one fails and is dropped.
  size_t maxBytes = size_t(64) << 20;
  long connectTimeoutMs = 10000;
  // Under lowSpeedBytes a second for lowSpeedSeconds (a stalled server) fails the request.
  long lowSpeedSeconds = 20;
  long lowSpeedBytes = 16;

  // A form body ("a=1&b=2") of escaped fields, for POST.
  static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);
};

struct HttpResponse {
  long status = 0;    // the HTTP status, 0 when no answer came
  std::string body;   // kept for error statuses too: servers explain there
  std::string error;  // empty on success: the network's, a refusal, or "HTTP 404"
  size_t expectedBytes = 0;  // the announced length, 0 when unknown

  bool ok() const { return error.empty(); }
};
