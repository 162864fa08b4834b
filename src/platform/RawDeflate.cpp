/*
 * Inflates and compresses headerless deflate streams through zlib. Inflate works chunk by chunk,
 * testing the output size before each append, and every failure leaves through Fail. Compress does
 * its work in one call on a buffer sized beforehand.
 */
#include "platform/RawDeflate.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Clears partial output, so a caller never sees half a result, and returns false so that error
// paths fit one return.
bool Fail(std::string& out, std::string* why, std::string message) {
  out.clear();
  if (why) *why = std::move(message);
  return false;
}

}  // namespace

bool RawDeflate::Inflate(std::string_view in, std::string& out, const Limits& limits, std::string* why) {
  out.clear();
  // The ratio bound is checked against the whole input; both bounds cap the output.
  const size_t ratioCap = in.size() > limits.maxBytes / std::max<size_t>(limits.maxRatio, 1)
                              ? limits.maxBytes
                              : in.size() * std::max<size_t>(limits.maxRatio, 1);
  // ratioCap divides before it multiplies, so the product cannot overflow. With the default
  // limits, 1,000 bytes in allow 200,000 out, and inputs above 83,886 bytes get the full 16 MiB.
  const size_t cap = std::min(limits.maxBytes, ratioCap);
  z_stream zs{};
  // Negative window bits tell zlib to expect no header or checksum.
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return Fail(out, why, "inflate could not start");
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(std::min<size_t>(in.size(), UINT32_MAX));
  char chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof(chunk);
    rc = inflate(&zs, Z_NO_FLUSH);
    const size_t produced = sizeof(chunk) - zs.avail_out;
    // Truncated input ends in a call that makes no progress: Z_BUF_ERROR with nothing produced,
    // reported as an early end, not as damage.
    if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && produced > 0)) {
      inflateEnd(&zs);
      if (rc == Z_BUF_ERROR) return Fail(out, why, "the compressed data ends early");
      return Fail(out, why, std::string("the compressed data is damaged (") + (zs.msg ? zs.msg : "zlib error") + ")");
    }
    // Tested before appending, so out never grows past cap.
    if (out.size() + produced > cap) {
      inflateEnd(&zs);
      return Fail(out, why,
                  "inflated data passes " + std::to_string(cap) + " bytes (" + std::to_string(in.size()) +
                      " compressed; at most " + std::to_string(limits.maxBytes) + " bytes and " +
                      std::to_string(limits.maxRatio) + " times the input)");
    }
    out.append(chunk, produced);
    if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
      inflateEnd(&zs);
      return Fail(out, why, "the compressed data ends early");
    }
  }
  const size_t trailing = zs.avail_in;
  inflateEnd(&zs);
  if (trailing != 0 || in.size() > UINT32_MAX) {
    return Fail(out, why, std::to_string(trailing) + " bytes after the end of the compressed data");
  }
  return true;
}

std::string RawDeflate::Compress(std::string_view in) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so a single Z_FINISH call can complete; the resize
  // then trims to the bytes written.
  std::string out(deflateBound(&zs, static_cast<uLong>(in.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}
