/*
 * Packs a long text and a megabyte of zeros, then checks that whole streams inflate within their
 * limits and that cut, extended, damaged or oversized ones are refused with a fitting reason.
 */
#include "platform/RawDeflate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RawDeflate, InflatesWhatItCompressedWithinBothLimits) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "Assets/Bundles/Tables/row" + std::to_string(i) + ".txt";
  const std::string packed = RawDeflate::Compress(text);
  const std::string zeros = RawDeflate::Compress(std::string(size_t(1) << 20, '\0'));  // ratio about 1000
  struct Case {
    const char* name;
    std::string in;
    // The absolute cap in bytes, then the highest ratio: under the same 64 MiB cap the zeros fail
    // at 200 and pass at 2000.
    RawDeflate::Limits limits;
    bool ok;
    const char* why;
  } cases[] = {
      {"whole stream", packed, {}, true, ""},
      {"empty stream", RawDeflate::Compress(""), {}, true, ""},
      {"cut short", packed.substr(0, packed.size() / 2), {}, false, "ends early"},
      {"no bytes at all", "", {}, false, "ends early"},
      {"bytes after the end", packed + "x", {}, false, "after the end"},
      {"not deflate", std::string("\xff\xff\xff\xff", 4), {}, false, "damaged"},
      {"past the ratio", zeros, {size_t(64) << 20, 200}, false, "inflated data passes"},
      {"past the absolute cap", packed, {text.size() - 1, 100000}, false, "inflated data passes"},
      {"a ratio that fits", zeros, {size_t(64) << 20, 2000}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Not empty at the start, so the check on refused input proves that Inflate clears it.
    std::string out = "left over";
    std::string why;
    EXPECT_EQ(RawDeflate::Inflate(c.in, out, c.limits, &why), c.ok);
    // An empty c.why is found in any string, so this tests only the refusals.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    if (!c.ok) EXPECT_TRUE(out.empty());
  }
  std::string out;
  ASSERT_TRUE(RawDeflate::Inflate(packed, out, {}));
  EXPECT_EQ(out, text);
}

}  // namespace
