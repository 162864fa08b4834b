// libFuzzer target: what the save server reads from a request before any
// store is asked: the authorization header, the download form, the upload
// body and the time stamp in it. Each must refuse damage by its result,
// never crash, and what it accepts must be what the request said.
#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SaveRequest.h"
#include "ServerTime.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void Token(const std::string& header) {
  const std::string token = SaveRequest::BearerToken(header);
  Check(token.empty() || "Bearer guest " + token == header);
}

// The first line is the Content-Type, the rest the body, read into the
// request's fields the way the server reads a form.
void Form(const std::string& text) {
  const size_t cut = text.find('\n');
  httplib::Request rq;
  rq.set_header("Content-Type", text.substr(0, cut));
  if (cut != std::string::npos) httplib::detail::parse_query_text(text.substr(cut + 1), rq.params);
  const std::string id = SaveRequest::DownloadId(rq);
  if (id.empty()) return;
  Check(text.rfind("application/x-www-form-urlencoded", 0) == 0);
  Check(rq.has_param("id") && rq.get_param_value("id") == id);
}

void Upload(const std::string& body) {
  const auto upload = SaveRequest::ReadUpload(body);
  if (!upload) return;
  Check(upload->record.is_object() && upload->record["user_data"].is_object());
  // The server stores the record as written here, inside the store's
  // transaction: it must write without throwing.
  (void)upload->record.dump();
  const auto stamp = upload->record.find("update_at");
  if (upload->seenUpdateAt >= 0) Check(stamp->is_string() && ServerTime::Format(upload->seenUpdateAt) == *stamp);
  else Check(upload->seenUpdateAt == -1);
}

void Stamp(const std::string& text, const uint8_t* data, size_t size) {
  const int64_t parsed = ServerTime::Parse(text);
  Check(parsed >= -1);
  if (parsed >= 0) Check(ServerTime::Format(parsed) == text);
  // Any moment up to the year 9999 writes and reads back unchanged.
  if (size < sizeof(uint64_t)) return;
  uint64_t raw = 0;
  std::memcpy(&raw, data, sizeof raw);
  const int64_t micros = int64_t(raw % 253402300800000000ull);
  Check(ServerTime::Parse(ServerTime::Format(micros)) == micros);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Token(text);
  Form(text);
  Upload(text);
  Stamp(text, data, size);
  return 0;
}
